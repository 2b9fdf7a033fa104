#include "menu/QuizLogo.h"

#include "platform/tween/Tweens.h"

using platform::Tweens;
using platform::Vec2;

platform::FadeGroup& QuizLogo::Group() {
    if (!fadeGroup_) {
        auto* group = Owner().GetComponent<platform::FadeGroup>();
        fadeGroup_ = group ? group : &Owner().AddComponent<platform::FadeGroup>();
    }
    return *fadeGroup_;
}

void QuizLogo::Awake() {
    Group();
    if (settled_) return;
    settled_ = true;
    Hide(0);
}

// A new Show or Hide takes over from one still running, so the parts never fight two tweens.
void QuizLogo::KillTweens() {
    Tweens::Kill(&Group());
    if (topLogo) Tweens::Kill(topLogo.Get());
    if (bottomLogo) Tweens::Kill(bottomLogo.Get());
}

void QuizLogo::Show(float duration) {
    settled_ = true;
    KillTweens();
    Owner().SetActive(true);
    const double spread = 0.3 * duration;
    platform::Ref<platform::ViewObject> top = topLogo;
    platform::Ref<platform::ViewObject> bottom = bottomLogo;
    Tweens::Fade(Group(), 1, 0.7 * duration).OnComplete([top, bottom, spread] {
        if (top) Tweens::AnchorPos(*top, {0, kSpread}, spread);
        if (bottom) Tweens::AnchorPos(*bottom, {0, -kSpread}, spread);
    });
}

void QuizLogo::Hide(float duration) {
    settled_ = true;
    KillTweens();
    if (duration <= 0) {
        if (topLogo) topLogo->Rect().anchoredPosition = {0, 0};
        if (bottomLogo) bottomLogo->Rect().anchoredPosition = {0, 0};
        Group().alpha = 0;
        Owner().SetActive(false);
        return;
    }
    const double close = 0.3 * duration;
    const double fade = 0.7 * duration;
    // The parts' tweens may outlive the logo if they sit elsewhere: reach it through a Ref.
    auto fadeOut = [self = platform::Ref<QuizLogo>(this), fade] {
        if (!self) return;
        Tweens::Fade(self->Group(), 0, fade).OnComplete([self] {
            if (self) self->Owner().SetActive(false);
        });
    };
    if (topLogo) Tweens::AnchorPos(*topLogo, {0, 0}, close);
    if (bottomLogo)
        Tweens::AnchorPos(*bottomLogo, {0, 0}, close).OnComplete(fadeOut);
    else
        Tweens::DelayedCall(Owner(), close, fadeOut);
}
