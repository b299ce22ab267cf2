#pragma once
// One wheel of a VehicleController car, on the object of its physics wheel. Each physics step it
// reads the ground contact, puts the visible wheel model at the physics wheel's pose, adapts the tyre
// to the surface under it, lowers the grip while the wheel locks or spins, blends in the drift
// handling's sideways slip, drives the tyre squeal and lays tyre marks. The controller writes motor
// torque, brake torque and steer angle straight to the physics wheel through it.
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/physics/WheelTypes.h"

namespace Engine {
class Collider;
class WheelCollider;
} // namespace Engine

namespace Client {

class SurfaceManager;
class SurfaceTyremarks;
class VehicleController;
struct Surface;

class VehicleWheel : public Engine::Component {
public:
    // The squeal's audio state (volume, pitch, clip, playing); an audio source plays from it.
    VehicleWheel() = default;
    VehicleWheel(const VehicleWheel&) = default;

    Engine::Ref<Engine::WheelCollider> wheelCollider;
    Engine::Ref<Engine::Transform> wheelTransform;
    float tyreWidth = 0.25f;
    Engine::WheelHit wheelHit; // its collider pointer is only valid during the step it was read in
    bool grounded = false;     // the last read found ground
    Engine::Ref<SurfaceManager> surfaceManager;
    Engine::Ref<Engine::Collider> currentCollider;
    Engine::Ref<Engine::AudioSource> wheelSlipAudioSource; // the squeal, under the wheel on the "Tyre" group
    Engine::WheelFrictionCurve forwardFrictionCurve;
    Engine::WheelFrictionCurve sidewaysFrictionCurve;
    std::unordered_map<std::string, Engine::Ref<Engine::SceneObject>> particleSystemDictionary;
    // Shared marks of each surface; they belong to the surface manager.
    std::unordered_map<std::string, Engine::Ref<SurfaceTyremarks>> tyremarksDictionary;
    Engine::Vector2 currentSurfaceGripValues{1.5f, 1.5f}; // x sideways, y forward
    std::string currentSurfaceIndex = "NULL";
    float slipLimit = 0.3f;
    int lastIndex = -1;
    float defaultExtemumSlip = 0.0f;
    bool isRearAxle = false;
    Engine::Ref<VehicleController> vehicleController;
    // Slip particles emitted (diagnostics; the effect is told "Emit" by name).
    int particlesEmitted = 0;

    void SetupSuspension(float distance, float spring, float damper);
    void SetDefaultExtremumSlip(float value);
    void OverrideSidewaysExtremumSlip(float value);
    void OverrideSidewaysFriction(float stiffness);
    void OverrideForwardFriction(float stiffness);
    void SetMotorTorque(float torque);
    void SetSteerAngle(float degrees);
    void SetBrakeTorque(float torque);
    float SidewaysSlip() const { return wheelHit.sidewaysSlip; }
    float ForwardSlip() const { return wheelHit.forwardSlip; }
    // Looked up on the object on first use; null when the object has none.
    Engine::WheelCollider* WheelCollider();
    // Breaks the mark trail, so the next mark starts a new one (replay jumps).
    void ResetLastIndex() { lastIndex = -1; }
    // Makes `surface` the wheel's current one (grip, damping, squeal, slip limit).
    void ApplySurface(const Surface& surface);

protected:
    void OnCreate() override;
    void Start() override;
    void PhysicsStep() override;

private:
    void TractionLoss();
    void UpdateSurface();
};

} // namespace Client
