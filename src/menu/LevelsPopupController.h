#pragma once
#include <vector>

#include "menu/LevelButton.h"
#include "menu/PopupController.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/scene/ViewObject.h"

// The level list: one LevelButton per stage of the quiz file, in a vertical scroll view. Stages
// below StageIndex open their review; every other stage shows locked.
class LevelsPopupController : public PopupController {
  public:
    // Set when the popup is composed.
    platform::Ref<platform::ViewObject> contentArea; // the scroll view's content
    platform::Template levelButtonTemplate;          // carries a LevelButton

    // Entry i is the button of stage i; built once, at creation.
    std::vector<platform::Ref<LevelButton>> levelButtons;

    // Refreshes every button and scrolls the list, then slides in.
    PopupController& Show() override;

    static constexpr float kRowHeight = 300;
    static constexpr float kRowSpacing = 25;
    static constexpr float kMargin = 50;
    static constexpr int kColumns = 3;

  protected:
    void Awake() override;

  private:
    void ShowLevelButton();
};
