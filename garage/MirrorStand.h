/*
 * Fixes BodyPartStand to the Mirror type and forwards mirror-named calls to it, adding no state.
 * Assigning through MirrorMaterial swaps the stand's material itself, and later paint calls reach
 * the new one.
 */
#pragma once
// The Mirror stand of a car (see BodyPartStand).
#include "garage/BodyPartStand.h"

namespace Client {

class MirrorStand final : public BodyPartStand {
public:
    MirrorStand() : BodyPartStand(BodyPartsType::Mirror) {}
    MirrorStand(const MirrorStand&) = default;

    std::shared_ptr<Engine::Material>& MirrorMaterial() { return _material; }
    void CreateMirrorForCurrentCar() { CreateForCurrentCar(); }
    void SelectMirror() { Select(); }
    void SelectMirrorByIndex(int index) { SelectByIndex(index); }
    void SelectMirrorByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentMirror() { ReturnToCurrent(); }
};

} // namespace Client
