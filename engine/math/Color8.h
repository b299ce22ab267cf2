#pragma once
// A colour of four bytes (texture pixels, HTML colours).
#include <cstdint>

#include "engine/math/Color.h"

namespace Engine {

struct Color8 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color8() = default;
    constexpr Color8(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Each channel clamped to 0..1, scaled to 0..255 and rounded half to even.
    Color8(Color c)
        : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color8 Lerp(Color8 a, Color8 b, float t);

private:
    static std::uint8_t ToByte(float v) {
        if (!(v > 0.0f)) return 0; // NaN too: converting it to a byte would be undefined
        return static_cast<std::uint8_t>(Math::Round(Math::Min(v, 1.0f) * 255.0f));
    }
};

constexpr bool operator==(Color8 a, Color8 b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
constexpr bool operator!=(Color8 a, Color8 b) { return !(a == b); }

} // namespace Engine
