/*
 * Fixes the part type to SideSkirt and gives the inherited BodyPartStand operations part-specific
 * names.
 */
#pragma once
// The SideSkirt stand of a car (see BodyPartStand).
#include "garage/BodyPartStand.h"

namespace Client {

class SideSkirtStand final : public BodyPartStand {
public:
    SideSkirtStand() : BodyPartStand(BodyPartsType::SideSkirt) {}
    SideSkirtStand(const SideSkirtStand&) = default;

    // Returned by reference, so assigning to the result replaces the pointer held in the stand's
    // _material itself.
    std::shared_ptr<Engine::Material>& SideSkirtMaterial() { return _material; }
    void CreateSideSkirtForCurrentCar() { CreateForCurrentCar(); }
    void SelectSideSkirt() { Select(); }
    void SelectSideSkirtByIndex(int index) { SelectByIndex(index); }
    void SelectSideSkirtByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentSideSkirt() { ReturnToCurrent(); }
};

} // namespace Client
