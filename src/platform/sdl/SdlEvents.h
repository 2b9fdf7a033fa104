#pragma once
#include <SDL.h>

#include "platform/Engine.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

// Turns SDL events into the engine's input: one pointer (the mouse, or the first finger down)
// pressed, moved and released in layout units; Escape and the Android back key as the back
// key; minimise/restore and the phone's background/foreground events as app-state changes.
class SdlEvents {
  public:
    SdlEvents(Engine& engine, SdlWindow& window) : engine_(engine), window_(window) {}

    // Handles one event; false when it asks the app to close.
    bool Handle(const SDL_Event& e);
    bool InBackground() const { return background_; }

  private:
    enum class Pointer { None, Mouse, Finger };
    void SetBackground(bool background);

    Engine& engine_;
    SdlWindow& window_;
    Pointer pointer_ = Pointer::None;
    SDL_FingerID finger_ = 0;
    bool background_ = false;
};

} // namespace platform
