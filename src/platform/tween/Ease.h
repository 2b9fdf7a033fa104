#pragma once
#include <optional>
#include <string_view>

namespace platform {

// The standard Penner easing curves. The default ease of every tween is OutQuad.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Eases {
  public:
    static constexpr Ease Default = Ease::OutQuad;
    static constexpr float BackOvershoot = 1.70158f;
    // Eased position for t in 0..1 (0 maps to 0 and 1 to 1; back and elastic curves overshoot).
    static float Evaluate(Ease ease, float t);
    // "back-out", "out-back", "OutBack", "quintic in-out" ... ; nothing for an unknown name.
    static std::optional<Ease> FromName(std::string_view name);
};

} // namespace platform
