#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"
#include "platform/ui/FadeGroup.h"

// The three-part title logo: it fades in, then its top and bottom parts move apart. The middle
// part never moves. Starts hidden.
class QuizLogo : public platform::Component {
  public:
    platform::Ref<platform::ViewObject> topLogo;
    platform::Ref<platform::ViewObject> middleLogo;
    platform::Ref<platform::ViewObject> bottomLogo;

    // Fades in over 0.7 x duration, then spreads the top and bottom parts over 0.3 x duration.
    void Show(float duration);
    // Closes the parts over 0.3 x duration, then fades out over 0.7 x duration and hides; at once
    // when duration is 0 or less.
    void Hide(float duration);

    // How far the top and bottom parts move apart (up and down) when the logo opens.
    static constexpr float kSpread = 15;

  protected:
    void Awake() override;

  private:
    platform::FadeGroup& Group();
    void KillTweens();

    platform::Ref<platform::FadeGroup> fadeGroup_;
    bool settled_ = false; // see Element: a Show before the creation step wins over its hide
};
