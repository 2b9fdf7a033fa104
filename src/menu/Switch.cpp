#include "menu/Switch.h"

#include "data/Informations.h"
#include "platform/scene/ViewObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"

using platform::Tweens;

void Switch::Awake() {
    if (!settled_) SetSwitchOn(false, false);
    if (!Owner().GetComponent<platform::SoundSource>()) Owner().AddComponent<platform::SoundSource>();
}

void Switch::SetSwitchOn(bool on, bool animated) {
    settled_ = true;
    const platform::Color color = on ? onColor : offColor;
    const platform::Vec2 handle = on ? kHandleOn : kHandleOff;
    // A change that comes while the last one still moves starts from where the look is now:
    // two blendable colour tweens at once would add up to a wrong body colour.
    if (backgroundImage) Tweens::Kill(backgroundImage.Get());
    if (handleImage) Tweens::Kill(&handleImage->Owner());
    if (!animated) {
        if (backgroundImage) backgroundImage->color = color;
        if (handleImage) handleImage->Owner().Rect().anchoredPosition = handle;
    } else {
        if (backgroundImage) Tweens::BlendableColor(*backgroundImage, color, kSlide);
        if (handleImage) Tweens::AnchorPos(handleImage->Owner(), handle, kSlide);
        if (didChangedSwitch) {
            auto report = didChangedSwitch; // the handler may rewire the switch
            report(on);
        }
        if (on && Informations::IsPlaySFX())
            if (auto* source = Owner().GetComponent<platform::SoundSource>()) source->PlayOneShot(onFX);
    }
    isOn = on;
    if (auto* button = Owner().GetComponent<platform::Button>())
        button->toggle = on ? platform::Button::Toggle::On : platform::Button::Toggle::Off;
}

void Switch::OnClickSwitch() {
    SetSwitchOn(!isOn, true);
}
