#pragma once
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "stage/CardController.h"

// A plain card that lets a stage run before the quiz cards are composed: a rounded white panel
// with the question and a Next button. The quiz card and review card templates replace it.
class PlaceholderCard : public CardController {
  public:
    platform::Ref<platform::ViewObject> quizPanel;
    platform::Ref<platform::Label> quizText;
    platform::Ref<platform::Label> progressText;
    platform::Ref<platform::Button> nextButton;

    void ShowSubPanel(SubPanelType type) override;
    void SetQuiz(const Quiz& quiz, int currentQuizSequence, int maxQuizAmount) override;
    void OnClickNext();

    static platform::Template MakeTemplate();

  private:
    Quiz quiz;
    int sequence = 0;
    int amount = 0;
};
