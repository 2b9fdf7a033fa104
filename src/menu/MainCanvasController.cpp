#include "menu/MainCanvasController.h"

#include <exception>
#include <string>
#include <utility>

#include "data/CSVReader.h"
#include "data/Informations.h"
#include "hearts/ChargeTimeText.h"
#include "hearts/Heart.h"
#include "hearts/HeartClock.h"
#include "menu/CircleEffect.h"
#include "menu/Element.h"
#include "menu/LevelsPopupController.h"
#include "menu/PopupController.h"
#include "menu/QuizLogo.h"
#include "menu/SettingsPopupController.h"
#include "platform/Engine.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "services/AD_Control.h"
#include "stage/CanvasManager.h"

using platform::Ease;
using platform::Ref;
using platform::Tweens;

namespace {

CanvasManager* FindCanvasManager() {
    auto* root = platform::Engine::Current().GetScene().Find("/Canvas Manager");
    auto* manager = root ? root->GetComponent<CanvasManager>() : nullptr;
    if (!manager) platform::Log::Error("MainCanvasController: no CanvasManager on \"/Canvas Manager\"");
    return manager;
}

void SetShown(const Ref<platform::ViewObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

} // namespace

std::optional<int> MainCanvasController::TotalStage() const {
    try {
        return CSVReader::Instance().TotalStage();
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("MainCanvasController: the quizzes could not be loaded: ") +
                             e.what());
        return std::nullopt;
    }
}

bool MainCanvasController::QuizzesCounting() const {
    try {
        return CSVReader::Instance().Counting();
    } catch (const std::exception&) {
        return false; // TotalStage says why
    }
}

void MainCanvasController::FollowCount() {
    // While the quiz file is still coming (a page's download), the screen follows its count; once
    // it is whole or has failed, it is checked once more and no longer followed.
    if (!followingCount || !noticeReady) return;
    const bool counting = QuizzesCounting();
    int stages = -1;
    if (counting) stages = CSVReader::Instance().TotalStage();
    if (counting && stages == followedStages) return;
    followedStages = stages;
    followingCount = counting;
    CheckPlayButtonState();
    UpdatePlayPulse();
}

bool MainCanvasController::IsPopupOpen() const {
    return static_cast<bool>(currentPopupController);
}

void MainCanvasController::Update(float /*dt*/) {
    ApplyButtonGate();
    FollowCount();
    // A heart recharged on the title (or any change of the count) sets the pulse at once.
    if (state == State::IDLE && !spendingHeart && Informations::HeartAmount() != pulseHearts)
        UpdatePlayPulse();
    ShowNoHeartVideo();
    // A save may start (or stop) failing while the title is up.
    UpdateStorageNotice();
}

void MainCanvasController::UpdateStorageNotice() {
    platform::Label* label = storageNoticeText.Get();
    if (!label || !noticeReady) return;
    const platform::PreferencesStore& prefs = platform::Engine::Current().Prefs();
    using Keeping = platform::PreferencesStore::Keeping;
    const std::string* say = nullptr;
    switch (prefs.ProgressKeeping()) {
    case Keeping::InUseElsewhere:
        say = &inUseNotice;
        break;
    case Keeping::Unavailable:
        say = &notSavedNotice;
        break;
    case Keeping::Kept:
        if (prefs.StartedAfresh()) say = &startedAfreshNotice;
        break;
    }
    auto* element = label->Owner().GetComponent<Element>();
    if (say && !say->empty()) {
        label->text = *say;
        if (element)
            element->Show(kOpeningFade, Ease::Linear);
        else
            label->Owner().SetActive(true);
    } else if (element) {
        element->Hide(kOpeningFade);
    } else {
        label->Owner().SetActive(false);
    }
}

void MainCanvasController::ShowNoHeartVideo() {
    platform::ViewObject* button = noHeartVideoButton.Get();
    if (!button) return;
    if (Informations::HeartAmount() > 0) videoOffered = false;
    const AD_Control* ads = AD_Control::Instance();
    const bool offer = videoOffered && state == State::IDLE && ads && ads->IsRewardedAdReady();
    if (button->ActiveSelf() != offer) button->SetActive(offer);
}

