#pragma once
// Channel edits and HTML text of colours.
#include <array>
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace HelvarExtensions {

class ColorExtensions {
public:
    static Engine::Color WithAlpha(Engine::Color color, float newAlpha) { return {color.r, color.g, color.b, newAlpha}; }
    static Engine::Color WithR(Engine::Color color, float r) { return {r, color.g, color.b, color.a}; }
    static Engine::Color WithG(Engine::Color color, float g) { return {color.r, g, color.b, color.a}; }
    static Engine::Color WithB(Engine::Color color, float b) { return {color.r, color.g, b, color.a}; }
    static std::array<float, 4> ToArray(Engine::Color color) { return {color.r, color.g, color.b, color.a}; }
    // "#RRGGBBAA"
    static std::string ToHtmlStringRGBA(Engine::Color color);
    // "#RRGGBB"
    static std::string ToHtmlStringRGB(Engine::Color color);
    // Parses HTML colour text; anything unparsable gives opaque white.
    static Engine::Color ToHtmlStringRGB(std::string_view hex);

    // Six or eight upper-case hex digits without '#'.
    static std::string RgbHex(Engine::Color color);
    static std::string RgbaHex(Engine::Color color);
};

} // namespace HelvarExtensions
