#include "menu/Element.h"

#include "platform/scene/ViewObject.h"
#include "platform/tween/Tweens.h"

using platform::Tweens;

platform::FadeGroup& Element::Group() {
    if (!fadeGroup_) {
        auto* group = Owner().GetComponent<platform::FadeGroup>();
        fadeGroup_ = group ? group : &Owner().AddComponent<platform::FadeGroup>();
    }
    return *fadeGroup_;
}

bool Element::IsShownElement() const {
    return settled_ && Owner().ActiveSelf();
}

void Element::Awake() {
    Group();
    if (settled_) return;
    settled_ = true;
    Hide(0);
}

void Element::Show(float duration, platform::Ease ease, DidFinishedAction callback) {
    if (IsShownElement()) return;
    settled_ = true;
    Owner().SetActive(true);
    auto& group = Group();
    if (duration > 0) {
        Tweens::Fade(group, 1, duration).SetEase(ease).OnComplete([callback = std::move(callback)] {
            if (callback) callback();
        });
        return;
    }
    group.alpha = 1;
    if (callback) callback();
}

void Element::Hide(float duration, DidFinishedAction callback) {
    // Before its creation step a view counts as hidden already (that step hides it).
    if (!IsShownElement()) return;
    auto& group = Group();
    if (duration > 0) {
        Tweens::Fade(group, 0, duration).OnComplete([this, callback = std::move(callback)] {
            Owner().SetActive(false);
            if (callback) callback();
        });
        return;
    }
    group.alpha = 0;
    Owner().SetActive(false);
    if (callback) callback();
}
