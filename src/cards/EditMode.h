#pragma once
#include "cards/CircularTimer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

// Keeps the circular timer on the same view object redrawn every frame, running or not, so its
// colours, caps and label always match its settings.
class EditMode : public platform::Component {
  public:
    platform::Ref<CircularTimer> circularTimer;

  protected:
    void OnEnable() override;
    void Update(float dt) override;
};
