/*
 * Fixes the part type to RearLights and gives the inherited BodyPartStand operations part-specific
 * names.
 */
#pragma once
// The RearLights stand of a car (see BodyPartStand).
#include "garage/BodyPartStand.h"

namespace Client {

class RearLightsStand final : public BodyPartStand {
public:
    RearLightsStand() : BodyPartStand(BodyPartsType::RearLights) {}
    RearLightsStand(const RearLightsStand&) = default;

    void CreateRearLightsForCurrentCar() { CreateForCurrentCar(); }
    void SelectRearLights() { Select(); }
    void SelectRearLightsByIndex(int index) { SelectByIndex(index); }
    // This takes a style id while the call above takes an index; both are plain ints, so the
    // compiler accepts a mix-up.
    void SelectRearLightsByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentRearLights() { ReturnToCurrent(); }
};

} // namespace Client
