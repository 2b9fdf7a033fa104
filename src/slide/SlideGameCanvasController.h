#pragma once
#include "platform/geometry/Color32.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/Image.h"
#include "stage/DidFinishedStopCanvas.h"

class LevelBox;
class QuizBox;

// Runs the slide quiz screen: the level box of the current stage, then a row of quiz boxes that
// slide from right to left, one in the centre, its neighbours smaller and dimmed at the sides.
// Three boxes at most, cycling round.
class SlideGameCanvasController : public platform::Component {
  public:
    // Set when the screen is composed.
    platform::Ref<platform::ViewObject>
        gamePanel; // holds the level box and the boxes; its image is the backdrop
    platform::Template levelBoxTemplate;
    platform::Template quizBoxTemplate;

    platform::Ref<platform::Image> gamePanelImage;
    platform::Ref<LevelBox> levelBox;
    platform::Ref<QuizBox> previousQuizBox; // waiting at the right
    platform::Ref<QuizBox> currentQuizBox;  // in the centre
    platform::Ref<QuizBox> nextQuizBox;     // moved out to the left

    void StartCanvas();
    // Nothing to close: `callback` runs at once.
    void StopCanvas(DidFinishedStopCanvas callback = nullptr);
    // Moves every box one place on.
    void NextQuiz();
    void ChangeBackcolor(platform::Color32 endColor, float duration);

  protected:
    void Awake() override;

  private:
    QuizBox* CreateQuizBox();
};
