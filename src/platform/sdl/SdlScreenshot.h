#pragma once
#include <string>

#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"

namespace platform {

// Draws a scene exactly as the window draws it, into a 1080 x 1920 picture (the reference size
// of the scene) with a software renderer, and writes it as a PNG. Needs no display.
class SdlScreenshot {
  public:
    static bool SavePng(const platform::Scene& scene, const platform::ResourceStore& resources,
                        const std::string& file, std::string* error);
};

} // namespace platform
