#include "core/utils/ColorExtensions.h"

#include "engine/math/ColorText.h"

namespace HelvarExtensions {

std::string ColorExtensions::RgbHex(Engine::Color color) { return Engine::ColorText::ToHtmlStringRGB(color); }
std::string ColorExtensions::RgbaHex(Engine::Color color) { return Engine::ColorText::ToHtmlStringRGBA(color); }
std::string ColorExtensions::ToHtmlStringRGBA(Engine::Color color) { return "#" + RgbaHex(color); }
std::string ColorExtensions::ToHtmlStringRGB(Engine::Color color) { return "#" + RgbHex(color); }

Engine::Color ColorExtensions::ToHtmlStringRGB(std::string_view hex) {
    Engine::Color color;
    if (Engine::ColorText::TryParseHtml(hex, color)) return color;
    return Engine::Color::white;
}

} // namespace HelvarExtensions
