#pragma once
// A fender stand: when the saved variant has no template it shows nothing and stays inert.
#include "garage/BodyPartStand.h"

namespace Client {

class FrontFenderStand final : public BodyPartStand {
public:
    FrontFenderStand() : BodyPartStand(BodyPartsType::FrontFender) {}
    FrontFenderStand(const FrontFenderStand&) = default;

    std::shared_ptr<Engine::Material>& FrontFenderMaterial() { return _material; }
    void CreateFrontFenderForCurrentCar() { CreateForCurrentCar(); }
    void SelectFrontFender() { Select(); }
    void SelectFrontFenderByIndex(int index) { SelectByIndex(index); }
    void SelectFrontFenderByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentFrontFender() { ReturnToCurrent(); }

protected:
    bool StopWhenSavedTemplateMissing() const override { return true; }
};

} // namespace Client
