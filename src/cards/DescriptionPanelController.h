#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

// The face of a review card: the explanation of one quiz with previous, next and exit buttons.
// Its buttons come back on each time the face is shown.
class DescriptionPanelController : public platform::Component {
  public:
    // Set when the card template is composed.
    platform::Ref<platform::Label> descriptionText;
    std::vector<platform::Ref<platform::Button>> buttons; // enabled and disabled together
    platform::Ref<platform::ViewObject> nextButton;
    platform::Ref<platform::ViewObject> previousButton;
    // Optional: the quiz's place in the stage, written with `quizNumberFormat` ({0} the 1-based
    // number, {1} the number of quizzes).
    platform::Ref<platform::Label> quizNumberText;
    std::string quizNumberFormat;

    // The first quiz of a stage offers no way back, the last no way on.
    void SetDescription(const std::string& description, int currentQuizSequence, int maxQuizAmount);
    void SetInteractableButtons(bool isInteractable);

  protected:
    void OnEnable() override { SetInteractableButtons(true); }
};
