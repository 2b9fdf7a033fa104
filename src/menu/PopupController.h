#pragma once
#include <string>

#include "platform/audio/SoundSource.h"
#include "platform/geometry/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/RectTransform.h"

// Base of the main menu's popups: a panel that slides up from below its parent when shown and
// back down when hidden, with an open and a close sound. Every popup hides itself at creation.
// The popup's view should take touches (a raycast image over its area) so that nothing beneath
// an open popup can be pressed.
class PopupController : public platform::Component {
  public:
    std::string openFX;
    std::string closeFX;

    // Slides in over 0.4 s; returns the popup itself. A Show during an animated hide takes over
    // from it: the hide's tweens are killed, so its end no longer hides the popup.
    virtual PopupController& Show();
    // Slides out over 0.4 s when `animated` (staying opaque), at once otherwise; then hidden.
    virtual void Hide(bool animated);

    static constexpr double kSlide = 0.4;
    static constexpr platform::Vec2 kShownMin{0, 0};
    static constexpr platform::Vec2 kShownMax{1, 0.95f};
    static constexpr platform::Vec2 kHiddenMin{0, -0.98f};
    static constexpr platform::Vec2 kHiddenMax{1, 0};

  protected:
    // Subclasses that override the creation step call this one first.
    void Awake() override;

    platform::RectTransform& Rect() { return Owner().Rect(); }
    platform::FadeGroup& Group();
    platform::SoundSource& Sound();
    void PlayFX(const std::string& clip);

  private:
    void KillTweens();

    platform::Ref<platform::FadeGroup> fadeGroup_;
    platform::Ref<platform::SoundSource> soundSource_;
    bool settled_ = false; // a Show before the creation step wins over its hide
};
