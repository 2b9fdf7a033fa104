#pragma once
#include <functional>
#include <string>

#include "data/Quiz.h"
#include "platform/audio/SoundSource.h"
#include "platform/geometry/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/ui/FadeGroup.h"

class GameCanvasController;

// Base of every card of the stage carousel. A card knows the carousel position it holds and
// animates itself between them: FIRST (the quiz in play), SECOND (smaller and half transparent,
// waiting behind) and NONE (gone, hidden). Card kinds fill in the content through SetQuiz and
// ShowSubPanel.
class CardController : public platform::Component {
  public:
    enum class SubPanelType { NONE = 0, QUIZ = 1, NEXT = 2 };
    enum class PositionType { NONE = 0, FIRST = 1, SECOND = 2 };
    using FinishedMove = std::function<void()>;

    // Set when the card template is composed.
    std::string moveToNextSFX;
    std::string moveToPreviousSFX;
    platform::Template confirmPopupTemplate; // quit confirmation, created as a sibling of the card
    std::string quitMessage;                 // what that popup asks

    PositionType currentPositionType = PositionType::NONE;

    // The rectangle of the card in play, in fractions of the game's screen.
    static constexpr platform::Vec2 FrontMin{0.1f, 0.1f};
    static constexpr platform::Vec2 FrontMax{0.9f, 0.9f};

    // Contract of every card kind: SetQuiz first calls ShowSubPanel(NONE), then keeps the quiz,
    // its 0-based position and the stage's number of quizzes, showing nothing by itself.
    virtual void ShowSubPanel(SubPanelType type) = 0;
    virtual void SetQuiz(const Quiz& quiz, int currentQuizSequence, int maxQuizAmount) = 0;

    void SetNextPosition(PositionType type, FinishedMove callback = nullptr);
    void SetPreviousPosition(PositionType type, FinishedMove callback = nullptr);
    // One step forward: NONE -> SECOND -> FIRST -> NONE.
    CardController& MoveToNext(FinishedMove callback = nullptr);
    // One step back: NONE -> FIRST -> SECOND -> NONE.
    CardController& MoveToPrevious(FinishedMove callback = nullptr);

    platform::FadeGroup* GetFadeGroup() const { return fadeGroup.Get(); }

  protected:
    // Card kinds that extend it call the base first.
    void Awake() override;

    platform::Ref<platform::SoundSource> soundSource;
    platform::Ref<platform::FadeGroup> fadeGroup;
    platform::Ref<GameCanvasController> gameCanvasController;

    // Asks whether to quit in a confirm popup made beside the card: confirming finishes the stage,
    // cancelling runs `onCancel` (the card gives its buttons back). Without a popup to ask in, the
    // log says why and `onCancel` runs at once.
    void ConfirmQuit(std::function<void()> onCancel);
    // The card's fade group, looked up (or added) on first use: a move may come before Awake.
    platform::FadeGroup& Fade();

  private:
    // One carousel step forward (NONE -> SECOND -> FIRST -> NONE) or back (the same, reversed);
    // leaving the front plays the step's clip.
    void Move(bool forward, FinishedMove callback);
    void PlayEffect(const std::string& clip);
};
