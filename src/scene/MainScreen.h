#pragma once
#include "platform/scene/ViewObject.h"

class MainCanvasController;

// Composes the title screen under "Main Canvas" (still detached): the dark backdrop, the three-part
// logo and its subtitle, `levelText`, the `heart` display, Play (`playButtonObject`) with its pulse
// (`playButtonCircleEffect`), `allClearTextObject` and `loadFailedTextObject` in its place, the
// level list and settings buttons, `darkPanel`, the two popups, `waitPopupPanel` and `dimPanel`,
// and the MainCanvasController with every field wired.
class MainScreen {
  public:
    static MainCanvasController& Build(platform::ViewObject& mainCanvas);

    static constexpr const char* SubtitleText = "하루 다섯 문제, 똑똑해지는 상식 퀴즈";
    static constexpr const char* AllClearText = "모든 스테이지를 클리어했어요!\n새로운 퀴즈를 기다려 주세요";
    static constexpr const char* LoadFailedText = "퀴즈를 불러오지 못했어요\n잠시 후 다시 실행해 주세요";
    static constexpr const char* WaitText = "잠시만 기다려 주세요...";
    static constexpr const char* LevelsCaption = "스테이지";
    static constexpr const char* SettingsCaption = "설정";

    MainScreen() = delete;
};
