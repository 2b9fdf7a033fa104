#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "platform/scene/ViewObject.h"
#include "scene/Art.h"
#include "scene/ConfirmPopupTemplate.h"
#include "scene/Texts.h"

class QuizPanelController;
class NextPanelController;
class NextDescriptionPanelController;

// The card of a stage in play: a white rounded card with a soft shadow, its quiz face
// ("quizPanelController": number badge, countdown ring, question, three-choice or O/X answers, result mark
// and message, glow and burst) and its result face ("nextPanelController": the explanation and Next after a
// right answer; hearts, stage progress, quizzes left, Retry or Watch a video, and Quit after a
// wrong one). The faces are built by separate functions so other card kinds can reuse them.
class QuizCardTemplate {
  public:
    // Where a face's buttons and the timer lead, and the card class named in the wiring.
    struct Wiring {
        std::string owner; // "QuizCardController"
        std::function<void(int)> answer;
        std::function<void()> timeout;
        std::function<void()> next;
        std::function<void()> retry;
        std::function<void()> finish;
    };

    static constexpr float TimerDuration = 10; // seconds to answer

    static platform::Template Make();

    // The root of a card that asks quizzes: exactly the carousel slot, faded out until it takes
    // its place, with the sound source of the card's clips. The card's controller comes next.
    static std::shared_ptr<platform::ViewObject> AskingCardRoot(std::string name);
    // Gives the controller of a card that asks quizzes its clips and quit confirmation, and returns
    // the wiring that leads the faces' buttons and the timer to its handlers, named after `owner`.
    template <class Card> static Wiring ComposeAskingCard(Card& card, std::string owner);

    // The shadow and the white card behind the faces; the card's size follows its carousel slot.
    static void BuildFrame(platform::ViewObject& card);
    static QuizPanelController& BuildQuizFace(platform::ViewObject& card, const Wiring& wiring);
    static NextPanelController& BuildResultFace(platform::ViewObject& card, const Wiring& wiring);
    // The result face of a replayed stage: the explanation and Next, or Retry; Quit on both.
    static NextDescriptionPanelController& BuildDescriptionFace(platform::ViewObject& card,
                                                                const Wiring& wiring);

    QuizCardTemplate() = delete;
};

template <class Card>
QuizCardTemplate::Wiring QuizCardTemplate::ComposeAskingCard(Card& card, std::string owner) {
    card.moveToNextSFX = Art::CardNext;
    card.moveToPreviousSFX = Art::CardPrevious;
    card.confirmPopupTemplate = ConfirmPopupTemplate::Make();
    card.quitMessage = Texts::Current().quitMessage;
    card.correctSFX = Art::Correct;
    card.incorrectSFX = Art::Incorrect;

    platform::Ref<Card> self(card);
    Wiring wiring;
    wiring.owner = std::move(owner);
    wiring.answer = [self](int index) {
        if (self) self->OnClickExampleButton(index);
    };
    wiring.timeout = [self] {
        if (self) self->Timeout();
    };
    wiring.next = [self] {
        if (self) self->OnClickNextButton();
    };
    wiring.retry = [self] {
        if (self) self->OnClickContinueButton();
    };
    wiring.finish = [self] {
        if (self) self->OnClickFinishButton();
    };
    return wiring;
}
