#pragma once
#include <functional>

#include "platform/scene/ViewObject.h"

class SettingsPopupController;

// The settings popup "settingsPopupController": the popup frame with a sound card holding the
// effects switch (`fxSwitch`) and the music switch (`bgmSwitch`), and five link buttons. Built
// detached and attached to `parent` last.
class SettingsPopupView {
  public:
    static SettingsPopupController& Build(platform::ViewObject& parent, std::function<void()> onClose);

    SettingsPopupView() = delete;
};
