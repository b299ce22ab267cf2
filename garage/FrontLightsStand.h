/*
 * Sets the base stand's part type to front lights and gives its operations their own names. Each
 * call passes on unchanged, so a change in how selection works belongs in BodyPartStand.
 */
#pragma once
// The FrontLights stand of a car (see BodyPartStand).
#include "garage/BodyPartStand.h"

namespace Client {

class FrontLightsStand final : public BodyPartStand {
public:
    FrontLightsStand() : BodyPartStand(BodyPartsType::FrontLights) {}
    FrontLightsStand(const FrontLightsStand&) = default;

    void CreateFrontLightsForCurrentCar() { CreateForCurrentCar(); }
    void SelectFrontLights() { Select(); }
    void SelectFrontLightsByIndex(int index) { SelectByIndex(index); }
    void SelectFrontLightsByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentFrontLights() { ReturnToCurrent(); }
};

} // namespace Client
