#pragma once
// The project's 32 layers with their names, and a mask of layers (bit n set for layer n).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
    std::int32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::int32_t mask) : value(mask) {}
    constexpr operator std::int32_t() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(value) >> layer) & 1u;
    }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Unknown names add nothing.
    static std::int32_t GetMask(std::initializer_list<std::string_view> names);

    // Project settings: layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"
    // are built in; the game names the others. Out-of-range indexes are ignored.
    static void SetLayerName(int layer, std::string name);
    static void ResetLayerNames();
};

// The name lookups under the name game code also uses for them.
struct Layers {
    static int NameToLayer(std::string_view name) { return LayerMask::NameToLayer(name); }
    static std::string LayerToName(int layer) { return LayerMask::LayerToName(layer); }
};

} // namespace Engine
