/*
 * Defines a colour value type with its arithmetic, blending and named constants. Operations work
 * channel by channel, and the arithmetic operators and blends treat alpha like the others, with no
 * premultiplying. Nothing clamps the channels on construction or in arithmetic, so values outside
 * 0..1 pass through until a caller limits them.
 */
#pragma once
// A colour of four floats, usually 0..1 (HDR colours may exceed 1).
#include <string>

#include "engine/math/Math.h"
#include "engine/math/Vector4.h"

namespace Engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Gives all zeros, which is transparent and equal to clear, whereas the three-channel
    // constructor below gives an opaque colour.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Explicit in both directions, so a colour and a vector are not mixed up by accident.
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    // Only declared here, because Color is still incomplete inside its own body; the constexpr
    // definitions follow at the end.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // There is no range check: any index other than 0, 1 or 2 reaches alpha.
    float& operator[](int index) { return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a)); }
    float operator[](int index) const { return index == 0 ? r : (index == 1 ? g : (index == 2 ? b : a)); }

    // Weighted by how bright each channel looks. The weights add up to 1, so a grey keeps its
    // value; alpha is ignored.
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out. A result above 1 marks an HDR colour.
    float MaxColorComponent() const { return Math::Max(Math::Max(r, g), b); }
    std::string ToString() const;

    // Limits t to 0..1, so the result stays between a and b; LerpUnclamped continues past them,
    // with t = 2 from 0.2 to 0.5 giving 0.8.
    static Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Math::Clamp01(t)); }
    static Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Hue, saturation and value all in 0..1.
    static void RGBToHSV(Color rgb, float& h, float& s, float& v);
    // Opaque colour; with hdr false the channels are clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

constexpr Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
constexpr Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
constexpr Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Alpha is scaled too: halving an opaque colour also makes it half transparent.
constexpr Color operator*(Color a, float d) { return {a.r * d, a.g * d, a.b * d, a.a * d}; }
constexpr Color operator*(float d, Color a) { return a * d; }
constexpr Color operator/(Color a, float d) { return {a.r / d, a.g / d, a.b / d, a.a / d}; }
// Within the same tolerance as vectors.
constexpr bool operator==(Color a, Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    // The limit applies to the squared distance, so colours less than about 0.00001 apart are
    // equal. One 8-bit step, 1/255 or about 0.0039, is well outside it. Equality is not
    // transitive: a chain of tiny steps can join two colours that differ.
    return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}
constexpr bool operator!=(Color a, Color b) { return !(a == b); }

// Inline, so every source file including this header shares one definition.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// The engine's yellow is a warm, slightly orange one, not pure (1, 1, 0).
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
// Same value as gray, under the other spelling.
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace Engine
