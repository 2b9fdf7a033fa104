#include "hearts/Heart.h"

#include <chrono>
#include <optional>

#include "data/Informations.h"
#include "hearts/ChargeTimeText.h"
#include "hearts/HeartClock.h"
#include "platform/Engine.h"
#include "platform/audio/SoundSource.h"
#include "platform/log/Log.h"
#include "platform/scene/ViewObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using platform::Ease;
using platform::Engine;
using platform::Tweens;
using platform::Vec2;
using platform::ViewObject;

namespace {
// How far the count label leaves and comes back, and how long each half takes.
constexpr float kLabelTravel = 40;
constexpr double kLabelDuration = 0.2;
constexpr float kHeight = 64;
constexpr float kWidthPerCharacter = 35;
constexpr float kFrameWidth = 100;
} // namespace

void Heart::Awake() {
    Initialize();
    // A display that was asked to show before it was first shown keeps that state.
    if (!shownBeforeCreation) Hide(0);

    Clock(); // the first display of a run reads the stored time
    CheckAndChargeHearts();
    if (Informations::HeartAmount() > maxHearts - 1) {
        if (auto* countdown = ChargingTime_Text.Get()) countdown->SetActive(false);
    } else {
        if (auto* countdown = ChargingTime_Text.Get()) countdown->SetActive(true);
        UpdateChargingTime();
    }
}

void Heart::Update(float /*dt*/) {
    CheckAndChargeHearts();
    UpdateChargingTime();
}

// The display steps of creation; they may run early when Show or Hide comes first.
void Heart::Initialize() {
    if (initialized) return;
    initialized = true;
    if (auto* effect = heartEffectImageObject.Get()) effect->SetActive(false);
    const auto& rect = Owner().Rect();
    currentAnchoredPosition = rect.anchoredPosition;
    currentAnchoredSize = rect.sizeDelta;
    auto* group = Owner().GetComponent<platform::FadeGroup>();
    fadeGroup = group ? group : &Owner().AddComponent<platform::FadeGroup>();
    auto* sound = Owner().GetComponent<platform::SoundSource>();
    soundSource = sound ? sound : &Owner().AddComponent<platform::SoundSource>();
}

Vec2 Heart::HiddenPosition() const {
    return {currentAnchoredPosition.x, currentAnchoredPosition.y + currentAnchoredSize.y};
}

void Heart::SetHeartAmount(int heartAmount) {
    const std::string text = std::to_string(heartAmount);
    const float width = kWidthPerCharacter * static_cast<float>(text.size());
    if (auto* label = heartText.Get()) {
        label->text = text;
        label->Owner().Rect().sizeDelta = {width, kHeight};
    }
    Owner().Rect().sizeDelta = {width + kFrameWidth, kHeight};
}

// ---- recharge ----

HeartClock& Heart::Clock() {
    if (!clock) clock = &HeartClock::Find();
    return *clock;
}

platform::UtcTime Heart::LastChargeTime() const {
    return clock ? clock->LastChargeTime() : platform::UtcTime{};
}

void Heart::CheckAndChargeHearts() {
    if (Informations::HeartAmount() > maxHearts - 1) return;
    Clock().Charge();
    SetHeartAmount(Informations::HeartAmount());
}

void Heart::UpdateChargingTime() {
    ViewObject* countdown = ChargingTime_Text.Get();
    if (Informations::HeartAmount() < maxHearts) {
        if (auto* label = ChargingTime_Text_text.Get())
            label->text = ChargeTimeText::Countdown(Clock().Remaining());
        if (countdown) countdown->SetActive(true);
    } else if (countdown) {
        countdown->SetActive(false);
    }
}

// ---- operations ----

void Heart::SubtractHeart(AfterSubtractHeart callback) {
    // Leaving full restarts the recharge from now; spends from above full do not.
    if (Informations::HeartAmount() == maxHearts) {
        Clock().RestartFromNow();
        platform::Log::Info("time_save");
    }
    if (Informations::IsPlaySFX()) PlayEffect(subtractFX);
    PlaySubtractBurst();
    platform::Ref<Heart> self(this);
    Tweens::DelayedCall(Owner(), 0.5, [self, callback = std::move(callback)] {
        if (auto* h = self.Get()) h->SlideLabelOut(callback);
    });
}

void Heart::PlaySubtractBurst() {
    ViewObject* effect = heartEffectImageObject.Get();
    if (!effect) return;
    effect->SetActive(true);
    Tweens::Scale(*effect, 3.f, 1.0);
    auto* image = effect->GetComponent<platform::Image>();
    platform::Tween& fade = image ? Tweens::ImageColor(*image, image->color.WithAlpha(0), 1.0)
                                  : Tweens::DelayedCall(*effect, 1.0, nullptr);
    platform::Ref<ViewObject> effectRef(effect);
    fade.OnComplete([effectRef] {
        ViewObject* e = effectRef.Get();
        if (!e) return;
        e->Rect().scale = {1, 1};
        if (auto* img = e->GetComponent<platform::Image>()) img->color.a = 1;
        e->SetActive(false);
    });
}

