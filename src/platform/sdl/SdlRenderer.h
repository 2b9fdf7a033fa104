#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SoftwareCompositor.h"
#include "platform/ui/Look.h"

namespace platform {

class Image;
class Label;

// Draws the shown scene tree into an SDL renderer (the window's, or a software renderer for
// screenshots): the reference layout scaled to fit the output and letterboxed, objects in tree
// order, each object's image, then its label, then its children. Opacity of fade groups
// multiplies down the tree, scroll views clip their subtree, a pressed button is drawn darker
// and a button that is not interactable dimmed.
class SdlRenderer {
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
    // window surface): Draw then redraws only the rectangle around what changed.
    void SetKeepsPixels(bool keeps) { keepsPixels_ = keeps; }
    // The surface a software renderer draws into (null: none, or not known): what
    // SoftwareCompositor can draw is then written into it directly, the rest through SDL.
    void SetTarget(SDL_Surface* target);
    // The parts of the output that the last Draw that returned true drew.
    const std::vector<SDL_Rect>& Drawn() const { return drawn_; }

    static constexpr SDL_Color kBarColor{12, 14, 24, 255};
    static constexpr float kPressedShade = Look::kPressedShade;
    static constexpr float kDisabledAlpha = Look::kDisabledAlpha;

  private:
    struct Frame {
        Affine2 toScreen;
        Vec2 min;
        Vec2 size;
    };
    struct Paint {
        float alpha = 1;
        float shade = 1;
        SDL_Rect clip{};
    };

    // One textured (or plain) triangle list under one clip rectangle.
    struct Batch {
        SDL_Texture* texture = nullptr;
        // Set when `texture` has the vertices' colour in its pixels (it is then drawn in white):
        // the plain texture, which is what tells two batches apart.
        SDL_Texture* untinted = nullptr;
        bool opaque = false; // texture and colour without translucency: copied, not blended
        SDL_Rect clip{};
        SDL_Rect bounds{}; // the pixels it can touch
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    // Everything one frame draws, kept to tell an unchanged frame.
    struct Recording {
        int width = 0, height = 0;
        SDL_Rect content{};
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Batch> batches;
        bool SameBatch(size_t i, const Recording& o, size_t j) const;
    };
    // A few rectangles that cover every difference between two recordings of the same output
    // (apart changes stay apart); false when they draw the same.
    bool Difference(const Recording& now, const Recording& before, std::vector<SDL_Rect>* out) const;
    // True when one quad of batch `i`, drawn without translucency, covers all of `r` inside its clip.
    bool Covers(const Recording& rec, size_t i, const SDL_Rect& r) const;
    // True when every texel the quad samples is solid.
    static bool Solid(SDL_Texture* texture, const SDL_Vertex* quad);
    // True when the compositor draws the batch itself: unrotated quads in one colour each.
    static bool DrawnAsQuads(const Recording& rec, const Batch& b);

    void Replay(const Recording& r, const SDL_Rect& area);
    // Draws the batch with the compositor when it can (SDL's queue is flushed first, to keep the
    // order of drawing).
    bool DrawDirect(const Batch& b, const SDL_Vertex* vertices, const int* indices, const SDL_Rect& clip);
    void DrawObject(const ViewObject& o, const Frame& parent, Paint paint);
    void DrawImage(const Image& image, const Frame& f, const Paint& paint);
    void DrawLabel(const Label& label, const Frame& f, const Paint& paint);
    void DrawRadial(const SdlSpriteCache::Texture& texture, const Frame& f, Vec2 lo, Vec2 hi, SDL_Color color,
                    const Image& image);
    void AddQuad(const Frame& f, Vec2 lo, Vec2 hi, float u0, float v0, float u1, float v1, SDL_Color color);
    void SnapToTexture(const Frame& f, int width, int height);
    void Flush(SDL_Texture* texture, SDL_Texture* untinted = nullptr, bool opaque = false);
    SDL_Vertex Vertex(const Frame& f, Vec2 local, SDL_FPoint uv, SDL_Color color) const;
    bool SetClip(const SDL_Rect& clip);
    // True when the image was drawn in the same colour last frame: it may take a tinted texture.
    bool Steady(const Image& image, SDL_Color color);

    SDL_Renderer* renderer_;
    std::optional<SoftwareCompositor> compositor_;
    bool queued_ = false; // drawing queued in SDL and not flushed yet
    SdlSpriteCache sprites_;
    SdlTextCache texts_;
    Letterbox box_;
    std::vector<SDL_Vertex> vertices_; // the batch being built
    std::vector<int> indices_;
    std::vector<SDL_Vertex> white_; // a tinted batch's vertices as drawn
    SDL_Rect clip_{};
    Recording current_;
    Recording last_;
    bool drawnOnce_ = false;
    bool keepsPixels_ = false;
    std::vector<SDL_Rect> drawn_;
    std::vector<SDL_Rect> areas_;
    struct Seen {
        SDL_Color color{};
        unsigned long frame = 0;
    };
    std::unordered_map<const Image*, Seen> seen_; // the colour each image was last drawn in
    unsigned long frame_ = 1;
};

} // namespace platform
