/*
 * Builds rich-text colour tags; each colour method ends in ToHexColor, which alone writes the
 * markup, so a change to the tag format belongs there.
 */
#include "core/utils/ToColorExtensions.h"

#include "core/utils/ColorExtensions.h"
#include "engine/math/Color.h"

namespace HelvarExtensions {

std::string ToColorExtensions::ToHexColor(NullableText value, std::string_view hexColor) {
    std::string out = "<color=#";
    for (char c : hexColor)
        if (c != '#') out.push_back(c);
    out += ">";
    // A null value skips only the body; both tags are still written.
    if (value) out += *value;
    out += "</color>";
    return out;
}

std::string ToColorExtensions::ToColor(NullableText value, const Engine::Color& color) {
    return ToHexColor(value, ColorExtensions::RgbHex(color));
}

std::string ToColorExtensions::ToColor(bool value) {
    return value ? ToHexColor("True", "00FF00") : ToHexColor("False", "FF0000");
}

std::string ToColorExtensions::Clear(NullableText value) { return ToColor(value, Engine::Color::clear); }
std::string ToColorExtensions::Yellow(NullableText value) { return ToColor(value, Engine::Color::yellow); }
std::string ToColorExtensions::Orange(NullableText value) {
    // Green is 235 / 255 and blue 4 / 255, the EB and 04 of the tag.
    return ToColor(value, Engine::Color{2.0f, 0.92156863f, 0.015686275f, 2.0f});
}

} // namespace HelvarExtensions
