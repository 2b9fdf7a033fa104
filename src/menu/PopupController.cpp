#include "menu/PopupController.h"

#include "data/Informations.h"
#include "platform/scene/ViewObject.h"
#include "platform/tween/Tweens.h"

using platform::Ease;
using platform::Tweens;

platform::FadeGroup& PopupController::Group() {
    if (!fadeGroup_) {
        auto* group = Owner().GetComponent<platform::FadeGroup>();
        fadeGroup_ = group ? group : &Owner().AddComponent<platform::FadeGroup>();
    }
    return *fadeGroup_;
}

platform::SoundSource& PopupController::Sound() {
    if (!soundSource_) {
        auto* source = Owner().GetComponent<platform::SoundSource>();
        soundSource_ = source ? source : &Owner().AddComponent<platform::SoundSource>();
    }
    return *soundSource_;
}

void PopupController::PlayFX(const std::string& clip) {
    if (Informations::IsPlaySFX()) Sound().PlayOneShot(clip);
}

void PopupController::Awake() {
    Group();
    Sound();
    // The popup is exactly its anchor box.
    Rect().anchoredPosition = {0, 0};
    Rect().sizeDelta = {0, 0};
    if (settled_) return;
    settled_ = true;
    Hide(false);
}

void PopupController::KillTweens() {
    Tweens::Kill(&Group());
    Tweens::Kill(&Owner());
}

PopupController& PopupController::Show() {
    settled_ = true;
    KillTweens();
    Owner().SetActive(true);
    Tweens::Fade(Group(), 1, kSlide).SetEase(Ease::InOutQuint);
    Tweens::AnchorMin(Owner(), kShownMin, kSlide).SetEase(Ease::InOutQuint);
    Tweens::AnchorMax(Owner(), kShownMax, kSlide).SetEase(Ease::InOutQuint);
    PlayFX(openFX);
    return *this;
}

void PopupController::Hide(bool animated) {
    settled_ = true;
    PlayFX(closeFX);
    KillTweens();
    if (animated) {
        Tweens::AnchorMin(Owner(), kHiddenMin, kSlide).SetEase(Ease::InOutQuint);
        Tweens::AnchorMax(Owner(), kHiddenMax, kSlide).SetEase(Ease::InOutQuint);
        // Stays opaque while it slides down; hidden once the slide is over.
        Tweens::Fade(Group(), 1, kSlide).SetEase(Ease::InOutQuint).OnComplete([this] {
            Owner().SetActive(false);
        });
        return;
    }
    Rect().anchorMin = kHiddenMin;
    Rect().anchorMax = kHiddenMax;
    Group().alpha = 1;
    Owner().SetActive(false);
}
