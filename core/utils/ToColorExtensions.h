#pragma once
// Wraps text in rich-text colour tags: "<color=#RRGGBB>text</color>".
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
struct Color;
}

namespace HelvarExtensions {

class ToColorExtensions {
public:
    using NullableText = std::optional<std::string_view>;

    // Every '#' of `hexColor` is dropped, so "#FF0000" and "FF0000" give the same tag; a null value
    // gives an empty body.
    static std::string ToHexColor(NullableText value, std::string_view hexColor);
    static std::string ToColor(NullableText value, const Engine::Color& color);
    static std::string ToColor(bool value);
    static std::string Red(NullableText value) { return ToHexColor(value, "FF0000"); }
    static std::string Green(NullableText value) { return ToHexColor(value, "00FF00"); }
    static std::string Blue(NullableText value) { return ToHexColor(value, "0000FF"); }
    static std::string Black(NullableText value) { return ToHexColor(value, "000000"); }
    static std::string Clear(NullableText value);
    static std::string Cyan(NullableText value) { return ToHexColor(value, "00FFFF"); }
    static std::string Gray(NullableText value) { return ToHexColor(value, "808080"); }
    static std::string Grey(NullableText value) { return ToHexColor(value, "808080"); }
    static std::string Magenta(NullableText value) { return ToHexColor(value, "FF00FF"); }
    static std::string White(NullableText value) { return ToHexColor(value, "FFFFFF"); }
    static std::string Yellow(NullableText value);
    // Its colour is an over-bright yellow whose red clamps, so the tag equals Yellow's.
    static std::string Orange(NullableText value);
};

} // namespace HelvarExtensions
