#pragma once
#include <string>

#include "menu/Switch.h"
#include "platform/geometry/Vec2.h"
#include "platform/scene/ViewObject.h"

// A finished-looking toggle switch: a rounded track ("backgroundImage") with a round knob
// ("handleImage"), pink when on and muted when off, pressed through "Switch.OnClickSwitch()".
class SwitchView {
  public:
    static constexpr platform::Vec2 kSize{160, 84};

    // Builds the switch `name` under `parent`, placed at `pos` from `anchor`; returns its Switch
    // (off, no callback yet).
    static Switch& Build(platform::ViewObject& parent, const std::string& name, platform::Vec2 anchor,
                         platform::Vec2 pos);
};
