#pragma once
// Named colours for log tags: six hex digits, no '#'.
#include <string_view>

namespace HelvarExtensions {

struct HexColors {
    static constexpr std::string_view Shamrock = "45CEA2";
    static constexpr std::string_view DarkSlateGray = "236C45";
    static constexpr std::string_view SandyBrown = "F4A460";
    static constexpr std::string_view LightSkyBlue = "87CEFA";
    static constexpr std::string_view CornflowerBlue = "6495ED";
};

} // namespace HelvarExtensions
