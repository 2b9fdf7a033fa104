#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"

namespace platform {

// Shows `notice` while the screen is a phone held sideways and hides it once it is upright again.
// It runs while the game's time is held; the notice (with a GameTimeHold on it) holds that time,
// so the game goes on where it was when the phone is turned back.
class SidewaysNotice : public Component {
  public:
    Ref<ViewObject> notice; // set when the screen is composed

    bool IsEngineComponent() const override { return true; }

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    void Apply();
};

} // namespace platform
