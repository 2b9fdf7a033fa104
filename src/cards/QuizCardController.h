#pragma once
#include "cards/AskingCardController.h"
#include "cards/NextPanelController.h"

// The card of a stage in play: asks its quiz on the quiz face, judges the answer or the time-out,
// shows the verdict, and 3 s later turns over to the result face, whose buttons go on to the next
// quiz, retry the same quiz for one heart, or quit the stage after a confirmation.
class QuizCardController : public AskingCardController<NextPanelController> {
  public:
    // Wired when the card template is composed.
    void OnClickNextButton();
    void OnClickContinueButton();
};
