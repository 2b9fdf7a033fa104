#pragma once
#include <cstdint>

#include "platform/geometry/Color.h"

namespace platform {

// RGBA colour with 8-bit channels, as colours are often written down.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color ToColor() const { return Color::Rgba8(r, g, b, a); }
    constexpr bool operator==(const Color32&) const = default;
};

} // namespace platform
