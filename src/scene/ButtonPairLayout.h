#pragma once
#include "platform/geometry/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ViewObject.h"

// Sits on the optional button of a pair: while that button is shown its partner takes its place
// beside it, and once it is hidden the partner moves to the middle, alone.
class ButtonPairLayout : public platform::Component {
  public:
    platform::Ref<platform::ViewObject> partner;
    platform::Vec2 partnerPaired;
    platform::Vec2 partnerAlone;

  protected:
    void OnEnable() override { Place(partnerPaired); }
    void OnDisable() override { Place(partnerAlone); }

  private:
    void Place(platform::Vec2 at) {
        if (partner) partner->Rect().anchoredPosition = at;
    }
};
