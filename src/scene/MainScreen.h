#pragma once
#include "platform/scene/ViewObject.h"

class MainCanvasController;

// Composes the title screen under "Main Canvas" (still detached): the dark backdrop, the three-part
// logo and its subtitle, `levelText`, the `heart` display, Play (`playButtonObject`) with its pulse
// (`playButtonCircleEffect`), `allClearTextObject`, `noQuizzesTextObject` and `loadFailedTextObject` in
// its place, the level list and settings buttons, `storageNoticeText` beneath them, `darkPanel`, the
// two popups, `waitPopupPanel` and `dimPanel`, and the MainCanvasController with every field wired.
class MainScreen {
  public:
    static MainCanvasController& Build(platform::ViewObject& mainCanvas);

    MainScreen() = delete;
};
