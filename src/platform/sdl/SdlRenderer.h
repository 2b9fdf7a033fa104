#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/render/ChangeTracker.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Letterbox.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SoftwareCompositor.h"
#include "platform/ui/Look.h"

namespace platform {

// Draws the scene into an SDL renderer (the window's, or a software renderer for screenshots) by
// executing the frame's draw list (DrawListBuilder): the reference layout fitted to the output,
// bars around it. Only what ChangeTracker finds changed is drawn again when the output keeps its
// pixels; an unchanged frame draws nothing.
class SdlRenderer : private SpriteCatalog {
  public:
    // `cacheDir`: a folder for what is slow to make and may be kept for the next run (rasterised
    // sprites, unpacked fonts); empty: none.
    SdlRenderer(SDL_Renderer* renderer, const ResourceStore& resources, const std::string& cacheDir = {});

    // Draws the scene over the whole output and returns true, or, when what the scene shows is
    // exactly what was drawn last time (and `force` is off), leaves the output alone and returns
    // false: an idle screen then costs no drawing and needs no present. The caller presents.
    bool Draw(const Scene& scene, bool force = false);
    const Letterbox& GetLetterbox() const { return box_; }
    // For an output that keeps its pixels from one frame to the next (a software renderer's
    // window surface): Draw then redraws only the rectangles around what changed.
    void SetKeepsPixels(bool keeps) { keepsPixels_ = keeps; }
    // The surface a software renderer draws into (null: none, or not known): what
    // SoftwareCompositor can draw is then written into it directly, the rest through SDL.
    void SetTarget(SDL_Surface* target);
    // The parts of the output that the last Draw that returned true drew.
    const std::vector<SDL_Rect>& Drawn() const { return drawn_; }
    // The draw list of the last Draw.
    const DrawList& LastList() const { return lists_[1]; }

    static constexpr SDL_Color kBarColor{12, 14, 24, 255};
    static constexpr float kPressedShade = Look::kPressedShade;
    static constexpr float kDisabledAlpha = Look::kDisabledAlpha;

  private:
    // One textured (or plain) triangle list under one clip rectangle.
    struct Batch {
        SDL_Texture* texture = nullptr;
        // Set when `texture` has the vertices' colour in its pixels (it is then drawn in white).
        SDL_Texture* untinted = nullptr;
        bool opaque = false; // texture and colour without translucency: copied, not blended
        SDL_Rect clip{};
        SDL_Rect bounds{}; // the pixels it can touch
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    // A draw list turned into SDL's terms.
    struct Recording {
        SDL_Rect content{};
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Batch> batches;
    };

    Info Sprite(const std::string& name) override;
    // True when every texel the quad samples is solid.
    static bool Solid(SDL_Texture* texture, const SDL_Vertex* quad);
    bool SolidPiece(const DrawList::Op& op, const DrawList::Quad& quad);
    SdlSpriteCache::Texture TextureOf(const DrawList::Op& op);

    // Turns the ops that touch `areas` into batches.
    void Convert(const DrawList& list, const std::vector<SDL_Rect>& areas);
    void ConvertImage(const DrawList& list, const DrawList::Op& op);
    void ConvertText(const DrawList& list, const DrawList::Op& op);
    void Replay(const Recording& r, const SDL_Rect& area);
    // Draws the batch with the compositor when it can (SDL's queue is flushed first, to keep the
    // order of drawing).
    bool DrawDirect(const Batch& b, const SDL_Vertex* vertices, const int* indices, const SDL_Rect& clip);
    void AddQuad(const Affine2& t, Vec2 lo, Vec2 hi, Vec2 uv0, Vec2 uv1, SDL_Color color);
    void SnapToTexture(const Affine2& t, int width, int height);
    void Flush(const SDL_Rect& clip, SDL_Texture* texture, SDL_Texture* untinted = nullptr,
               bool opaque = false);

    SDL_Renderer* renderer_;
    std::optional<SoftwareCompositor> compositor_;
    bool queued_ = false; // drawing queued in SDL and not flushed yet
    SdlSpriteCache sprites_;
    SdlTextCache texts_;
    Letterbox box_;
    DrawListBuilder builder_;
    DrawList lists_[2]; // this frame's and the last one's
    ChangeTracker::Solid solid_;
    std::vector<DeviceRect> changed_;
    std::vector<SDL_Vertex> vertices_; // the batch being built
    std::vector<int> indices_;
    std::vector<SDL_Vertex> white_; // a tinted batch's vertices as drawn
    Recording recording_;
    bool drawnOnce_ = false;
    bool keepsPixels_ = false;
    std::vector<SDL_Rect> drawn_;
    std::vector<SDL_Rect> areas_;
};

} // namespace platform
