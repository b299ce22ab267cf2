/*
 * Formats colours, converts between RGB and HSV, and blends 8-bit colours. Hue runs once round the
 * colour circle over 0..1 and is handled as six sectors, which both conversions use in the same
 * order.
 */
#include "engine/math/Color.h"

#include <cstdio>

#include "engine/math/Color8.h"

namespace Engine {

std::string Color::ToString() const {
    char buffer[96];
    // The output is bounded by the buffer, so very large channel values are cut short instead of
    // overrunning it.
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(r),
                  static_cast<double>(g), static_cast<double>(b), static_cast<double>(a));
    return buffer;
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
    const float max = Math::Max(rgb.r, Math::Max(rgb.g, rgb.b));
    const float min = Math::Min(rgb.r, Math::Min(rgb.g, rgb.b));
    const float delta = max - min;
    v = max;
    // Greys and black have no hue, and going on would divide by zero.
    if (max <= 0.0f || delta <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / max;
    float hue;
    // The largest channel picks the base of the hue, 0, 2 or 4, and the other two shift it by up
    // to 1 either way. For (1, 0, 0.5) this gives -0.5, then -0.083 after the division, and
    // finally about 0.917.
    if (rgb.r >= max) {
        hue = (rgb.g - rgb.b) / delta;
    } else if (rgb.g >= max) {
        hue = 2.0f + (rgb.b - rgb.r) / delta;
    } else {
        hue = 4.0f + (rgb.r - rgb.g) / delta;
    }
    hue /= 6.0f;
    if (hue < 0.0f) hue += 1.0f;
    h = hue;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result{v, v, v, 1.0f};
    if (s > 0.0f) {
        const float scaled = Math::Repeat(h, 1.0f) * 6.0f;
        // Capped at 5 so that a scaled hue rounded up to 6 stays in the last sector.
        const int sector = Math::Min(Math::FloorToInt(scaled), 5);
        const float f = scaled - static_cast<float>(sector);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        // In each sector one channel is at v, one at p, and the third moves between them. A scaled
        // hue of 3 with s = v = 1 gives p = 0 and q = 1, so the result is (0, 1, 1).
        switch (sector) {
            case 0: result = {v, t, p}; break;
            case 1: result = {q, v, p}; break;
            case 2: result = {p, v, t}; break;
            case 3: result = {p, q, v}; break;
            case 4: result = {t, p, v}; break;
            default: result = {v, p, q}; break;
        }
    }
    if (!hdr) {
        result.r = Math::Clamp01(result.r);
        result.g = Math::Clamp01(result.g);
        result.b = Math::Clamp01(result.b);
    }
    return result;
}

Color8 Color8::Lerp(Color8 a, Color8 b, float t) {
    // Keeps each mix between its two bytes, so the cast back cannot overflow. The cast drops the
    // fraction: halfway from 0 to 255 is 127.
    t = Math::Clamp01(t);
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t);
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

} // namespace Engine
