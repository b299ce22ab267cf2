/*
 * Fixes BodyPartStand to the Hood type and forwards hood-named calls to it. HoodMaterial returns
 * the stand's own pointer by reference, so assigning through it replaces the material that
 * PlayerBehaviour paints.
 */
#pragma once
// The Hood stand of a car (see BodyPartStand).
#include "garage/BodyPartStand.h"

namespace Client {

class HoodsStand final : public BodyPartStand {
public:
    HoodsStand() : BodyPartStand(BodyPartsType::Hood) {}
    HoodsStand(const HoodsStand&) = default;

    std::shared_ptr<Engine::Material>& HoodMaterial() { return _material; }
    void CreateHoodForCurrentCar() { CreateForCurrentCar(); }
    void SelectHood() { Select(); }
    void SelectHoodByIndex(int index) { SelectByIndex(index); }
    void SelectHoodByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentHood() { ReturnToCurrent(); }
};

} // namespace Client
