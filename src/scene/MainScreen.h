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

    static constexpr const char* SubtitleText = "Five quizzes a stage. How far can you go?";
    static constexpr const char* AllClearText = "Every stage cleared!\nNew quizzes are on their way.";
    static constexpr const char* NoQuizzesText = "There are no quizzes yet.\nPlease check back later.";
    static constexpr const char* LoadFailedText =
        "The quizzes could not be loaded.\nPlease restart the game later.";
    static constexpr const char* WaitText = "One moment, please...";
    // The title's notice on the player's progress (MainCanvasController::storageNoticeText).
    static constexpr const char* NotSavedNotice = "Progress can't be saved on this device right now.";
    static constexpr const char* InUseNotice = "The game is open elsewhere; progress here won't be saved.";
    static constexpr const char* StartedAfreshNotice =
        "Damaged progress was set aside; this is a fresh start.";
    static constexpr const char* LevelsCaption = "Stages";
    static constexpr const char* SettingsCaption = "Settings";

    MainScreen() = delete;
};
