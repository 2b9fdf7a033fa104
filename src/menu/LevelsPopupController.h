#pragma once
#include "menu/LevelButton.h"
#include "menu/PopupController.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/RecyclingGrid.h"

// The level list: a LevelButton for each stage of the quiz file, in a vertical scroll view. Stages
// below StageIndex open their review; every other stage shows locked. Only the rows in view (and
// one more above and below) have buttons: the recycling grid on `contentArea` moves them to the
// rows that scroll in, and each button takes the face, number and action of the stage it now
// stands for, so the list costs the same for 16 stages as for 50,000.
class LevelsPopupController : public PopupController {
  public:
    // Set when the popup is composed.
    platform::Ref<platform::ViewObject> contentArea; // the scroll view's content, with a RecyclingGrid
    platform::Template levelButtonTemplate;          // carries a LevelButton

    // Refreshes the buttons and scrolls the list, then slides in.
    PopupController& Show() override;

    // The button that stands for stage `stage` now, or null when its row is out of view.
    LevelButton* ButtonOf(int stage) const;
    int TotalStage() const { return totalStage; }

    static constexpr float kRowHeight = 300;
    static constexpr float kRowSpacing = 25;
    static constexpr float kMargin = 50;
    static constexpr int kColumns = 3;

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    void ShowLevelButton();
    void SizeList();
    void Bind(platform::ViewObject& cell, int index) const;
    platform::RecyclingGrid* Grid() const;

    int totalStage = 0;
    bool counting = false;   // the quiz file is still coming in: the list follows its count
    int shownStageIndex = 0; // StageIndex as of the last Show: the faces follow it
};
