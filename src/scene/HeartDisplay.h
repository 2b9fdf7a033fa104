#pragma once
#include <string>

#include "platform/geometry/Vec2.h"
#include "platform/scene/ViewObject.h"

class Heart;

// The heart counter of the main screen and of each quiz card's result face: a dark blue pill with a
// pink heart and the count, a small countdown tag hanging beneath it while hearts recharge, and
// the burst of a spend. Built detached and attached last, so the display's creation steps run with
// every field wired; it starts hidden (Heart::Show brings it in).
class HeartDisplay {
  public:
    // Objects under the display: heartText, ChargingTime_Text/ChargingTime_Text_text,
    // heartEffectImageObject, heartIcon, frame. `anchor` is the point of the parent the display
    // hangs from, `position` its rest position from there.
    static Heart& Build(platform::ViewObject& parent, const std::string& name, platform::Vec2 anchor,
                        platform::Vec2 position);

    static constexpr float Height = 64;
    static constexpr float CountFontSize = 50;
    // The recharge time: 34 units, over 12 CSS px on a 390-wide phone (28 was 10 px).
    static constexpr float CountdownFontSize = 34;

    HeartDisplay() = delete;
};
