/*
 * Renders one scene off screen into a 32-bit surface of its reference size and writes that surface
 * as a PNG. The renderer and its drawing live in an inner block, so both are gone before the
 * surface goes to the image library. Failures pass through one lambda that appends SDL's error
 * text; success clears the string.
 */
#include "platform/sdl/SdlScreenshot.h"

#include <cmath>

#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

bool SdlScreenshot::SavePng(const platform::Scene& scene, const platform::ResourceStore& resources,
                            const std::string& file, std::string* error) {
    auto fail = [error](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return false;
    };
    const Vec2 size = scene.ReferenceSize();
    SdlPtr<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(std::lround(size.x)),
                                                               static_cast<int>(std::lround(size.y)), 32,
                                                               SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return fail("cannot create the picture");
    {
        SdlPtr<SDL_Renderer> renderer(SDL_CreateSoftwareRenderer(surface.get()));
        if (!renderer) return fail("cannot create a software renderer");
        SdlRenderer drawing(renderer.get(), resources);
        drawing.SetTarget(surface.get());
        drawing.Draw(scene, true);
        // SDL may still hold queued drawing commands; presenting runs them, so the surface has its
        // pixels before the renderer goes.
        SDL_RenderPresent(renderer.get());
        // The textures go with the drawing, before the renderer they belong to.
    }
    ImageLibrary images;
    if (!images.Load()) return fail("cannot write " + file);
    if (images.SavePng(surface.get(), file.c_str()) != 0) return fail("cannot write " + file);
    if (error) error->clear();
    return true;
}

} // namespace platform
