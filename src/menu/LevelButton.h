#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/Label.h"

// One stage of the level list: a normal, a cleared and a locked face, of which one is shown, and
// labels that all show the stage's number. A cleared face opens the review of its stage.
class LevelButton : public platform::Component {
  public:
    enum class LevelButtonType : std::int32_t { NORMAL = 0, CLEAR = 1, LOCK = 2 };

    // Set when the template is composed.
    platform::Ref<platform::ViewObject> normalButton;
    platform::Ref<platform::ViewObject> clearButton; // pressing it calls OnClickClearButton
    platform::Ref<platform::ViewObject> lockButton;  // no action
    std::vector<platform::Ref<platform::Label>> levelIndexTexts;

    int currentIndex = 0;

    LevelButtonType Type() const { return type; }
    // Stores the type and shows its face; any other value leaves the faces as they are.
    void SetType(LevelButtonType value);
    // Sets the face, the stage index and the labels (index + 1).
    void Show(LevelButtonType value, int index);

    // Opens the review of `currentIndex` through the main screen.
    void OnClickClearButton();
    void OnClickNormalButton();

  private:
    LevelButtonType type = LevelButtonType::NORMAL;
};