void MainCanvasController::OnClickNoHeartVideoButton() {
    if (AD_Control* ads = AD_Control::Instance()) ads->ShowRewardedAd_2(nullptr);
}

void MainCanvasController::ApplyButtonGate() {
    // The only gate against input during the opening and while a stage is being started. Also
    // applied the moment the state changes, so a press in that frame already sees it.
    const bool pressable = state == State::IDLE && !spendingHeart;
    for (const auto& element : mainButtons)
        if (element)
            if (auto* button = element->Owner().GetComponent<platform::Button>())
                button->interactable = pressable;
}

void MainCanvasController::CheckHeartAmount() {
    const int stageIndex = Informations::StageIndex();
    const int hearts = Informations::HeartAmount();
    if (levelText) levelText->text = levelPrefix + std::to_string(stageIndex + 1);
    if (heart) heart->SetHeartAmount(hearts);
    UpdatePlayPulse();
}

void MainCanvasController::UpdatePlayPulse() {
    const int hearts = Informations::HeartAmount();
    pulseHearts = hearts;
    if (!playButtonCircleEffect) return;
    const std::optional<int> total = TotalStage();
    if (!total || Informations::StageIndex() >= *total || hearts < 1)
        playButtonCircleEffect->Stop();
    else
        playButtonCircleEffect->Play();
}

void MainCanvasController::CheckPlayButtonState() {
    const std::optional<int> total = TotalStage();
    // While the file is still coming, Play stands: it waits for its stage if that has not come yet.
    const bool counting = total && QuizzesCounting();
    const bool playable = total && (Informations::StageIndex() < *total || counting);
    SetShown(playButtonObject, playable);
    // Without quizzes nothing is cleared: the player is told that they could not be loaded, or that
    // the file holds none.
    SetShown(allClearTextObject, total && *total > 0 && !playable);
    SetShown(noQuizzesTextObject, total && *total == 0 && !counting);
    SetShown(loadFailedTextObject, !total);
    noticeReady = true;
    UpdateStorageNotice();
}

void MainCanvasController::Initialize(DidFinishedInitialize callback) {
    if (logo) logo->Show(kLogoShow);
    Ref<MainCanvasController> self(this);
    Tweens::DelayedCall(Owner(), kOpeningDelay, [self, callback = std::move(callback)] {
        MainCanvasController* c = self.Get();
        if (!c) return;
        if (c->subTitle) c->subTitle->Show(kOpeningFade, Ease::Linear);
        if (c->heart) c->heart->Show(kOpeningFade);
        if (c->levelText)
            if (auto* label = c->levelText->Owner().GetComponent<Element>())
                label->Show(kOpeningFade, Ease::Linear);
        for (const auto& element : c->mainButtons)
            if (element) element->Show(kOpeningFade, Ease::Linear);
        c->CheckPlayButtonState();
        Tweens::DelayedCall(c->Owner(), kOpeningTail, [self, callback] {
            if (callback) callback();
            if (self) self->isInitialized = true;
        });
    });
}

void MainCanvasController::StartMainCanvas() {
    CheckHeartAmount();
    Ref<MainCanvasController> self(this);
    if (isInitialized) {
        auto uncovered = [self] {
            if (!self) return;
            self->state = State::IDLE;
            self->ApplyButtonGate();
            self->CheckPlayButtonState();
        };
        // A cover that is not up has nothing to uncover: the screen is ready at once.
        if (dimPanel && dimPanel->IsShownElement())
            dimPanel->Hide(kUncover, uncovered);
        else
            uncovered();
        return;
    }
    if (dimPanel) dimPanel->Hide(0);
    Initialize([self] {
        if (!self) return;
        self->state = State::IDLE;
        self->ApplyButtonGate();
    });
}

