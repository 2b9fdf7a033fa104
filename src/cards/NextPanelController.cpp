#include "cards/NextPanelController.h"

#include <string>

#include "data/Informations.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "services/AD_Control.h"

namespace {
constexpr double kGaugeSeconds = 1.0;
}

void NextPanelController::OnEnable() {
    if (correctArea) correctArea->SetActive(false);
    if (incorrectArea) incorrectArea->SetActive(false);
}

void NextPanelController::SetDescription(const std::string& description, int sequence, int amount) {
    quizDescription = description;
    currentQuizSequence = sequence;
    maxQuizAmount = amount;
}

void NextPanelController::SetPanel(bool isCorrect) {
    SetInteractableButtons(true);
    if (isCorrect) {
        if (correctArea) correctArea->SetActive(true);
        if (incorrectArea) incorrectArea->SetActive(false);
        if (descriptionText) descriptionText->text = quizDescription;
        return;
    }
    if (correctArea) correctArea->SetActive(false);
    if (incorrectArea) incorrectArea->SetActive(true);
    if (heart) heart->Show(0);

    if (auto* bar = guageImage.Get()) {
        auto& o = bar->Owner();
        platform::Tweens::Kill(&o);
        o.Rect().anchorMax = {0, 1};
        const float solved = maxQuizAmount > 0
                                 ? static_cast<float>(currentQuizSequence) / static_cast<float>(maxQuizAmount)
                                 : 0.f;
        platform::Tweens::AnchorMax(o, {solved, 1}, kGaugeSeconds);
    }
    if (levelUpMessageText) levelUpMessageText->text = std::to_string(maxQuizAmount - currentQuizSequence);

    noVideo = false;
    ShowOffer();
}

void NextPanelController::Update(float /*dt*/) {
    if (incorrectArea && incorrectArea->ActiveSelf() && !pressUnderWay) ShowOffer();
}

void NextPanelController::ShowOffer() {
    const bool heartsLeft = Informations::HeartAmount() > 0;
    if (continueButton) continueButton->SetActive(heartsLeft);
    if (continueAfterAdsButton) continueAfterAdsButton->SetActive(!heartsLeft);
    if (const auto* ads = AD_Control::Instance()) {
        if (failuresAtPress >= 0 && ads->ShowFailures() > failuresAtPress) {
            noVideo = true;
            failuresAtPress = -1;
        }
        if (noVideo && ads->IsRewardedAdReady()) noVideo = false;
    }
    if (auto* label = offerText.Get())
        label->text = heartsLeft ? retryMessage : noVideo ? noVideoMessage : videoMessage;
}

void NextPanelController::SetInteractableButtons(bool isInteractable) {
    pressUnderWay = !isInteractable;
    for (auto& button : buttons)
        if (button) button->interactable = isInteractable;
}

void NextPanelController::SetSubtractHeart(Heart::AfterSubtractHeart callback) {
    if (heart)
        heart->SubtractHeart(std::move(callback));
    else if (callback)
        callback();
}

void NextPanelController::SetNotEnough(Heart::AfterSubtractHeart callback) {
    if (heart)
        heart->NotEnough(std::move(callback));
    else if (callback)
        callback();
}

void NextPanelController::OnClickRewardBasedVideoButton() {
    auto* ads = AD_Control::Instance();
    if (!ads) {
        platform::Log::Error("NextPanelController: no rewarded video controller");
        return;
    }
    platform::Ref<NextPanelController> self(this);
    const bool shown = ads->ShowRewardedAd_2([self] {
        if (!self) return;
        self->ShowOffer();
    });
    // Seen, not silent: the player is told there is no video, and a later press tries again.
    noVideo = !shown;
    failuresAtPress = shown ? ads->ShowFailures() : -1;
    ShowOffer();
}
