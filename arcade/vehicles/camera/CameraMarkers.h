#pragma once
// Small camera components: the layer masks a camera takes from the framework's layer table, and
// the marker of editor-only helper objects.
#include <vector>

#include "engine/core/Component.h"

namespace Arcade {

class CamInitParams : public Engine::Component {
public:
    // Indexes into the framework's layer table.
    std::vector<int> cullingMaskList, volumeMaskList;
    void Start() override;
    // The mask of the table entries listed; false without a layer table.
    static bool MaskOf(const std::vector<int>& entries, int& mask);
};

// Its object removes itself as soon as it exists.
class VehicleCamPresetTag : public Engine::Component {
public:
    void OnCreate() override;
};

} // namespace Arcade
