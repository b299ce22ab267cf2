/*
 * Fixes the part type to Spoiler and gives the inherited BodyPartStand operations part-specific
 * names.
 */
#pragma once
// The Spoiler stand of a car (see BodyPartStand).
#include "garage/BodyPartStand.h"

namespace Client {

class SpoilerStand final : public BodyPartStand {
public:
    SpoilerStand() : BodyPartStand(BodyPartsType::Spoiler) {}
    SpoilerStand(const SpoilerStand&) = default;

    // A reference to the stand's own shared pointer: an assignment by the caller changes which
    // material the stand holds.
    std::shared_ptr<Engine::Material>& SpoilerMaterial() { return _material; }
    void CreateSpoilerForCurrentCar() { CreateForCurrentCar(); }
    void SelectSpoiler() { Select(); }
    void SelectSpoilerByIndex(int index) { SelectByIndex(index); }
    void SelectSpoilerByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentSpoiler() { ReturnToCurrent(); }
};

} // namespace Client
