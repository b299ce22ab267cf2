#pragma once
// The waypoint computer driver of a rigid-body opponent car: every frame it turns toward its target
// point and decides throttle and brake; every physics step it pushes the body with drive, steering
// torque, side friction and brake forces while a ground ray finds the road. It also spins and steers
// the wheel meshes and pitches the engine sounds. Held (no drive, brakes on) until start_Vehicle.
//
// A template must carry at least two engine sounds (engine, skid) and, when it has sensors, at least
// two of them; a car that does not is rejected at creation with an error and never drives.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/RandomSource.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "race/RaceTypes.h"
#include "race/ai/AiEngineVoice.h"

namespace Engine {
class Rigidbody;
}
class IAiRace;

namespace Dorvex {

class Sensors;

class AiCarContrtoller final : public Engine::Component {
public:
    AiCarContrtoller() = default;
    AiCarContrtoller(const AiCarContrtoller&) = default;

    Engine::Ref<Engine::Transform> groundCheck;
    Engine::Ref<Engine::Transform> fricAt;
    Engine::Ref<Engine::Transform> CenterOfMass;
    Engine::Ref<Engine::Rigidbody> rb;
    float accelerationForce = 200.0f;
    float turnTorque = 100.0f;
    float brakeForce = 150.0f;
    float frictionForce = 70.0f;
    float dragAmount = 4.0f;
    float TurnAngle = 30.0f;      // degrees
    float maxRayLength = 0.8f;    // metres
    float slerpTime = 0.2f;
    bool grounded = false;
    Engine::Ref<Engine::Transform> TargetTransform;
    std::vector<Engine::Ref<Engine::Transform>> TireMeshes;
    std::vector<Engine::Ref<Engine::Transform>> TurnTires;
    Engine::AnimationCurve frictionCurve, accelerationCurve;
    bool separateReverseCurve = false;
    Engine::AnimationCurve ReverseCurve, turnCurve, driftCurve, engineCurve;
    float speedValue = 0.0f, fricValue = 0.0f, turnValue = 0.0f;
    float curveVelocity = 0.0f;
    float brakeInput = 0.0f;
    Engine::Vector3 carVelocity;
    Engine::RaycastHit hit;
    std::vector<AiEngineVoice> engineSounds; // [0] engine, [1] skid, [2] optional second engine
    bool airDrag = false;
    float SkidEnable = 20.0f;     // m/s sideways
    float skidWidth = 0.12f;
    IAiRace* _raceManager = nullptr; // the scene's race, found at creation; does not own
    float TurnAI = 1.0f;
    float SpeedAI = 1.0f;
    float brakeAI = 0.0f;
    Engine::Vector3 targetPosition;
    float brakeAngle = 30.0f;
    Engine::Ref<Sensors> sensorScript;
    float desiredTurning = 0.0f;
    float VehicleGravity = -30.0f;
    Engine::Vector3 centerOfMass_ground;
    bool StopVehicle = false;

    // Seed of the difficulty draw (deterministic per car; the spawner may set a different one per car).
    std::uint32_t statsSeed = 1;

    void start_Vehicle();
    void stop_Vehicle();
    void SetTargetPosition(Engine::Vector3 TargetPos) { targetPosition = TargetPos; }
    // Applies the difficulty table for `level`; None logs "Break" and keeps the values; a value outside
    // the enumeration throws ArgumentOutOfRangeException.
    void GetVehicleStats(AIDifficultyLevel level);
    void GetVehicleStats();
    // False when the template was rejected at creation (see the class comment).
    bool IsValid() const { return valid_; }

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void PhysicsStep() override;

public:
    // Also used by ReverseWhenStuck while the driver is off.
    void UpdateWheelVisuals();

private:
    float TurnCurveAt(float angle) const;
    void ApplyGroundForces(float dt);
    void UpdateAudio();
    bool valid_ = true;
    bool comIsGround_ = false;
    Engine::RandomSource random_;
};

} // namespace Dorvex
