#pragma once
#include <memory>
#include <string>
#include <thread>

#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/ImageLibrary.h"
#include "platform/sdl/SdlDeleter.h"
#include "platform/sdl/SdlRenderer.h"

namespace platform {

// The game's window: portrait, resizable, high-DPI aware, drawn through SdlRenderer: with vsync on
// a graphics device, or in software (without one, or when OpenGL itself runs on the CPU), where
// only what changed is drawn and sent to the screen.
class SdlWindow {
  public:
    // Starts SDL's video and events (as SDL_Init does), returning false with SDL's error.
    static bool StartVideo();
    // Needs SDL's video subsystem; null (with the reason in *error) when no window can be made.
    // `cacheDir`: see SdlRenderer.
    static std::unique_ptr<SdlWindow> Create(const std::string& title, int width, int height,
                                             const ResourceStore& resources, const std::string& cacheDir,
                                             std::string* error);

    // Draws the scene; false when the window already shows exactly this (nothing to present).
    bool Draw(const Scene& scene);
    void Present();
    // The next Draw draws even an unchanged scene (the window was uncovered or resized).
    void Invalidate() { invalid_ = true; }
    // Textures are lost when the graphics device resets: everything is made again.
    void ResetDrawing();

    // The screen the scene is laid out on: the window's shape, `reference` wide or high.
    ScreenArea Screen(Vec2 reference);
    // Window coordinates (points, as mouse events give them) to layout units.
    Vec2 WindowToLayout(float x, float y);
    // Normalised window coordinates (0..1, as touch events give them) to layout units.
    Vec2 NormalizedToLayout(float x, float y);
    // The refresh rate of the display the window is on, 0 when unknown.
    int RefreshRate() const;
    SDL_Window* Handle() const { return window_.get(); }
    bool Software() const { return software_; }
    // Sets the window's icon (it can wait until the first frame is on screen).
    void SetIcon();

    static constexpr SDL_Point kMinimumSize{270, 480};

    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

  private:
    SdlWindow(SdlPtr<SDL_Window> window, SdlPtr<SDL_Renderer> renderer, const ResourceStore& resources,
              std::string cacheDir);
    void MakeDrawing();
    // Waits for firstTouch_: called before anything that reaches the renderer or its pixels.
    void Settle();

    SdlPtr<SDL_Window> window_;
    SdlPtr<SDL_Renderer> renderer_;
    const ResourceStore& resources_;
    std::unique_ptr<SdlRenderer> drawing_;
    Vec2 reference_{1080, 1920};
    bool invalid_ = true;
    bool software_ = false;
    std::string cacheDir_;
    ImageLibrary images_;    // for the icon
    std::thread firstTouch_; // the window's pixels touched ahead of the first frame
};

} // namespace platform
