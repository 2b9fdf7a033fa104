#pragma once
#include <SDL.h>

namespace platform {

// Draws what most of a frame is made of straight into a 32-bit surface in the window's channel
// order (ARGB8888 or RGB888): opaque fills, and batches of unrotated quads in one colour each,
// from pictures in the same order or in plain colour. Copies run as block copies, blends skip
// clear pixels and copy solid ones, scaled quads are sampled bilinearly with premultiplied
// alpha; SDL's software renderer does the same several times slower. What it does not draw
// (rotated quads, fans) is left to the caller.
class SoftwareCompositor {
  public:
    // Pixels of a picture: ARGB8888, `pitch` bytes a row.
    struct Picture {
        const Uint8* pixels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
        bool opaque = false; // no pixel with less than full alpha
    };

    // False for a surface in another format.
    static bool CanDrawInto(const SDL_Surface* target);
    explicit SoftwareCompositor(SDL_Surface& target) : target_(target) {}
    SDL_Surface& Target() const { return target_; }

    void Fill(const SDL_Rect& rect, SDL_Color color);
    // Draws the quads (four vertices and six indices each, as base + 0 1 2 0 2 3) of `picture`
    // (null: plain colour) inside `clip`, and returns true; returns false and draws nothing when
    // one of them is not an unrotated quad in one colour.
    bool DrawQuads(const Picture* picture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                   int indexCount, const SDL_Rect& clip);

  private:
    struct Quad {
        float x0, y0, x1, y1; // on screen, x0 < x1 and y0 < y1
        float u0, v0, u1, v1; // texture coordinates at (x0, y0) and (x1, y1)
        SDL_Color color;
    };
    static bool ToQuad(const SDL_Vertex* v, Quad* quad);
    void Draw(const Picture* picture, const Quad& q, const SDL_Rect& clip);
    void DrawPlain(const Quad& q, const SDL_Rect& pixels);
    void DrawOneToOne(const Picture& p, const Quad& q, const SDL_Rect& pixels, int sx, int sy);
    void DrawScaled(const Picture& p, const Quad& q, const SDL_Rect& pixels);

    SDL_Surface& target_;
};

} // namespace platform
