#pragma once
#include <functional>

#include "platform/scene/ViewObject.h"

class LevelsPopupController;

// The level list popup "levelsPopupController": the popup frame with a vertical scroll view whose
// content (`contentArea`) lays the level buttons out three a row (rows 300 high, 25 apart, 25 of
// margin above and below), with buttons only for the rows in view and one row more on each side.
// Built detached and attached to `parent` last.
class LevelsPopupView {
  public:
    static LevelsPopupController& Build(platform::ViewObject& parent, std::function<void()> onClose);

    LevelsPopupView() = delete;
};
