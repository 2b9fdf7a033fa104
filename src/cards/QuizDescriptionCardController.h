#pragma once
#include "cards/AskingCardController.h"
#include "cards/NextDescriptionPanelController.h"

// The card of a cleared stage opened for review that asks each quiz again, exactly like the quiz
// card, but whose result face costs nothing: a free retry, the way on, and no way on from the
// stage's last quiz, so a review never clears a stage.
class QuizDescriptionCardController : public AskingCardController<NextDescriptionPanelController> {
  public:
    // Wired when the card template is composed.
    void OnClickNextButton();
    void OnClickContinueButton();
};