// The label slides down and fades out; the count drops when it is gone.
void Heart::SlideLabelOut(AfterSubtractHeart callback) {
    platform::Ref<Heart> self(this);
    auto next = [self, callback = std::move(callback)] {
        if (auto* h = self.Get()) h->SlideLabelIn(callback);
    };
    if (auto* label = heartText.Get()) {
        Tweens::AnchorPosY(label->Owner(), -kLabelTravel, kLabelDuration);
        Tweens::LabelColor(*label, label->color.WithAlpha(0), kLabelDuration).OnComplete(std::move(next));
    } else {
        Tweens::DelayedCall(Owner(), kLabelDuration, std::move(next));
    }
}

// The new count comes down from above into place; the callback follows a second later.
void Heart::SlideLabelIn(AfterSubtractHeart callback) {
    Informations::SetHeartAmount(Informations::HeartAmount() - 1);
    SetHeartAmount(Informations::HeartAmount());
    UpdateChargingTime(); // leaving full shows the countdown in the same frame
    platform::Ref<Heart> self(this);
    auto wait = [self, callback = std::move(callback)] {
        if (auto* h = self.Get()) Tweens::DelayedCall(h->Owner(), 1.0, callback);
    };
    if (auto* label = heartText.Get()) {
        label->Owner().Rect().anchoredPosition.y = kLabelTravel;
        Tweens::AnchorPosY(label->Owner(), 0, kLabelDuration);
        Tweens::LabelColor(*label, label->color.WithAlpha(1), kLabelDuration).OnComplete(std::move(wait));
    } else {
        Tweens::DelayedCall(Owner(), kLabelDuration, std::move(wait));
    }
}

void Heart::NotEnough(AfterSubtractHeart callback) {
    // An effect like any other: "Effects" off silences it; the shake still shows the refusal.
    if (Informations::IsPlaySFX()) PlayEffect(notEnoughFX);
    Tweens::PunchAnchorPos(Owner(), {20, 0}, 1.0, 7, 1.f).OnComplete(std::move(callback));
}

void Heart::AddHeart(int heartAmount, AfterAddHeart callback) {
    const int from = Informations::HeartAmount();
    Informations::SetHeartAmount(from + heartAmount);
    if (heartAmount <= 0) SetHeartAmount(from + heartAmount);

    platform::Ref<Heart> self(this);
    auto shown = std::make_shared<int>(from);
    auto& sequence = Tweens::NewSequence(Owner());
    for (int k = 1; k <= heartAmount; ++k) {
        auto& step = Tweens::Int(Owner(), from + k - 1, from + k, 0.5, [shown](int v) { *shown = v; });
        step.OnUpdate([self, shown] {
            Heart* h = self.Get();
            if (!h) return;
            h->SetHeartAmount(*shown);
            if (Informations::IsPlaySFX()) h->PlayEffect(h->subtractFX);
        });
        sequence.Append(step);
    }
    sequence.OnComplete(std::move(callback));
}

void Heart::SetHeartToZero(std::function<void()> callback) {
    Informations::SetHeartAmount(0);
    SetHeartAmount(0);
    if (callback) callback();
}

// ---- show and hide ----

void Heart::Show(float duration) {
    if (!IsAwake()) shownBeforeCreation = true;
    Initialize();
    Owner().SetActive(true);
    SetHeartAmount(Informations::HeartAmount());
    if (auto t = moveTween.lock()) t->Kill();
    platform::FadeGroup* group = fadeGroup.Get();
    if (group) Tweens::Kill(group);
    if (duration <= 0) {
        Owner().Rect().anchoredPosition = currentAnchoredPosition;
        if (group) group->alpha = 1;
        return;
    }
    moveTween = Tweens::AnchorPos(Owner(), currentAnchoredPosition, duration)
                    .SetEase(Ease::OutBounce)
                    .shared_from_this();
    if (group) Tweens::Fade(*group, 1, duration);
}

void Heart::Hide(float duration) {
    Initialize();
    if (auto t = moveTween.lock()) t->Kill();
    platform::FadeGroup* group = fadeGroup.Get();
    if (group) Tweens::Kill(group);
    if (duration <= 0 || !group) {
        if (group) group->alpha = 0;
        Owner().Rect().anchoredPosition = HiddenPosition();
        Owner().SetActive(false);
        return;
    }
    platform::Ref<Heart> self(this);
    Tweens::Fade(*group, 0, duration).OnComplete([self] {
        Heart* h = self.Get();
        if (!h) return;
        h->Owner().Rect().anchoredPosition = h->HiddenPosition();
        h->Owner().SetActive(false);
    });
}

void Heart::PlayEffect(const std::string& clip) {
    if (auto* sound = soundSource.Get()) sound->PlayOneShot(clip);
}
