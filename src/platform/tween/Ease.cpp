#include "platform/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace platform {

namespace {
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float Eases::Evaluate(Ease e, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    constexpr float s = BackOvershoot;
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * std::numbers::pi_v<float> / 2);
    case Ease::OutSine:
        return std::sin(t * std::numbers::pi_v<float> / 2);
    case Ease::InOutSine:
        return -(std::cos(std::numbers::pi_v<float> * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart:
        return 1 - std::pow(1 - t, 4.f);
    case Ease::InOutQuart:
        return t < 0.5f ? 8 * std::pow(t, 4.f) : 1 - std::pow(-2 * t + 2, 4.f) / 2;
    case Ease::InQuint:
        return std::pow(t, 5.f);
    case Ease::OutQuint:
        return 1 - std::pow(1 - t, 5.f);
    case Ease::InOutQuint:
        return t < 0.5f ? 16 * std::pow(t, 5.f) : 1 - std::pow(-2 * t + 2, 5.f) / 2;
    case Ease::InExpo:
        return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo:
        return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
    case Ease::InBack:
        return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
        const float u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
        const float s2 = s * 1.525f;
        return t < 0.5f ? (std::pow(2 * t, 2.f) * ((s2 + 1) * 2 * t - s2)) / 2
                        : (std::pow(2 * t - 2, 2.f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
    }
    case Ease::InElastic: {
        constexpr float c4 = 2 * std::numbers::pi_v<float> / 3;
        return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    }
    case Ease::OutElastic: {
        constexpr float c4 = 2 * std::numbers::pi_v<float> / 3;
        return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    }
    case Ease::InOutElastic: {
        constexpr float c5 = 2 * std::numbers::pi_v<float> / 4.5f;
        return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                        : (std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}

std::optional<Ease> Eases::FromName(std::string_view name) {
    // Normalise: lower case, letters only; accept "back-out", "out-back", "OutBack", "quintic in-out".
    std::string n;
    for (char c : name)
        if (std::isalpha(static_cast<unsigned char>(c))) n += static_cast<char>(std::tolower(c));
    auto strip = [&](const char* prefix) {
        const std::string p = prefix;
        if (n.rfind(p, 0) == 0) {
            n = n.substr(p.size());
            return true;
        }
        if (n.size() > p.size() && n.compare(n.size() - p.size(), p.size(), p) == 0) {
            n = n.substr(0, n.size() - p.size());
            return true;
        }
        return false;
    };
    if (n.rfind("ease", 0) == 0) n = n.substr(4); // "Ease.OutBack", "easeOutBack"
    if (n == "linear") return Ease::Linear;
    int dir = -1; // 0 in, 1 out, 2 in-out
    if (strip("inout"))
        dir = 2;
    else if (strip("out"))
        dir = 1;
    else if (strip("in"))
        dir = 0;
    if (dir < 0) return std::nullopt;
    static const std::pair<const char*, Ease> families[] = {
        {"sine", Ease::InSine},       {"quad", Ease::InQuad},        {"cubic", Ease::InCubic},
        {"quart", Ease::InQuart},     {"quint", Ease::InQuint},      {"quintic", Ease::InQuint},
        {"expo", Ease::InExpo},       {"circ", Ease::InCirc},        {"back", Ease::InBack},
        {"elastic", Ease::InElastic}, {"bounce", Ease::InBounce},    {"quadratic", Ease::InQuad},
        {"quartic", Ease::InQuart},   {"exponential", Ease::InExpo}, {"circular", Ease::InCirc},
        {"sinusoidal", Ease::InSine},
    };
    for (const auto& [fam, first] : families)
        if (n == fam) return static_cast<Ease>(static_cast<int>(first) + dir);
    return std::nullopt;
}

} // namespace platform
