#include "cards/QuizPanelController.h"

#include <string>

#include "cards/ExampleButtonAreaPanelController.h"
#include "cards/OXButtonAreaPanelController.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/FadeGroup.h"

using platform::Tweens;

namespace {
constexpr double kEffectSeconds = 1.0;
constexpr float kGlowScale = 1.3f;
constexpr float kBurstScale = 0.2f;
constexpr double kMessageDelay = 0.5;
constexpr double kMessageSeconds = 1.0;

// The opacity of an effect image is the fade group on its view object.
platform::FadeGroup& FadeOf(platform::Image& image) {
    auto& o = image.Owner();
    if (auto* fade = o.GetComponent<platform::FadeGroup>()) return *fade;
    return o.AddComponent<platform::FadeGroup>();
}

void SetAlpha(platform::Image* image, float alpha) {
    if (image) FadeOf(*image).alpha = alpha;
}
} // namespace

void QuizPanelController::OnEnable() {
    if (resultArea) resultArea->SetActive(false);
    if (quizArea) quizArea->SetActive(true);
    SetAlpha(pangEffectImage.Get(), 0);
    SetAlpha(quizCardEffectImage.Get(), 0);
}

void QuizPanelController::SetQuiz(const Quiz& quiz, int quizSequence) {
    if (correctMark) correctMark->Owner().SetActive(false);
    if (incorrectMark) incorrectMark->Owner().SetActive(false);
    if (quizText) quizText->text = quiz.question;
    if (quizSequenceText) quizSequenceText->text = std::to_string(quizSequence + 1);

    auto* ox = oxButtonArea.Get();
    auto* examples = exampleButtonArea.Get();
    switch (quiz.type) {
    case 1:
        if (ox) ox->SetActive(true);
        if (examples) examples->SetActive(false);
        buttonAreaPanelController = ox ? ox->GetComponent<OXButtonAreaPanelController>() : nullptr;
        break;
    case 2: {
        if (ox) ox->SetActive(false);
        if (examples) examples->SetActive(true);
        auto* area = examples ? examples->GetComponent<ExampleButtonAreaPanelController>() : nullptr;
        if (area) area->SetExamples(quiz);
        buttonAreaPanelController = area;
        break;
    }
    default:
        // Nothing to press: the countdown still runs and the time-out leads on.
        if (ox) ox->SetActive(false);
        if (examples) examples->SetActive(false);
        buttonAreaPanelController = nullptr;
        if (unansweredLogged != quiz.question) {
            unansweredLogged = quiz.question;
            platform::Log::Error("Quiz of unknown type " + std::to_string(quiz.type) +
                                 " has no answer buttons: \"" + quiz.question + "\"");
        }
        break;
    }
    if (timer) timer->StartTimer();
}

void QuizPanelController::ShowResult(ResultType type) {
    if (resultArea) resultArea->SetActive(true);
    if (quizArea) quizArea->SetActive(false);
    if (timer) timer->StopTimer();
    if (resultText) resultText->text.clear();

    platform::StateAnimation* mark = nullptr;
    const std::vector<std::string>* messages = nullptr;
    switch (type) {
    case ResultType::CORRECT:
        PlayCorrectEffect();
        mark = correctMark.Get();
        messages = &correctMessages;
        break;
    case ResultType::INCORRECT:
        mark = incorrectMark.Get();
        messages = &incorrectMessages;
        break;
    case ResultType::TIMEOUT:
        mark = incorrectMark.Get();
        messages = &timesupMessages;
        break;
    default:
        return;
    }
    if (mark) {
        mark->Owner().SetActive(true);
        mark->SetTrigger("show");
    }

    platform::Ref<platform::Label> label = resultText;
    Tweens::DelayedCall(Owner(), kMessageDelay, [label, messages] {
        if (!label || messages->empty()) return;
        const int pick = platform::Engine::Current().RandomRange(0, static_cast<int>(messages->size()));
        Tweens::Text(*label, (*messages)[static_cast<size_t>(pick)], kMessageSeconds);
    });
}

// The glow flashes and spreads over the card while the burst shows; then the burst shrinks away.
void QuizPanelController::PlayCorrectEffect() {
    auto* pang = pangEffectImage.Get();
    auto* glow = quizCardEffectImage.Get();
    if (!pang || !glow) return;
    SetAlpha(pang, 1);
    SetAlpha(glow, 1);
    Tweens::Fade(FadeOf(*glow), 0, kEffectSeconds);
    platform::Ref<platform::Image> pangRef(pang);
    platform::Ref<platform::Image> glowRef(glow);
    Tweens::Scale(glow->Owner(), kGlowScale, kEffectSeconds).OnComplete([pangRef, glowRef] {
        if (glowRef) glowRef->Owner().Rect().scale = {1, 1};
        if (!pangRef) return;
        Tweens::Scale(pangRef->Owner(), kBurstScale, kEffectSeconds).OnComplete([pangRef] {
            if (!pangRef) return;
            Tweens::Fade(FadeOf(*pangRef), 0, 0).OnComplete([pangRef] {
                if (pangRef) pangRef->Owner().Rect().scale = {1, 1};
            });
        });
    });
}

void QuizPanelController::SetCorrectIncorrectButton(int index, bool isCorrect) {
    if (buttonAreaPanelController) buttonAreaPanelController->SetCorrectIncorrectButton(index, isCorrect);
}

void QuizPanelController::SetInteractableButtons(bool isInteractable) {
    if (buttonAreaPanelController) buttonAreaPanelController->SetInteractableButtons(isInteractable);
}
