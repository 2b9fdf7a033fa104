#pragma once
#include "menu/QuizLogo.h"
#include "platform/geometry/Vec2.h"
#include "platform/scene/ViewObject.h"

// The title logo of the menu: "QUIZ" in white over a pink badge of stars over "STAGE" in pink,
// on the dark menu background. The parts rest at anchored position (0, 0) and spread from there.
class LogoView {
  public:
    static constexpr platform::Vec2 kSize{900, 470};

    // Builds "logo" under `parent`, placed at `pos` from `anchor`; returns its QuizLogo (hidden).
    static QuizLogo& Build(platform::ViewObject& parent, platform::Vec2 anchor, platform::Vec2 pos);
};
