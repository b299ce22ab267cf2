#pragma once
// One wheel of a kit car: the engine's wheel collider that does the physics, the mesh that shows it,
// and the wheel's tyre curves in the kit's own units, which the car controller hands to the collider
// every physics step so that a tuned curve takes effect at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class WheelCollider;
struct WheelFrictionCurve;
} // namespace Engine

namespace Platform::VehicleKit {

// Tyre grip in the kit's units: slips are ten times (sideways) or five times (forward) the
// collider's slip, grips twice its grip coefficient. Authored car data and the tuning formulas use
// these numbers.
struct KitFrictionCurve {
    float extremumSlip = 2.0f;
    float extremumValue = 2.0f;
    float asymptoteSlip = 4.0f;
    float asymptoteValue = 3.0f;
};

class KitWheel : public Engine::Component {
public:
    static constexpr float ForwardSlipScale = 0.2f;
    static constexpr float SidewaysSlipScale = 0.1f;
    static constexpr float GripScale = 0.5f;

    KitWheel() = default;
    KitWheel(const KitWheel&) = default;

    Engine::Ref<Engine::WheelCollider> wheelCollider; // on this object or below; taken at creation
    Engine::Ref<Engine::Transform> wheelModel;        // optional mesh placed at the collider's pose
    KitFrictionCurve forwardFriction;
    KitFrictionCurve sidewaysFriction;

    Engine::WheelCollider* GetWheelCollider() const;
    // The collider curves for the kit curves.
    static Engine::WheelFrictionCurve ToColliderForward(const KitFrictionCurve& curve);
    static Engine::WheelFrictionCurve ToColliderSideways(const KitFrictionCurve& curve);
    void ApplyFriction();
    // Suspension compression, 0 fully extended .. 1 fully compressed; 0 in the air.
    float Compression() const;
    float ForwardSlip() const;

protected:
    void OnCreate() override;
    void Update() override;
};

} // namespace Platform::VehicleKit
