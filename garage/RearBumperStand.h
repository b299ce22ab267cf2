#pragma once
// The rear-bumper stand: besides showing the bumper, it supplies the exhaust points of the bumper
// it shows and announces every bumper change through the car stand.
#include <vector>

#include "garage/BodyPartStand.h"

namespace Client {

class RearBumperStand final : public BodyPartStand {
public:
    RearBumperStand() : BodyPartStand(BodyPartsType::RearBumper) {}
    RearBumperStand(const RearBumperStand&) = default;

    std::shared_ptr<Engine::Material>& RearBumperMaterial() { return _material; }
    void CreateRearBumperForCurrentCar() { CreateForCurrentCar(); }
    void SelectRearBumper() { Select(); }
    void SelectRearBumperByIndex(int index) { SelectByIndex(index); }
    void SelectRearBumperByType(int styleId) { SelectByType(styleId); }
    void ReturnToCurrentRearBumper() { ReturnToCurrent(); }

    // The exhaust points of the shown bumper (empty without one). Views for this frame only.
    std::vector<Engine::Transform*> GetExhaustPoint() const;

protected:
    void OnVariantAppended() override { Announce(); }
    void OnVariantShown() override { Announce(); }

private:
    void Announce();
};

} // namespace Client
