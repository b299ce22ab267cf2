/*
 * Translates a wheel's kit curves into collider curves and reads the suspension, slip and pose
 * back from the collider. The methods go through the wheelCollider reference and fall back to zero
 * or do nothing without one.
 */
#include "platform/vehiclekit/KitWheel.h"

#include "engine/math/Math.h"
#include "engine/physics/WheelCollider.h"

namespace Platform::VehicleKit {

namespace {
// With the default curve and the forward scale 0.2, slips 2 and 4 become 0.4 and 0.8, and grips 2
// and 3 become 1 and 1.5. An all-zero curve still gets slips of 0.001 and 0.00101, so the extremum
// must be settled first.
Engine::WheelFrictionCurve Convert(const KitFrictionCurve& c, float slipScale) {
    Engine::WheelFrictionCurve out;
    out.extremumSlip = Engine::Math::Max(0.001f, c.extremumSlip * slipScale);
    out.extremumValue = c.extremumValue * KitWheel::GripScale;
    // The collider's curve needs the asymptote beyond the extremum.
    out.asymptoteSlip = Engine::Math::Max(out.extremumSlip * 1.01f, c.asymptoteSlip * slipScale);
    out.asymptoteValue = c.asymptoteValue * KitWheel::GripScale;
    out.stiffness = 1.0f;
    return out;
}
} // namespace

Engine::WheelFrictionCurve KitWheel::ToColliderForward(const KitFrictionCurve& curve) {
    return Convert(curve, ForwardSlipScale);
}

Engine::WheelFrictionCurve KitWheel::ToColliderSideways(const KitFrictionCurve& curve) {
    return Convert(curve, SidewaysSlipScale);
}

Engine::WheelCollider* KitWheel::GetWheelCollider() const { return wheelCollider.Get(); }

// A collider assigned before creation is kept.
void KitWheel::OnCreate() {
    if (!wheelCollider) wheelCollider = GetComponentInChildren<Engine::WheelCollider>(true);
}

void KitWheel::ApplyFriction() {
    Engine::WheelCollider* wc = wheelCollider.Get();
    if (!wc) return;
    wc->SetForwardFriction(ToColliderForward(forwardFriction));
    wc->SetSidewaysFriction(ToColliderSideways(sidewaysFriction));
}

float KitWheel::Compression() const {
    Engine::WheelCollider* wc = wheelCollider.Get();
    if (!wc || !wc->IsGrounded() || wc->SuspensionDistance() <= 0.0f) return 0.0f;
    Engine::Vector3 pos;
    Engine::Quaternion rot;
    wc->GetWorldPose(pos, rot);
    const Engine::Transform& t = wc->GetTransform();
    Engine::Vector3 mount = t.TransformPoint(wc->Center());
    // Only the offset along the mount's up axis counts. Hanging 0.05 below the mount with a
    // suspension distance of 0.2 gives 1 - 0.25 = 0.75.
    float hang = Engine::Vector3::Dot(mount - pos, t.Up());
    return Engine::Math::Clamp01(1.0f - hang / wc->SuspensionDistance());
}

// The slip is in the collider's units, not the kit's; a wheel without ground contact reports 0.
float KitWheel::ForwardSlip() const {
    Engine::WheelCollider* wc = wheelCollider.Get();
    Engine::WheelHit hit;
    if (!wc || !wc->GetGroundHit(hit)) return 0.0f;
    return hit.forwardSlip;
}

void KitWheel::Update() {
    Engine::WheelCollider* wc = wheelCollider.Get();
    Engine::Transform* model = wheelModel.Get();
    if (!wc || !model) return;
    Engine::Vector3 pos;
    Engine::Quaternion rot;
    wc->GetWorldPose(pos, rot);
    model->SetPositionAndRotation(pos, rot);
}

} // namespace Platform::VehicleKit
