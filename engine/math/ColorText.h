#pragma once
// Colours as HTML text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name.
#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace Engine {

class ColorText {
public:
    // On failure `color` is set to transparent black and false is returned.
    static bool TryParseHtml(std::string_view htmlString, Color& color);
    // Upper-case hex without '#': "FF8000".
    static std::string ToHtmlStringRGB(Color color);
    // "FF8000FF"
    static std::string ToHtmlStringRGBA(Color color);
};

} // namespace Engine
