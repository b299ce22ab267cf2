/*
 * Fixes the part type to Trunk and gives the inherited BodyPartStand operations part-specific
 * names.
 */
#pragma once
// The Trunk stand of a car (see BodyPartStand).
#include "garage/BodyPartStand.h"

namespace Client {

class TrunkStand final : public BodyPartStand {
public:
    TrunkStand() : BodyPartStand(BodyPartsType::Trunk) {}
    TrunkStand(const TrunkStand&) = default;

    // Callers get the stand's own shared pointer, not a copy, and can therefore swap the material
    // it holds.
    std::shared_ptr<Engine::Material>& TrunkMaterial() { return _material; }
    void CreateTrunkForCurrentCar() { CreateForCurrentCar(); }
    void SelectTrunk() { Select(); }
    void SelectTrunkByIndex(int index) { SelectByIndex(index); }
    void SelectTrunkByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentTrunk() { ReturnToCurrent(); }
};

} // namespace Client
