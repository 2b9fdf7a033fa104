#pragma once
#include <vector>

#include "platform/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextCache.h"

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
    SdlRenderer(SDL_Renderer* renderer, const ResourceStore& resources);

    // Clears the output and draws the scene; the caller presents.
    void Draw(const Scene& scene);
    const Letterbox& GetLetterbox() const { return box_; }

    static constexpr SDL_Color kBarColor{12, 14, 24, 255};
    static constexpr float kPressedShade = 0.82f;
    static constexpr float kDisabledAlpha = 0.6f;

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

    void DrawObject(const ViewObject& o, const Frame& parent, Paint paint);
    void DrawImage(const Image& image, const Frame& f, const Paint& paint);
    void DrawLabel(const Label& label, const Frame& f, const Paint& paint);
    void DrawRadial(SDL_Texture* texture, const Frame& f, Vec2 lo, Vec2 hi, SDL_Color color,
                    const Image& image);
    void AddQuad(const Frame& f, Vec2 lo, Vec2 hi, float u0, float v0, float u1, float v1, SDL_Color color);
    void Flush(SDL_Texture* texture);
    SDL_Vertex Vertex(const Frame& f, Vec2 local, SDL_FPoint uv, SDL_Color color) const;
    bool SetClip(const SDL_Rect& clip);

    SDL_Renderer* renderer_;
    SdlSpriteCache sprites_;
    SdlTextCache texts_;
    Letterbox box_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace platform
