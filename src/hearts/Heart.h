#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/geometry/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/system/WallClock.h"

namespace platform {
class FadeGroup;
class Label;
class SoundSource;
class Tween;
class ViewObject;
} // namespace platform
class HeartClock;

// A heart display together with the heart rules: the count (persisted in Informations), its
// recharge (one heart per chargeDuration below maxHearts, from the one HeartClock of the game) and
// the animations of spending, refusing and adding hearts. Every display shows and charges from the
// same stored count and time, so one period earns one heart whatever displays are open.
class Heart : public platform::Component {
  public:
    using AfterSubtractHeart = std::function<void()>;
    using AfterAddHeart = std::function<void()>;

    static constexpr int maxHearts = 5;
    static constexpr double chargeDuration = 300.0;
    static constexpr const char* LastChargeTimeKey = "LastChargeTime";

    // Set when the screen is composed.
    platform::Ref<platform::Label> heartText;                   // the count
    platform::Ref<platform::ViewObject> ChargingTime_Text;      // the countdown, shown while charging
    platform::Ref<platform::Label> ChargingTime_Text_text;      // the countdown's label
    platform::Ref<platform::ViewObject> heartEffectImageObject; // the burst of a spend, hidden at rest
    std::string subtractFX;
    std::string notEnoughFX;

    // Shows the count and sizes the display to it. Changes no state.
    void SetHeartAmount(int heartAmount);
    // Spends one heart: the count drops 0.7 s after the call, `callback` runs at 1.9 s.
    void SubtractHeart(AfterSubtractHeart callback = nullptr);
    // Refuses a spend with a shake and its sound; `callback` runs when the shake ends (1 s).
    void NotEnough(AfterSubtractHeart callback = nullptr);
    // Adds hearts at once (no cap) and counts the label up, 0.5 s per heart; then `callback`.
    void AddHeart(int heartAmount, AfterAddHeart callback = nullptr);
    void SetHeartToZero(std::function<void()> callback = nullptr);
    // Brings the display on screen (drops in with a bounce and fades in); 0 or less means at once.
    void Show(float duration);
    // Takes the display off screen (fades out, then moves up by its height and hides).
    void Hide(float duration);

    platform::UtcTime LastChargeTime() const;
    platform::Vec2 RestPosition() const { return currentAnchoredPosition; }
    platform::Vec2 HiddenPosition() const;

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    void Initialize();
    HeartClock& Clock();
    void CheckAndChargeHearts();
    void UpdateChargingTime();
    void PlaySubtractBurst();
    void SlideLabelOut(AfterSubtractHeart callback);
    void SlideLabelIn(AfterSubtractHeart callback);
    void PlayEffect(const std::string& clip);

    platform::Ref<HeartClock> clock;
    platform::Vec2 currentAnchoredPosition{};
    platform::Vec2 currentAnchoredSize{};
    platform::Ref<platform::FadeGroup> fadeGroup;
    platform::Ref<platform::SoundSource> soundSource;
    std::weak_ptr<platform::Tween> moveTween;
    bool initialized = false;
    bool shownBeforeCreation = false;
};
