#pragma once
#include <string>
#include <vector>

#include "data/Quiz.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/Image.h"
#include "stage/DidFinishedStopCanvas.h"

class CardController;
class LevelBox;

// Runs one stage on the game screen, on "/Game Canvas": reads the stage's quizzes, shows the level
// box, then deals the quizzes on a carousel of two cards that swap roles (front and waiting) as the
// player moves on. Clearing the stage records it, plays the stage-clear banner and starts the next
// stage right here; after the last stage the all-clear popup leads back to the main screen.
class GameCanvasController : public platform::Component {
  public:
    // Set when the screen is composed.
    platform::Ref<platform::ViewObject>
        gamePanel; // parent of all the stage creates; its image is the backdrop
    platform::Template levelBoxTemplate;
    platform::Template quizCardTemplate;        // cards of a stage in play
    platform::Template descriptionCardTemplate; // cards of a cleared stage opened for review
    platform::Template stageClearTemplate;
    std::string finishGameSFX;
    platform::Template confirmPopupTemplate;
    std::string allClearMessage; // told in that popup after the last stage
    // The notice shown when a stage cannot be started (its quizzes are missing or unreadable).
    std::string loadFailedMessage;
    // Shown while a stage waits for its quizzes (a page still downloading the quiz file), once the
    // wait has lasted `spinnerDelay` seconds.
    platform::Ref<platform::ViewObject> stageSpinner;
    double spinnerDelay = 0;

    platform::Ref<platform::Image> gamePanelImage;
    platform::Ref<LevelBox> levelBox;
    platform::Ref<CardController> firstQuizCard;
    platform::Ref<CardController> secondQuizCard;
    platform::Ref<CardController> tempQuizCard;
    int currentQuizSequence = 0;
    std::vector<Quiz> quizList;

    // Starts stage `levelIndex` (0-based). `heartSpent` tells that the player paid a heart to start
    // it; should the stage not start, the heart is given back.
    void StartGameCanvas(int levelIndex, bool heartSpent = false);
    // The game screen closes without animation: `callback` runs at once.
    void StopCanvas(DidFinishedStopCanvas callback = nullptr);
    void NextQuiz();
    void PreviousQuiz();
    void FinishGame();
    void ChangeBackgrounColor(bool isCorrect);
    void AllClearGame();

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    // Whether stage `levelIndex` can be started now: its quizzes are at hand, or the quiz file
    // cannot give them (Read then says why).
    static bool StageAtHand(int levelIndex);
    void StopWaiting();
    void InitializeQuizCard(int levelIndex);
    void StageFailed(int levelIndex, bool heartSpent, const std::string& why);
    // `stored`: the clear is already in StageIndex.
    void ClearStage(bool stored);
    CardController* CreateCard(const platform::Template& cardTemplate);
    void ShowMain();
    static void DestroyCard(platform::Ref<CardController>& slot);

    platform::Ref<platform::SoundSource> soundSource;
    int waitingStage = -1; // the stage waiting for its quizzes, or -1
    bool waitingHeart = false;
    double waited = 0;
};
