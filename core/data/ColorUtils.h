#pragma once
// The colour text kept in saved paint: "r,g,b" in invariant-culture numbers, alpha not written.
#include "engine/math/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace Utils::ColorUtils {

class ColorUtils {
public:
    // Each channel in the float general format with at most 7 significant digits ("1,0.5,0").
    static std::string ColorToString(Engine::Color color);
    // Three comma-separated numbers give an opaque colour; any other number of parts gives
    // opaque white. Saves come from outside, so a part that is not a number (or a missing
    // text) also gives white, with a warning, instead of failing the whole load.
    static Engine::Color StringToColor(std::optional<std::string_view> colorString);
};

} // namespace Utils::ColorUtils
