/*
 * Turns a target point into forces through two loops that share member fields. PhysicsStep
 * measures carVelocity and desiredTurning, finds the ground and passes speedValue, turnValue,
 * fricValue and brakeInput to ApplyGroundForces. Update reads those measurements and writes
 * TurnAI, SpeedAI and brakeAI for later physics steps, so each loop works with what the other left
 * last. OnCreate must accept the template before either loop runs, and Start leaves the car held
 * until start_Vehicle.
 */
#include "race/ai/AiCarContrtoller.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "race/AiRaceContext.h"
#include "race/ai/GravityCustom.h"
#include "race/ai/ReverseWhenStuck.h"
#include "race/ai/Sensors.h"

namespace Dorvex {

using Engine::Math;
using Engine::Vector3;

namespace {
// Range of one difficulty column; the upper bound is exclusive, as in the integer draw.
struct StatRange {
    int min, max;
};
struct StatRow {
    StatRange acceleration, turn, brake, friction;
};
// The draw excludes the upper bound, so {240, 270} yields 240 to 269. Neighbouring rows overlap:
// an easy car that draws 269 out-accelerates a medium one that draws 260.
constexpr StatRow kEasy{{240, 270}, {650, 850}, {500, 700}, {3900, 4200}};
constexpr StatRow kMedium{{260, 300}, {700, 1000}, {550, 850}, {4100, 4700}};
constexpr StatRow kHard{{280, 350}, {900, 1300}, {700, 1100}, {4300, 5000}};

// Vectors shorter than about 0.00001 have no usable direction and count as aligned (angle 0).
// Update relies on this when the car stands exactly on its target and the direction is zero.
float UnsignedAngle(Vector3 a, Vector3 b) {
    if (a.SqrMagnitude() < 1e-10f || b.SqrMagnitude() < 1e-10f) return 0.0f;
    return Vector3::Angle(a, b);
}
} // namespace

// The checks don't stop at the first failure, so one run logs every fault of the template. The
// random source is seeded here because Start may already draw from it.
void AiCarContrtoller::OnCreate() {
    _raceManager = FindAiRace(GetSceneObject().GetWorld());
    if (!rb) rb = GetComponent<Engine::Rigidbody>();
    grounded = false;
    random_ = Engine::RandomSource(statsSeed);

    // Reject a template that the frame steps would index past its end.
    const std::string name = GetSceneObject().Name();
    if (engineSounds.size() < 2) {
        Engine::Debug::LogError("[AiCarContrtoller] " + name + ": needs at least 2 engine sounds (engine, skid), has " +
                                    std::to_string(engineSounds.size()) + "; driver disabled",
                                this);
        valid_ = false;
    }
    if (Sensors* s = sensorScript.Get(); s && s->sensorArray.size() < 2) {
        Engine::Debug::LogError("[AiCarContrtoller] " + name + ": needs at least 2 sensors, has " +
                                    std::to_string(s->sensorArray.size()) + "; driver disabled",
                                this);
        valid_ = false;
    }
    if (!rb) {
        Engine::Debug::LogError("[AiCarContrtoller] " + name + ": no rigid body; driver disabled", this);
        valid_ = false;
    }
    // Returning here keeps a rejected car from reaching engineSounds[1] and the rigid body below.
    if (!valid_) {
        SetEnabled(false);
        return;
    }

    engineSounds[1].mute = true;
    if (Engine::Transform* com = CenterOfMass.Get()) rb->SetCenterOfMass(com->LocalPosition());
    // The divisor is 4 whatever the number of wheels, as the templates are authored for four.
    Vector3 sum;
    for (const auto& tire : TireMeshes) {
        Engine::Transform* t = tire.Get();
        Engine::Transform* parent = t ? t->Parent() : nullptr;
        Engine::Transform* grand = parent ? parent->Parent() : nullptr;
        // The grandparent of a tyre mesh is its suspension mount, whose local position is in car
        // space when the mount hangs directly under the car. Mounts at z 1.35, 1.35, -1.3 and -1.3
        // give 0.1 / 4 = 0.025. Height is dropped, so on the ground the mass centre sits at the
        // car's origin level.
        if (grand) sum += grand->LocalPosition();
    }
    centerOfMass_ground = Vector3(0.25f * sum.x, 0.0f, 0.25f * sum.z);
    // Copied once: a later change of the component's gravity does not reach the slope compensation
    // in ApplyGroundForces.
    if (GravityCustom* g = GetComponent<GravityCustom>()) VehicleGravity = g->gravity;
    else VehicleGravity = Engine::Physics::gravity().y;
}

void AiCarContrtoller::Start() {
    stop_Vehicle();
    if (!_raceManager) return;
    AIDifficultyLevel level = _raceManager->AiDifficultyLevel();
    int value = static_cast<int>(level);
    // Checked before the call because GetVehicleStats throws on a value outside the enumeration.
    if (value < 0 || value > 3) {
        // A broken race setting must not stop the scene: keep the template's values and say so.
        Engine::Debug::LogError("[AiCarContrtoller] " + GetSceneObject().Name() + ": unknown difficulty level " +
                                    std::to_string(value) + " (expected 0 to 3); keeping the template's values",
                                this);
        return;
    }
    GetVehicleStats(level);
}

void AiCarContrtoller::start_Vehicle() {
    StopVehicle = false;
    if (ReverseWhenStuck* r = GetComponent<ReverseWhenStuck>()) r->SetEnabled(true);
}

// The flag makes PhysicsStep zero drive and steering, brake with the full brakeForce and raise the
// drag on the ground.
void AiCarContrtoller::stop_Vehicle() {
    StopVehicle = true;
    if (ReverseWhenStuck* r = GetComponent<ReverseWhenStuck>()) r->SetEnabled(false);
}

void AiCarContrtoller::GetVehicleStats() {
    GetVehicleStats(_raceManager ? _raceManager->AiDifficultyLevel() : AIDifficultyLevel::None);
}

// The four draws come from one seeded sequence, so their order is part of the result: swapping two
// lines changes the stats for the same seed. A second call continues the sequence and gives new
// values, while None returns before drawing.
void AiCarContrtoller::GetVehicleStats(AIDifficultyLevel level) {
    const StatRow* row = nullptr;
    switch (level) {
    case AIDifficultyLevel::None: Engine::Debug::Log("Break", this); return;
    case AIDifficultyLevel::Easy: row = &kEasy; break;
    case AIDifficultyLevel::Medium: row = &kMedium; break;
    case AIDifficultyLevel::Hard: row = &kHard; break;
    }
    if (!row) throw Engine::ArgumentOutOfRangeException("aiDifficultyLevel");
    accelerationForce = static_cast<float>(random_.Range(row->acceleration.min, row->acceleration.max));
    turnTorque = static_cast<float>(random_.Range(row->turn.min, row->turn.max));
    brakeForce = static_cast<float>(random_.Range(row->brake.min, row->brake.max));
    frictionForce = static_cast<float>(random_.Range(row->friction.min, row->friction.max));
}

// The curve's input is a share of TurnAngle: 15 degrees of 30 reads it at 0.5. Larger angles go in
// above 1 without a clamp.
float AiCarContrtoller::TurnCurveAt(float angle) const {
    // A zero turn angle would divide by zero: any angle is then a full turn.
    float x = TurnAngle > 0.0f ? angle / TurnAngle : (angle > 0.0f ? 1.0f : 0.0f);
    return turnCurve.Evaluate(x);
}

void AiCarContrtoller::Update() {
    // Wheels and sound come before the target check, so they keep working on a car without a
    // target.
    UpdateWheelVisuals();
    UpdateAudio();
    Engine::Transform* target = TargetTransform.Get();
    if (!target) return;
    const Engine::Transform& t = GetTransform();
    targetPosition = target->Position();
    Vector3 to = targetPosition - t.Position();
    float distance = to.Magnitude();
    Vector3 u = distance < 0.00001f ? Vector3::zero : to / distance;
    Vector3 forward = t.Forward();
    float a = UnsignedAngle(u, forward);
    Sensors* sensors = sensorScript.Get();
    bool obstacle = sensors && sensors->obstacleInPath;
    // Braking needs more than 15 m/s forward as well as a sharp angle or an obstacle. With
    // brakeAngle 30, a target 40 degrees off gives -1 at 20 m/s and 0 at 10 m/s. PhysicsStep
    // negates the value, so -1 means full brake.
    brakeAI = ((a > brakeAngle || obstacle) && carVelocity.z > 15.0f) ? -1.0f : 0.0f;
    if (distance <= 1.0f) {
        TurnAI = 0.0f;
        return;
    }
    // With the target behind and no more than 5 metres away, SpeedAI keeps its last value.
    if (Vector3::Dot(u, forward) > 0.0f || distance > 5.0f) SpeedAI = 1.0f;
    // The curve supplies only the amount, from the angle the last physics step stored; the signed
    // angle supplies the side.
    float turn = TurnCurveAt(desiredTurning);
    TurnAI = Vector3::SignedAngle(forward, u, Vector3::up) > 0.0f ? turn : -turn;
}

// The order matters: local velocity first, then desiredTurning, which turnValue needs, then the
// ground ray, and the forces last because they read all of these.
void AiCarContrtoller::PhysicsStep() {
    Engine::Rigidbody* body = rb.Get();
    if (!body) return;
    const float dt = Engine::Time::fixedDeltaTime();
    const Engine::Transform& t = GetTransform();
    Vector3 velocity = body->Velocity();
    float speed = velocity.Magnitude();
    carVelocity = t.InverseTransformDirection(velocity);
    // The speed curves have their axis in hundreds of m/s, so 28 m/s is read at 0.28.
    curveVelocity = speed / 100.0f;

    Sensors* sensors = sensorScript.Get();
    bool obstacle = sensors && sensors->obstacleInPath;
    float s = 0.0f, b = 0.0f;
    if (!StopVehicle) {
        // When an obstacle is seen, the sensors' multiplier replaces TurnAI with the opposite
        // sign. The flag is true only with a sensors object present, so the pointer is valid
        // there.
        s = obstacle ? turnTorque * sensors->turnmultiplyer * dt * -1000.0f : turnTorque * TurnAI * dt * 1000.0f;
        // The force grows with the step length: 250 * 1 * 0.02 * 1000 = 5000 before the curve, and
        // half that at a step of 0.01.
        b = accelerationForce * SpeedAI * dt * 1000.0f;
    }
    float c = StopVehicle ? brakeForce : -(brakeAI * brakeForce);
    // Below 1 m/s the brake fades with speed, so it does not throw a nearly stopped car the other
    // way. With brakeForce 500 and a step of 0.02 it is 10000 from 1 m/s up and 5000 at 0.5 m/s.
    brakeInput = c * dt * 1000.0f * Math::Min(speed, 1.0f);
    float forwardCurveX = Math::Abs(carVelocity.z) / 100.0f;
    speedValue = b * accelerationCurve.Evaluate(forwardCurveX);
    if (separateReverseCurve && b < 0.0f && carVelocity.z < 0.0f) speedValue = b * ReverseCurve.Evaluate(forwardCurveX);
    fricValue = frictionForce * frictionCurve.Evaluate(speed / 100.0f);

    Vector3 forward = t.Forward();
    Vector3 flat = Vector3(forward.x, 0.0f, forward.z).Normalized();
    if (Engine::Transform* target = TargetTransform.Get()) {
        Vector3 to = target->Position() - t.Position();
        desiredTurning = UnsignedAngle(to.Normalized(), flat);
    }
    // TurnAI already contains the turn curve, so without an obstacle the curve counts twice: a
    // linear curve at half of TurnAngle gives 0.5 * 0.5 = 0.25 of the full torque.
    turnValue = s * TurnCurveAt(desiredTurning);

    // Ground ray, skipping the car's own colliders.
    grounded = false;
    if (Engine::Transform* gc = groundCheck.Get()) {
        Engine::RaycastHit nearest;
        if (Engine::Physics::Raycast(gc->Position(), -t.Up(), nearest, maxRayLength,
                                     Engine::Physics::DefaultRaycastLayers, Engine::TriggerQuery::Ignore)) {
            // The query for all hits runs only when the nearest one is the car itself, so the
            // usual case costs a single ray.
            if (nearest.rigidbody != body) {
                hit = nearest;
                grounded = true;
            } else {
                for (const Engine::RaycastHit& h : Engine::Physics::RaycastAll(
                         gc->Position(), -t.Up(), maxRayLength, Engine::Physics::DefaultRaycastLayers,
                         Engine::TriggerQuery::Ignore)) {
                    if (h.rigidbody == body) continue;
                    hit = h;
                    grounded = true;
                    break;
                }
            }
        }
    }
    if (grounded) {
        ApplyGroundForces(dt);
        body->SetAngularDrag(dragAmount * driftCurve.Evaluate(Math::Abs(carVelocity.x) / 70.0f));
        body->SetDrag(StopVehicle ? 5.0f : 0.1f);
        // The flag limits the change of mass centre to the step in which the car lands or takes
        // off.
        if (!comIsGround_) {
            body->SetCenterOfMass(centerOfMass_ground);
            comIsGround_ = true;
        }
    } else {
        // Also clears the holding drag of 5, which would otherwise slow a held car's fall.
        body->SetDrag(0.1f);
        if (comIsGround_) {
            if (Engine::Transform* com = CenterOfMass.Get()) body->SetCenterOfMass(com->LocalPosition());
            comIsGround_ = false;
        }
        // With airDrag set, the angular drag from the last grounded step stays in force.
        if (!airDrag) body->SetAngularDrag(0.1f);
    }
}

// Expects a grounded car, a live body and values computed earlier in the same physics step; it
// checks none of these itself.
void AiCarContrtoller::ApplyGroundForces(float dt) {
    Engine::Rigidbody* body = rb.Get();
    const Engine::Transform& t = GetTransform();
    Vector3 forward = t.Forward();
    Vector3 up = t.Up();
    Vector3 right = t.Right();
    Vector3 drivePoint = groundCheck ? groundCheck->Position() : t.Position();
    Vector3 frictionPoint = fricAt ? fricAt->Position() : t.Position();
    float mass = body->Mass();

    if (SpeedAI > 0.1f || SpeedAI < -0.1f) body->AddForceAtPosition(forward * speedValue, drivePoint);

    // Rolling backward flips the torque, as steering does on a real car. Within 0.1 m/s of
    // standstill there is none, so the car can't turn on the spot.
    if (carVelocity.z > 0.1f) body->AddTorque(up * turnValue);
    else if (carVelocity.z < -0.1f) body->AddTorque(-up * turnValue);

    Vector3 side = right * carVelocity.x;
    // The limit is the force that cancels the sideways speed in exactly one step. For 1000 kg, 0.2
    // m/s and a step of 0.02 it is 10000, while a fricValue of 4000 asks for 200000. Without the
    // cap the car would be thrown sideways, back and forth.
    float limit = mass * (side / dt).Magnitude();
    Vector3 friction = -side.Normalized() * fricValue * 50.0f;
    if (friction.Magnitude() > limit) friction = friction.Normalized() * limit;
    // This is the part of the car's weight that pulls along its sideways axis. Subtracting it
    // below keeps the car from sliding down a banked road; on level ground it is zero.
    Vector3 gravityShare = right.SqrMagnitude() < Math::Epsilon
                               ? Vector3::zero
                               : Vector3::Project(Vector3::up * (VehicleGravity * mass), right);
    body->AddForceAtPosition(friction - gravityShare, frictionPoint);

    if (carVelocity.z > 0.1f) body->AddForceAtPosition(-forward * brakeInput, drivePoint);
    else if (carVelocity.z < -0.1f) body->AddForceAtPosition(forward * brakeInput, drivePoint);
}

void AiCarContrtoller::UpdateWheelVisuals() {
    // Every tyre turns by the same step this frame.
    const Engine::Quaternion spin = Engine::Quaternion::AngleAxis(carVelocity.z / 3.0f, Vector3::right);
    for (const auto& tire : TireMeshes) {
        Engine::Transform* mesh = tire.Get();
        if (!mesh) continue;
        // About its own axle through its centre: a turn of its local rotation, with no walk to the root.
        mesh->SetLocalRotation(mesh->LocalRotation() * spin);
    }
    Sensors* sensors = sensorScript.Get();
    bool obstacle = sensors && sensors->obstacleInPath;
    float limited = Math::Min(desiredTurning, TurnAngle);
    // Uses the same signs as the steering torque in PhysicsStep, so the wheels point the way the
    // car is pushed.
    float y = obstacle ? -(sensors->turnmultiplyer * limited) : TurnAI * limited;
    for (const auto& turn : TurnTires) {
        Engine::Transform* wheel = turn.Get();
        if (!wheel) continue;
        Vector3 e = wheel->LocalEulerAngles();
        Engine::Quaternion goal = Engine::Quaternion::Euler(e.x, y, e.z);
        // Each call covers the fraction slerpTime of the remaining turn, so the wheel eases toward
        // its goal.
        wheel->SetLocalRotation(Engine::Quaternion::Slerp(wheel->LocalRotation(), goal, slerpTime));
    }
}

void AiCarContrtoller::UpdateAudio() {
    if (engineSounds.size() < 2) return;
    // The skid sounds from 0.1 m/s below SkidEnable: above 0.1 for a setting of 0.2.
    engineSounds[1].mute = !(grounded && Math::Abs(carVelocity.x) > SkidEnable - 0.1f);
    engineSounds[1].pitch = 1.0f;
    engineSounds[0].pitch = 2.0f * engineCurve.Evaluate(curveVelocity);
    if (engineSounds.size() > 2) engineSounds[2].pitch = engineSounds[0].pitch;
}

} // namespace Dorvex