void MainCanvasController::StopCanvas(bool immediately, DidFinishedStopCanvas callback) {
    if (!isInitialized) {
        if (callback) callback();
        return;
    }
    Ref<platform::ViewObject> owner(&Owner());
    auto holdThenCall = [owner, callback] {
        if (!owner) return;
        Tweens::DelayedCall(*owner, kCoverHold, [callback] {
            if (callback) callback();
        });
    };
    Element* cover = dimPanel.Get();
    if (cover && cover->IsShownElement()) {
        // Still fading out from the last uncover: bring it back instead of waiting on a Show that
        // would never report.
        if (auto* group = cover->Owner().GetComponent<platform::FadeGroup>()) {
            Tweens::Kill(group);
            if (immediately)
                group->alpha = 1;
            else
                Tweens::Fade(*group, 1, kCover).SetEase(Ease::Linear);
        }
        holdThenCall();
        return;
    }
    if (!cover) {
        holdThenCall();
        return;
    }
    if (immediately) {
        cover->Show(0, Ease::Linear, holdThenCall);
        return;
    }
    cover->Show(kCover, Ease::Linear, [callback] {
        if (callback) callback();
    });
}

void MainCanvasController::OnClickPlayButton() {
    if (spendingHeart || state == State::BUSY) return;
    if (Informations::HeartAmount() <= 0) {
        SayNoHeart();
        return;
    }
    const std::optional<int> total = TotalStage();
    if (!total || (Informations::StageIndex() >= *total && !QuizzesCounting())) return; // nothing left
    if (!heart) {
        platform::Log::Error("MainCanvasController: Play has no heart display to spend from");
        return;
    }
    spendingHeart = true;
    ApplyButtonGate();
    Ref<MainCanvasController> self(this);
    heart->SubtractHeart([self] {
        MainCanvasController* c = self.Get();
        if (!c) return;
        c->spendingHeart = false;
        c->state = State::BUSY;
        c->ApplyButtonGate();
        if (c->playButtonCircleEffect) c->playButtonCircleEffect->Stop();
        if (auto* manager = FindCanvasManager()) manager->ShowGame(Informations::StageIndex());
    });
}

// Play without a heart is not silent: the display shakes and a notice says when the next one comes.
void MainCanvasController::SayNoHeart() {
    if (heart) heart->NotEnough();
    videoOffered = true;
    ShowNoHeartVideo();
    platform::Label* label = noHeartText.Get();
    if (!label) return;
    std::string text = noHeartFormat;
    const std::string wait = ChargeTimeText::Countdown(HeartClock::Find().Remaining());
    if (const auto at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, wait.substr(1, wait.size() - 2)); // mm:ss without the brackets
    label->text = text;
    platform::ViewObject& o = label->Owner();
    o.SetActive(true);
    Tweens::Kill(&o);
    Ref<platform::ViewObject> shown(o);
    Tweens::DelayedCall(o, noHeartSeconds, [shown] {
        if (shown) shown->SetActive(false);
    }).SetTarget(&o);
}

void MainCanvasController::OpenPopup(PopupController* popup) {
    if (IsPopupOpen() || !popup) return;
    currentPopupController = &popup->Show();
    if (darkPanel) darkPanel->Show(kBackdrop, Ease::InOutBack);
}

void MainCanvasController::OnClickLevelsButton() {
    OpenPopup(levelsPopupController.Get());
}

void MainCanvasController::OnClickSettingsButton() {
    OpenPopup(settingsPopupController.Get());
}

void MainCanvasController::HideModalPanel() {
    if (!IsPopupOpen()) return;
    CheckHeartAmount();
    PopupController* popup = currentPopupController.Get();
    currentPopupController.Reset();
    popup->Hide(true);
    if (darkPanel) darkPanel->Hide(kBackdrop);
}

void MainCanvasController::ShowDescriptions(int index) {
    // Only cleared stages are reviewed: anything else would start a stage without its heart.
    if (index < 0 || index >= Informations::StageIndex()) {
        platform::Log::Error("MainCanvasController: stage " + std::to_string(index) + " is not cleared");
        return;
    }
    HideModalPanel();
    if (auto* manager = FindCanvasManager()) manager->ShowGame(index);
}

void MainCanvasController::ShowWaitPopup() {
    if (waitPopupPanel) waitPopupPanel->Show(kWaitFade, Ease::Linear);
}

void MainCanvasController::HideWaitPopup() {
    if (waitPopupPanel) waitPopupPanel->Hide(kWaitFade);
}
