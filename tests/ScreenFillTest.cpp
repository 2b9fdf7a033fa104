// The desktop window at any size shows the game edge to edge: no row or column of its edges is the
// colour of a letterbox band.
#include <gtest/gtest.h>

#include "EndToEnd.h"
#include "platform/render/Letterbox.h"
#include "platform/resources/FileResources.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlRenderer.h"

using namespace platform;

namespace {

// Whether every pixel of a row (or column) of the picture is the band colour.
bool AllBand(SDL_Surface* s, int x0, int y0, int dx, int dy, int n) {
    for (int i = 0; i < n; ++i) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + (y0 + dy * i) * s->pitch + (x0 + dx * i) * 4;
        const SDL_Color c = SdlRenderer::kBarColor;
        if (p[0] != c.r || p[1] != c.g || p[2] != c.b) return false;
    }
    return true;
}

TEST(ScreenFill, TheWindowAtAnySizeHasNoBand) {
    e2e::InProcess game;
    game.PassOpening();
    Scene& scene = game.Session().Platform().GetScene();
    const FileResources resources(QUIZ_BINARY_DIR "/assets");
    const SDL_Point sizes[] = {{540, 960}, {540, 1200}, {700, 960}, {960, 540}, {270, 480}, {1000, 1001}};
    for (const auto& size : sizes) {
        scene.SetScreen(Letterbox::Fill(size.x, size.y, scene.BaseSize()));
        SdlPtr<SDL_Surface> surface(
            SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32));
        ASSERT_TRUE(surface);
        {
            SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
            ASSERT_TRUE(renderer);
            SdlRenderer drawing(renderer.get(), resources);
            drawing.SetTarget(surface.get());
            drawing.Draw(scene, true);
            SDL_RenderPresent(renderer.get());
        }
        SDL_Surface* s = surface.get();
        const int w = size.x, h = size.y;
        EXPECT_FALSE(AllBand(s, 0, 0, 1, 0, w)) << w << "x" << h << ": top row";
        EXPECT_FALSE(AllBand(s, 0, h - 1, 1, 0, w)) << w << "x" << h << ": bottom row";
        EXPECT_FALSE(AllBand(s, 0, 0, 0, 1, h)) << w << "x" << h << ": left column";
        EXPECT_FALSE(AllBand(s, w - 1, 0, 0, 1, h)) << w << "x" << h << ": right column";
    }
}

} // namespace
