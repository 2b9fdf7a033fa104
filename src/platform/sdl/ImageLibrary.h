#pragma once
#include <string>

#include <SDL.h>

#include "platform/sdl/SharedLibrary.h"

namespace platform {

// SDL_image, opened at the first picture that needs decoding rather than with the game: with the
// TIFF, WebP and JPEG decoders it brings it costs some milliseconds of every start, and a start
// whose pictures come rasterised from the cache decodes none. The functions the game uses, looked
// up once; each owner opens its own (the system counts the openings).
class ImageLibrary {
  public:
    // Opens the library (once); false when it or one of the functions is missing (SDL_GetError
    // says why, and the functions stay null).
    bool Load();

    // A picture file (PNG...), an SVG rasterised at width x height (0 x 0: its own size), a PNG
    // written: as IMG_Load, IMG_LoadSizedSVG_RW (which frees nothing) and IMG_SavePNG.
    SDL_Surface* (*LoadFile)(const char* file) = nullptr;
    SDL_Surface* (*LoadSizedSvg)(SDL_RWops* src, int width, int height) = nullptr;
    int (*SavePng)(SDL_Surface* surface, const char* file) = nullptr;

  private:
    SharedLibrary library_;
    bool tried_ = false;
};

} // namespace platform
