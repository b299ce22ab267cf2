#pragma once
// Speed and gear readout of a computer car, for display only.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Dorvex {

class GetReference : public Engine::Component {
public:
    struct GearShifts {
        int GearShiftNumber = 0;
        float ShiftAt = 0.0f; // hundreds of m/s
    };

    GetReference() = default;
    GetReference(const GetReference&) = default;

    Engine::Ref<Engine::Rigidbody> rb;
    float CurrentSpeedMps = 0.0f;
    float CurrentSpeedKmph = 0.0f;
    int currentGear = 0;
    std::vector<GearShifts> gearShifts;

    // The gear for `speed` (m/s) by the scan of the table.
    int GearFor(float speed) const;

protected:
    void Start() override;
    void PhysicsStep() override;
    void Update() override { CurrentSpeedKmph = CurrentSpeedMps * 3.6f; }
};

} // namespace Dorvex
