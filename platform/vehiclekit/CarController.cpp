/*
 * Turns the input fields into steering angles, brake torque and motor torque on the wheel
 * colliders, once per physics step. PhysicsStep clamps the inputs, steps the nitrous, settles the
 * gear direction and sets steering and brakes; StepDrive then works out engine speed, motor torque
 * and gear shifts, and StepHelpers acts on the body itself. The order matters: torque multiplier
 * and direction have to be settled before the torque is computed. The heading of one step is kept
 * for the steering help of the next.
 */
#include "platform/vehiclekit/CarController.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "platform/vehiclekit/AddOns.h"
#include "platform/vehiclekit/AxleManager.h"
#include "platform/vehiclekit/CarEngine.h"
#include "platform/vehiclekit/Differential.h"
#include "platform/vehiclekit/Gearbox.h"
#include "platform/vehiclekit/KitSettings.h"
#include "platform/vehiclekit/KitWheel.h"
#include "platform/vehiclekit/Nitrous.h"
#include "platform/vehiclekit/Stability.h"

namespace Platform::VehicleKit {

using Engine::Math;
using Engine::Vector3;

namespace {
// At a step of 0.02 s this moves the engine speed by at most 120 rpm.
constexpr float kFreeRevRate = 6000.0f; // rpm per second while the engine is disconnected
constexpr float kRollingDrag = 20.0f;   // N·m per wheel with no pedal pressed
} // namespace

void CarController::OnCreate() { FindParts(); }

// Parts that are already set are kept, so a second call fills only the gaps. The rigidbody is
// looked for on the car's own object, the other parts also below it.
void CarController::FindParts() {
    if (!rigid) rigid = GetComponent<Engine::Rigidbody>();
    if (!engine) engine = GetComponentInChildren<CarEngine>(true);
    if (!gearbox) gearbox = GetComponentInChildren<Gearbox>(true);
    if (!differential) differential = GetComponentInChildren<Differential>(true);
    if (!stability) stability = GetComponentInChildren<Stability>(true);
    if (!axleManager) axleManager = GetComponentInChildren<AxleManager>(true);
    if (!addOns) addOns = GetComponentInChildren<AddOns>(true);
}

Nitrous* CarController::GetNitrous() const {
    AddOns* holder = addOns.Get();
    return holder ? holder->GetNitrous() : nullptr;
}

void CarController::StartEngine() {
    if (CarEngine* e = engine.Get()) e->StartEngine();
}

void CarController::KillEngine() {
    if (CarEngine* e = engine.Get()) e->KillEngine();
}

bool CarController::EngineRunning() const {
    CarEngine* e = engine.Get();
    return e && e->engineRunning;
}

float CarController::EngineRPM() const {
    CarEngine* e = engine.Get();
    return e ? e->engineRPM : 0.0f;
}

float CarController::MaxEngineRPM() const {
    CarEngine* e = engine.Get();
    return e ? e->maxRPM : 0.0f;
}

// Counts movement in any direction, sideways and falling included; 10 m/s gives 36 km/h.
float CarController::SpeedKmh() const {
    Engine::Rigidbody* rb = rigid.Get();
    return rb ? rb->Velocity().Magnitude() * 3.6f : 0.0f;
}

float CarController::ForwardSpeed() const {
    Engine::Rigidbody* rb = rigid.Get();
    return rb ? Vector3::Dot(rb->Velocity(), GetTransform().Forward()) : 0.0f;
}

// canControl matters to the player only; a computer driver is accepted even while it is false. The
// return after the switch covers a value outside the enum.
bool CarController::AcceptsInput() const {
    switch (controlMode) {
    case ControlMode::Player: return canControl;
    case ControlMode::AI: return true;
    case ControlMode::None: return false;
    }
    return false;
}

void CarController::PhysicsStep() {
    float dt = Engine::Time::fixedDeltaTime();
    bool accepts = AcceptsInput();
    // The input fields are public and can hold any number, so they are clamped here before
    // anything is computed from them. A refused driver gives zeros, which leads to the rolling
    // drag below.
    float throttle = accepts ? Math::Clamp01(throttleInput) : 0.0f;
    float brake = accepts ? Math::Clamp01(brakeInput) : 0.0f;
    float steer = accepts ? Math::Clamp(steerInput, -1.0f, 1.0f) : 0.0f;
    float handbrake = accepts ? Math::Clamp01(handbrakeInput) : 0.0f;

    // Nitrous first, so this step's torque already carries its multiplier.
    if (Nitrous* n = GetNitrous()) {
        bool wants = accepts && (nitroInput || (controlMode == ControlMode::Player && KitSettings::MobileNitroPressed()));
        // Stepped even when nitro is not wanted. The on-screen button counts for the player only,
        // so it cannot fire a computer driver's nitrous.
        n->Step(wants, engine.Get(), dt);
    }

    // Automatic reverse: braking at a standstill backs up, throttle at a standstill goes forward; in
    // reverse the pedals swap roles.
    float forward = ForwardSpeed();
    Gearbox* box = gearbox.Get();
    // Each change needs one pedal above 0.1 and nearly no speed against the new direction: at 5
    // m/s forward the brake only brakes, and below 0.5 m/s it selects reverse. The forward case
    // also wants the throttle below 0.1, so pressing both pedals does not engage reverse.
    if (box && box->automatic && autoReverse) {
        if (box->direction == GearDirection::Forward && brake > 0.1f && throttle < 0.1f && forward < 0.5f)
            box->SetDirection(GearDirection::Reverse);
        else if (box->direction == GearDirection::Reverse && throttle > 0.1f && forward > -0.5f)
            box->SetDirection(GearDirection::Forward);
    }
    float drive = throttle, stop = brake;
    // Read after the direction may have changed, so the swap holds from the same step on. In
    // reverse, brake 0.8 with throttle 0 becomes drive 0.8 and stop 0.
    if (box && box->direction == GearDirection::Reverse) std::swap(drive, stop);

    if (AxleManager* axles = axleManager.Get()) {
        for (Axle& axle : axles->axles) {
            // The smaller limit wins: with the defaults, 35 degrees of axle lock against 40 of the
            // controller gives 35.
            float lock = Math::Min(axle.maxSteerAngle, steerAngle);
            for (KitWheel* w : {axle.leftWheel.Get(), axle.rightWheel.Get()}) {
                if (!w) continue;
                w->ApplyFriction();
                Engine::WheelCollider* wc = w->GetWheelCollider();
                if (!wc) continue;
                wc->SetSteerAngle(axle.isSteering ? steer * lock : 0.0f);
                // Full pedal on an axle with bias 0.7 gives 2500 * 0.7 = 1750 N·m per wheel.
                float brakeTorque = stop * maxBrakeTorque * axle.brakeBias;
                // The slip limit applies to the pedal's share only. The handbrake is added
                // afterwards, so it can still lock its wheels.
                if (Stability* s = stability.Get()) brakeTorque = s->LimitBrake(brakeTorque, w->ForwardSlip());
                if (axle.hasHandbrake) brakeTorque += handbrake * handbrakeTorque;
                // Replaces the torque instead of adding to it, so tiny pedal values end up as the
                // same light drag.
                if (drive <= 0.01f && stop <= 0.01f && handbrake <= 0.01f) brakeTorque = kRollingDrag;
                wc->SetBrakeTorque(brakeTorque);
            }
        }
    }
    StepDrive(dt, drive, stop);
    StepHelpers(dt);
}

void CarController::StepDrive(float dt, float drive, float /*brake*/) {
    CarEngine* e = engine.Get();
    Gearbox* box = gearbox.Get();
    AxleManager* axles = axleManager.Get();
    // Without axles the engine and the gearbox are not stepped either.
    if (!axles) return;
    const int driven = axles->PoweredWheelCount();

    float ratio = box ? box->CurrentRatio() : 1.0f;
    float finalDrive = differential ? differential->finalDriveRatio : 1.0f;
    // Zero in neutral or during a shift, negative in reverse. First gear with the default final
    // drive gives 3.2 * 3.7 = 11.84.
    float total = ratio * finalDrive;

    // Sums over the powered wheels first, averages after the loop; with nothing driven both stay 0
    // and the divisions are skipped.
    float wheelRpm = 0.0f, radius = 0.0f;
    if (driven > 0) {
        for (const Axle& axle : axles->axles) {
            if (!axle.isPowered) continue;
            for (KitWheel* w : {axle.leftWheel.Get(), axle.rightWheel.Get()})
                if (w && w->GetWheelCollider()) {
                    wheelRpm += w->GetWheelCollider()->Rpm();
                    radius += w->GetWheelCollider()->Radius();
                }
        }
        wheelRpm /= static_cast<float>(driven);
        radius /= static_cast<float>(driven);
    }
    // What the road speed alone would turn the engine at in the selected gear.
    float roadWheelRpm = radius > 0.0f ? Math::Abs(ForwardSpeed()) / (2.0f * Math::PI * radius) * 60.0f : 0.0f;
    // Uses RatioOf because CurrentRatio drops to 0 during a shift. At 10 m/s on wheels of 0.35 m
    // radius the wheels turn at about 273 rpm, which in first gear makes about 3230 rpm.
    float roadRpm = roadWheelRpm * (box ? box->RatioOf(box->currentGear) : 1.0f) * finalDrive;

    float torque = 0.0f;
    if (e) {
        // Comes before OutputTorque, so the torque below uses this step's boost.
        e->StepTurbo(drive, dt);
        if (!e->engineRunning) {
            e->engineRPM = Math::MoveTowards(e->engineRPM, 0.0f, kFreeRevRate * dt);
        } else if (total == 0.0f || driven == 0) {
            // Disconnected (neutral, mid-shift, no ratio or nothing driven): the engine revs freely.
            float target = e->minRPM + drive * (e->maxRPM - e->minRPM) * 0.9f;
            // Full throttle aims at 800 + 6200 * 0.9 = 6380 rpm with the default limits, short of
            // the rev limit; no throttle aims at idle.
            e->engineRPM = Math::MoveTowards(e->engineRPM, target, kFreeRevRate * dt);
        } else {
            // The absolute value is needed because the ratio is negative in reverse. The lower
            // clamp keeps the engine at idle speed on a standing car, so it can pull away; at the
            // upper one OutputTorque returns 0. The speed has to be stored first, since
            // OutputTorque reads it.
            e->engineRPM = Math::Clamp(Math::Abs(wheelRpm * total), e->minRPM, e->maxRPM);
            torque = e->OutputTorque(drive);
        }
        // The ratio was read above, so a shift started here cuts the drive from the next step on.
        if (box) box->Step(roadRpm, dt);
    }
    if (SpeedKmh() >= maxSpeed) torque = 0.0f;

    // The sign of the ratio carries through, so reverse yields negative torque. For 400 N·m in
    // first gear on two wheels: 400 * 11.84 * 0.9 / 2 = about 2131 N·m each.
    float perWheel = driven > 0 ? torque * total * drivetrainEfficiency / static_cast<float>(driven) : 0.0f;
    for (const Axle& axle : axles->axles) {
        for (KitWheel* w : {axle.leftWheel.Get(), axle.rightWheel.Get()}) {
            if (!w || !w->GetWheelCollider()) continue;
            // Unpowered wheels are written too, with a base torque of 0, so a change of isPowered
            // takes effect at the next step.
            float t = axle.isPowered ? perWheel : 0.0f;
            if (Stability* s = stability.Get()) t = s->LimitDrive(t, w->ForwardSlip());
            w->GetWheelCollider()->SetMotorTorque(t);
        }
    }
}

void CarController::StepHelpers(float dt) {
    Engine::Rigidbody* rb = rigid.Get();
    AxleManager* axles = axleManager.Get();
    if (!rb || !axles) return;
    const Engine::Transform& t = GetTransform();
    Vector3 up = t.Up();

    // Anti-roll: push the more compressed side down less and lift the other.
    bool allGrounded = true;
    for (const Axle& axle : axles->axles) {
        KitWheel* l = axle.leftWheel.Get();
        KitWheel* r = axle.rightWheel.Get();
        // An empty wheel slot does not count against ground contact, but a wheel without a
        // collider does.
        for (KitWheel* w : {l, r})
            if (w && (!w->GetWheelCollider() || !w->GetWheelCollider()->IsGrounded())) allGrounded = false;
        // The bar compares two sides, so it needs both wheels. Each side gets its force only while
        // it touches the ground.
        if (!l || !r || axle.antiRollForce == 0.0f) continue;
        float diff = l->Compression() - r->Compression();
        float force = diff * axle.antiRollForce;
        if (l->GetWheelCollider()->IsGrounded())
            rb->AddForceAtPosition(up * -force, l->GetWheelCollider()->GetTransform().Position());
        if (r->GetWheelCollider()->IsGrounded())
            rb->AddForceAtPosition(up * force, r->GetWheelCollider()->GetTransform().Position());
    }

    Stability* s = stability.Get();
    float yaw = t.EulerAngles().y;
    // There is no earlier heading on the first step, and a car with a wheel in the air gets no
    // help.
    if (s && allGrounded && haveYaw_) {
        if (s->steeringHelper) {
            // DeltaAngle takes the short way round, so 359 to 2 degrees counts as 3, not -357.
            float delta = Math::DeltaAngle(lastYaw_, yaw);
            // A turn of 10 degrees or more in one step, such as from repositioning the car, must
            // not swing the velocity.
            if (Math::Abs(delta) < 10.0f) {
                // Turns the direction of travel after the body without changing the speed: a 4
                // degree turn at strength 0.5 rotates the velocity by 2 degrees.
                Engine::Quaternion turn = Engine::Quaternion::AngleAxis(delta * Math::Clamp01(s->steerHelperStrength), Vector3::up);
                rb->SetVelocity(turn * rb->Velocity());
            }
        }
        if (s->tractionHelper) {
            Vector3 av = rb->AngularVelocity();
            // Strength 0.5 at a 0.02 s step removes 5% of the yaw rate. The clamp stops a long
            // step from reversing the spin.
            float damp = Math::Clamp01(s->tractionHelperStrength * dt * 5.0f);
            av.y -= av.y * damp;
            rb->SetAngularVelocity(av);
        }
    }
    // Stored even when no help was given, so after a landing the difference covers one step and
    // not the whole jump.
    lastYaw_ = yaw;
    haveYaw_ = true;
}

CarEngine* CarController::GetEngine() const { return engine.Get(); }
Gearbox* CarController::GetGearbox() const { return gearbox.Get(); }
Differential* CarController::GetDifferential() const { return differential.Get(); }
Stability* CarController::GetStability() const { return stability.Get(); }
AxleManager* CarController::GetAxleManager() const { return axleManager.Get(); }
Engine::Rigidbody* CarController::GetRigidbody() const { return rigid.Get(); }

} // namespace Platform::VehicleKit
