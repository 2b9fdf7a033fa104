#pragma once
#include "platform/scene/ViewObject.h"

class GameCanvasController;

// Composes the game screen under "Game Canvas": the `gamePanel` backdrop that every stage object is
// created in, and the stage controller with its templates, sounds and notices.
class GameScreen {
  public:
    static GameCanvasController& Build(platform::ViewObject& gameCanvas);
    GameScreen() = delete;
};
