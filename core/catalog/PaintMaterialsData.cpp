/*
 * Converts paint materials to and from their names and finds a material's settings, the first
 * match winning.
 */
#include "core/catalog/PaintMaterialsData.h"

#include <array>

namespace {
// Order must follow the MaterialType values, since both conversions use the position as the value.
constexpr std::array<const char*, 7> kNames{"Gloss", "Metallic", "Mate", "Caramel", "Chrome", "Pearl", "Carbon"};
}

std::string MaterialTypeName(MaterialType type) {
    const int i = static_cast<int>(type);
    // A value outside the table becomes its decimal number.
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::to_string(i);
}

std::optional<MaterialType> ParseMaterialType(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<MaterialType>(i);
    return std::nullopt;
}

const MaterialSettings* PaintMaterialsData::Find(MaterialType type) const {
    for (const auto& m : Materials)
        if (m.Type == type) return &m;
    return nullptr;
}
