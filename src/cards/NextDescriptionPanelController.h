#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

// The result face of a card that replays a cleared stage: the explanation and the way on after a
// right answer, a retry after a wrong one. No hearts are involved.
class NextDescriptionPanelController : public platform::Component {
  public:
    // Set when the screen is composed.
    platform::Ref<platform::ViewObject> correctArea;
    platform::Ref<platform::ViewObject> incorrectArea;
    std::vector<platform::Ref<platform::Button>> buttons; // enabled and disabled together
    platform::Ref<platform::ViewObject> continueButton;   // always offered after a wrong answer
    platform::Ref<platform::ViewObject> nextButton;       // not on the last quiz of a stage
    platform::Ref<platform::Label> descriptionText;

    std::string quizDescription;

    void SetDescription(const std::string& quizDescription, int currentQuizSequence, int maxQuizAmount);
    void SetPanel(bool isCorrect);
    void SetInteractableButtons(bool isInteractable);

  protected:
    void OnEnable() override;
};
