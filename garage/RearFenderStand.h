#pragma once
// A fender stand: when the saved variant has no template it shows nothing and stays inert.
#include "garage/BodyPartStand.h"

namespace Client {

class RearFenderStand final : public BodyPartStand {
public:
    RearFenderStand() : BodyPartStand(BodyPartsType::RearFender) {}
    RearFenderStand(const RearFenderStand&) = default;

    std::shared_ptr<Engine::Material>& RearFenderMaterial() { return _material; }
    void CreateRearFenderForCurrentCar() { CreateForCurrentCar(); }
    void SelectRearFender() { Select(); }
    void SelectRearFenderByIndex(int index) { SelectByIndex(index); }
    void SelectRearFenderByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentRearFender() { ReturnToCurrent(); }

protected:
    bool StopWhenSavedTemplateMissing() const override { return true; }
};

} // namespace Client
