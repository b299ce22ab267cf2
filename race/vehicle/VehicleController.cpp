/*
 * Simulates a car from its stored pedal and steer inputs. Start prepares the curves, gear speeds,
 * wheels and effect copies that later steps read. Each physics step then goes from wheel speed to
 * engine rpm, from rpm to wheel torque, and on to body forces and the wheels. The frame callbacks
 * finish pending shifts and decide when the automatic enters or leaves reverse; the autoReverse
 * flag they set exchanges the pedals for the physics step. Contacts go separately to the sound and
 * particle effects.
 */
#include "race/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "race/RaceManager.h"
#include "race/vehicle/SurfaceManager.h"
#include "race/vehicle/VehicleSound.h"
#include "race/vehicle/VehicleWheel.h"

namespace Client {

namespace {

constexpr float kPi = 3.14159265358979f;

// Nearest 1000, a remainder of 500 or more rounding up.
float RoundToNearest1000(float value) {
    const float r = std::fmod(value, 1000.0f);
    return r >= 500.0f ? value + 1000.0f - r : value - r;
}

// Slopes to the neighbouring keys (0 at the ends), so the Hermite segments are straight lines.
void MakeLinear(Engine::AnimationCurve& curve) {
    // Works on a copy and writes the keys back in one go. Keys (0, 0) and (1000, 50) get a slope
    // of 0.05 between them; two keys at the same time get 0 instead of a division by zero.
    std::vector<Engine::Keyframe> keys = curve.Keys();
    const std::size_t n = keys.size();
    auto slope = [&keys](std::size_t a, std::size_t b) {
        const float dt = keys[b].time - keys[a].time;
        return dt != 0.0f ? (keys[b].value - keys[a].value) / dt : 0.0f;
    };
    std::vector<Engine::Keyframe> out = keys;
    for (std::size_t k = 0; k < n; ++k) {
        out[k].inTangent = k > 0 ? slope(k - 1, k) : 0.0f;
        out[k].outTangent = k + 1 < n ? slope(k, k + 1) : 0.0f;
    }
    curve.SetKeys(std::move(out));
}

} // namespace

void VehicleController::RegisterMessages() {
    // The initializer of a local static runs once, so the constructor can call this for each car
    // without registering twice.
    static const bool registered = [] {
        Engine::MethodRegistry::Register("SwitchTransmissionType", &VehicleController::SwitchTransmissionType);
        Engine::MethodRegistry::Register("OnVehicleReset", &VehicleController::OnVehicleReset);
        return true;
    }();
    (void)registered;
}

VehicleController::VehicleController() { RegisterMessages(); }

// --- start -------------------------------------------------------------------------------------

void VehicleController::BuildTorqueCurves() {
    if (autoGenerateTorqueCurve) {
        const float top = RoundToNearest1000(maxEngineRPM);
        // One point per 1000 rpm from 0, plus one beyond the top. A maxEngineRPM of 8000 gives 10
        // points, the last at 9000 rpm with no torque, so the curve falls to zero past the limit.
        const int count = std::max(2, static_cast<int>(top / 1000.0f) + 2);
        torqueCurveValues.assign(static_cast<std::size_t>(count), Engine::Vector2());
        for (int j = 1; j < count; ++j) {
            const float rpm = static_cast<float>(j) * 1000.0f;
            float torque = 0.0f;
            if (j < count - 1) {
                // A peak at 0 rpm would divide by zero: such a curve is flat at the peak torque.
                const float u = maxTorqueRPM > 0.0f ? rpm / maxTorqueRPM - 1.0f : 0.0f;
                // A parabola around the peak, cut off at zero. With 200 N·m at 6000 rpm, 3000 rpm
                // gives u = -0.5 and 200 × 0.75 = 150 N·m.
                torque = std::max(0.0f, maxTorque * (1.0f - u * u));
            }
            torqueCurveValues[static_cast<std::size_t>(j)] = Engine::Vector2(rpm, torque);
        }
    }
    std::vector<Engine::Keyframe> torqueKeys, powerKeys;
    for (const Engine::Vector2& p : torqueCurveValues) {
        torqueKeys.emplace_back(p.x, p.y);
        // Horsepower from N·m and rpm: 0.74 converts to pound-feet, and 5252 is the usual divisor.
        // 200 N·m at 6000 rpm gives about 169.
        powerKeys.emplace_back(p.x, p.y * 0.74f * p.x / 5252.0f);
    }
    engineTorqueCurve = Engine::AnimationCurve(std::move(torqueKeys));
    enginePowerCurve = Engine::AnimationCurve(std::move(powerKeys));
    MakeLinear(engineTorqueCurve);
    MakeLinear(enginePowerCurve);
}

bool VehicleController::ValidateGearbox() {
    // Too few ratios cut the drive through gearboxUsable_. A car without driven wheels is just
    // logged here, as PhysicsStep tests poweredWheels itself.
    gearboxUsable_ = gearRatios.size() >= 3;
    if (!gearboxUsable_)
        Engine::Debug::LogError("VehicleController needs at least three gear ratios (reverse, neutral, first); "
                                "the engine is not connected to the wheels",
                                this);
    if (PoweredWheelCount() < 1)
        Engine::Debug::LogError("VehicleController has no driven wheel; the car cannot drive", this);
    return gearboxUsable_;
}

void VehicleController::Start() {
    rigid = GetComponent<Engine::Rigidbody>();
    vehicleSound = GetComponent<VehicleSound>();
    surfaceManager = GetSceneObject().GetWorld().FindInScene<SurfaceManager>();
    random_.InitState(randomSeed);
    if (!rigid) Engine::Debug::LogError("VehicleController found no Rigidbody on its object", this);

    // Passing the stored value through the message handler replaces an invalid one with Automatic.
    SwitchTransmissionType(static_cast<int>(transmissionType));
    BuildTorqueCurves();

    // Cached for WheelRPM and the torque split. If the drive flags change after the start, this
    // must be counted again.
    poweredWheels = PoweredWheelCount();
    currentGear = 2;
    ValidateGearbox();
    shiftDownRPM = CalculateShiftDownRPM();

    for (VehicleWheelData& entry : vehicleWheels) {
        VehicleWheel* wheel = entry.wheel.Get();
        if (!wheel) continue;
        wheel->SetupSuspension(suspensionDistance, suspensionSpring, suspensionDamper);
        wheel->isRearAxle = entry.axle == WheelAxle::Rear;
        wheel->SetDefaultExtremumSlip(entry.axle == WheelAxle::Rear ? normalHandlingSettings.rearExtremumSlip
                                                                    : normalHandlingSettings.frontExtremumSlip);
    }

    CalculateGearSpeeds();

    if (SurfaceManager* manager = surfaceManager.Get()) {
        Engine::World& world = GetSceneObject().GetWorld();
        // One copy of each effect is made under the car and reused for every contact. The surface
        // name is the key, so of two entries with the same name the later one is used.
        for (const SurfaceCollision& c : manager->collisions()) {
            Engine::SceneObject* effect = c.collisionParticle.Get();
            if (!effect) continue;
            Engine::SceneObject& copy = world.Instantiate(*effect, &GetTransform());
            copy.GetTransform().SetPositionAndRotation(GetTransform().Position(), Engine::Quaternion::identity);
            particleSystemDictionary[c.surfaceName] = &copy;
        }
    }

    // A drift race overrides the car's own handling mode; in other races the stored mode stands.
    if (RaceManager::instance && RaceManager::instance->raceType == RaceType::Drift) handlingMode = HandlingMode::Drift;
}

// --- readings ----------------------------------------------------------------------------------

float VehicleController::CurrentSpeed() const {
    // The full velocity counts, sideways and vertical parts included: 20 m/s reads as 72 km/h.
    const Engine::Rigidbody* body = rigid.Get();
    return body ? body->Velocity().Magnitude() * 3.6f : 0.0f;
}

float VehicleController::CurrentTorque() const {
    // internalThrottleInput is 0 or 1 once a physics step has run, so the reading drops to 0
    // during a shift or above the rev limit, whatever the pedal does.
    return engineTorqueCurve.Evaluate(engineRPM) * DriveThrottle() * internalThrottleInput;
}

float VehicleController::CurrentPower() const {
    return enginePowerCurve.Evaluate(engineRPM) * DriveThrottle() * internalThrottleInput;
}

float VehicleController::CurrentGearRatio() const {
    if (currentGear < 0 || static_cast<std::size_t>(currentGear) >= gearRatios.size()) return 0.0f;
    return gearRatios[static_cast<std::size_t>(currentGear)];
}

int VehicleController::PoweredWheelCount() const {
    int count = 0;
    // Counts the flags, not the wheels present: an entry with drive set but no wheel still takes
    // its share in the divisions by poweredWheels.
    for (const VehicleWheelData& entry : vehicleWheels)
        if (entry.drive) ++count;
    return count;
}

float VehicleController::GetDriveWheelRadius() const {
    for (const VehicleWheelData& entry : vehicleWheels) {
        if (!entry.drive) continue;
        VehicleWheel* wheel = entry.wheel.Get();
        Engine::WheelCollider* collider = wheel ? wheel->WheelCollider() : nullptr;
        // The first driven entry decides. If its wheel or collider is missing the radius is 0, and
        // so are all gear speeds worked out from it.
        return collider ? collider->Radius() : 0.0f;
    }
    return 0.0f;
}

void VehicleController::CalculateGearSpeeds() {
    const float r = GetDriveWheelRadius();
    gearSpeeds.assign(gearRatios.size(), 0.0f);
    for (std::size_t i = 0; i < gearRatios.size(); ++i) {
        if (i == 1) continue; // neutral
        const float divisor = gearRatios[i] * 60.0f * finalDriveRatio;
        if (divisor == 0.0f || !std::isfinite(divisor)) continue; // a gear that cannot turn the wheels
        // minEngineRPM is taken off because PhysicsStep adds it to the rpm coming from the wheels.
        // With a radius of 0.3 m, ratio 3, final drive 4 and 1000 to 8000 rpm: 1.885 × 7000 / 720
        // × 3.6 = 65.97, cut to 65 km/h.
        gearSpeeds[i] = std::trunc(2.0f * kPi * r * (maxEngineRPM - minEngineRPM) / divisor * 3.6f);
    }
}

float VehicleController::CalculateTopSpeed() {
    // Refreshes gearSpeeds as a side effect, so a changed ratio or rev limit counts at once.
    CalculateGearSpeeds();
    return gearSpeeds.empty() ? 0.0f : gearSpeeds.back();
}

float VehicleController::WheelRPM() const {
    if (poweredWheels < 1) return 0.0f;
    float sum = 0.0f;
    for (const VehicleWheelData& entry : vehicleWheels) {
        if (!entry.drive) continue;
        VehicleWheel* wheel = entry.wheel.Get();
        Engine::WheelCollider* collider = wheel ? wheel->WheelCollider() : nullptr;
        if (collider) sum += collider->Rpm();
    }
    // The sign is dropped after averaging: -300 and -500 rpm give 400, so the engine also revs up
    // in reverse, while wheels turning opposite ways cancel out.
    return std::fabs(sum / static_cast<float>(poweredWheels));
}

// --- inputs and messages -----------------------------------------------------------------------

void VehicleController::SetInputValues(float throttle, float steer, float brake, float handbrake) {
    throttleInput_ = throttle;
    brakeInput_ = brake;
    handbrakeInput_ = handbrake;
    // Meant for one call per frame, as each call moves the steer a step. At 0.02 s the step is
    // 0.1, so going from 0 to 1 takes ten frames. setSteerInput sets it without this delay.
    steerInput_ = Engine::Math::MoveTowards(steerInput_, steer, 5.0f * Engine::Time::deltaTime());
}

void VehicleController::SwitchTransmissionType(int type) {
    if (type == static_cast<int>(TransmissionType::Automatic) || type == static_cast<int>(TransmissionType::Manual)) {
        transmissionType = static_cast<TransmissionType>(type);
        return;
    }
    Engine::Debug::LogError("Unknown transmission type " + std::to_string(type) + "; using Automatic", this);
    transmissionType = TransmissionType::Automatic;
}

void VehicleController::OnVehicleReset() {
    throttleInput_ = brakeInput_ = steerInput_ = handbrakeInput_ = 0.0f;
    // A shift still under way (the auto-reverse's, say) would otherwise land after the reset and put
    // the car back in reverse with the pedals exchanged.
    pendingShifts_.clear();
    // Left true, this flag would hold internalThrottleInput at 0 and the car would get no torque
    // after the reset.
    shiftingGear = false;
    autoReverse = false;
    autoReverseWait = 0.0f;
    currentGear = 2;
    shiftDownRPM = CalculateShiftDownRPM();
}

// --- physics step ------------------------------------------------------------------------------

void VehicleController::PhysicsStep() {
    Engine::Rigidbody* body = rigid.Get();
    if (!body) return;
    const float dt = Engine::Time::fixedDeltaTime();
    Engine::Transform& t = GetTransform();
    const Engine::Vector3 velocity = body->Velocity();
    const float speedMs = velocity.Magnitude();
    const float speedKmh = speedMs * 3.6f;
    const float forwardSpeed = Engine::Vector3::Dot(velocity, t.Forward());
    // Direction of travel along the car's nose. At exactly 0 it is -1, which does not matter to
    // retard because its limit is 0 then.
    const float s = forwardSpeed > 0.0f ? 1.0f : -1.0f;
    const float throttle = DriveThrottle();
    const float brake = DriveBrake();
    const float ratio = CurrentGearRatio();

    // Uses the engine speed of the previous step. This is both the rev limiter and the torque cut
    // during a shift.
    internalThrottleInput = (engineRPM > maxEngineRPM || shiftingGear) ? 0.0f : 1.0f;

    // In neutral or with any handbrake the engine runs free of the wheels and follows the pedal:
    // half throttle with 1000 and 8000 rpm aims at 5000. Otherwise the wheels set it: 400 rpm ×
    // final drive 4 × ratio 3 + 1000 = 5800.
    if (currentGear == 1 || handbrakeInput_ > 0.0f)
        rawEngineRPM = minEngineRPM + maxEngineRPM * throttle * internalThrottleInput;
    else
        rawEngineRPM = minEngineRPM + WheelRPM() * finalDriveRatio * ratio;

    // Closes part of the gap each step, 6% at 0.02 s. The clamp keeps a long step from
    // overshooting the target.
    engineRPM += (rawEngineRPM - engineRPM) * Engine::Math::Clamp(3.0f * dt, 0.0f, 1.0f);
    // The cap lies above maxEngineRPM so that the engine can pass the limit and trigger the tests
    // against it.
    engineRPM = Engine::Math::Clamp(engineRPM, 0.0f, 1.1f * maxEngineRPM);

    // The test on poweredWheels also guards the division below.
    if (poweredWheels < 1 || !gearboxUsable_ || engineRPM > maxEngineRPM || handbrakeInput_ > 0.0f) {
        wheelTorque = 0.0f;
    } else {
        // Shared equally: 150 N·m × ratio 3 × final drive 4 over two driven wheels gives 900 N·m
        // each.
        wheelTorque = CurrentTorque() * ratio * finalDriveRatio / static_cast<float>(poweredWheels);
        if (currentGear == 0) wheelTorque = -wheelTorque;
        // isTcsActive comes from the previous step's ApplyWheels, so this cut follows the slip one
        // step later. With tcsWheelTorque at 0 the torque is unchanged.
        if (isTcsActive) wheelTorque *= 1.0f - tcsWheelTorque;
    }

    const HandlingSettings& handling = ActiveHandling();
    // Falls in a straight line with speed: locks of 40 and 10 degrees give 25 at 125 km/h, and 10
    // from 250 km/h up.
    steerAngle_ = handling.maxSteerAngle +
                  (handling.minSteerAngle - handling.maxSteerAngle) * Engine::Math::Clamp(speedKmh / 250.0f, 0.0f, 1.0f);

    // Read again each step, so moving the marker while driving takes effect. The body wants the
    // point in the car's local space.
    if (Engine::Transform* marker = centerOfMass.Get()) body->SetCenterOfMass(t.InverseTransformPoint(marker->Position()));

    if (downForce != 0.0f) body->AddRelativeForce(Engine::Vector3(0.0f, -downForce * speedMs, 0.0f));

    // Body braking never pushes the car past standstill: a standing car is not shoved by its brakes.
    auto retard = [&](float acceleration) {
        // The deceleration that would stop the car within this step. At 0.05 m/s and a step of
        // 0.02 s it is 2.5, so a stronger brake is cut to 2.5.
        const float limit = dt > 0.0f ? std::fabs(forwardSpeed) / dt : 0.0f;
        const float a = std::min(acceleration, limit);
        if (a > 0.0f) body->AddRelativeForce(Engine::Vector3(0.0f, 0.0f, -s * a), Engine::ForceMode::Acceleration);
    };
    if (brake > 0.0f) retard(brakeForce * brake);
    // Rolling resistance while coasting. In neutral it applies whatever the pedals do.
    if ((throttle == 0.0f && brake == 0.0f) || currentGear == 1) retard(decelerationForce);
    // Over-revving in gear above the gear's speed: the engine holds the car back.
    if (currentGear != 1 && engineRPM > maxEngineRPM && currentGear >= 0 &&
        static_cast<std::size_t>(currentGear) < gearSpeeds.size() && gearSpeeds[static_cast<std::size_t>(currentGear)] > 0.0f &&
        speedKmh > std::fabs(gearSpeeds[static_cast<std::size_t>(currentGear)]))
        retard(engineBrakeForce);

    if (speedMs < 0.5f) {
        // The random number is drawn on each step below 0.5 m/s, even with the throttle at 0.
        // Skipping the draw would shift all later ones from the same source and change a repeated
        // drive.
        const float shake = engineRPM * 0.5f * revShakeAmount * throttle * random_.Range(-1.0f, 1.0f);
        if (shake != 0.0f) body->AddRelativeTorque(Engine::Vector3(0.0f, 0.0f, shake));
    }

    BackfireChecks(speedMs);
    UpdateSteeringWheel(dt);

    // The factor s turns the extra yaw round when the car rolls backwards, as steering does.
    if (handling.steerTorque != 0.0f && steerInput_ != 0.0f)
        body->AddRelativeTorque(Engine::Vector3(0.0f, s * handling.steerTorque * steerInput_, 0.0f),
                                Engine::ForceMode::Acceleration);

    // Runs after the torque has been worked out, so a gear changed here affects the torque from
    // the next step on.
    if (transmissionType == TransmissionType::Automatic) AutomaticTransmission();

    ApplyWheels(throttle, brake);
}

void VehicleController::ApplyWheels(float throttle, float brake) {
    for (VehicleWheelData& entry : vehicleWheels) {
        VehicleWheel* wheel = entry.wheel.Get();
        if (!wheel) continue;
        // Both slip limits compare the size of the slip, so spinning and locking wheels count
        // alike.
        const float forwardSlip = std::fabs(wheel->ForwardSlip());
        if (entry.drive) {
            if (tractionControl) {
                Engine::WheelCollider* collider = wheel->WheelCollider();
                const float rpm = collider ? collider->Rpm() : 0.0f;
                // One flag serves the whole car: each driven wheel overwrites it, and the last
                // one's value is what the next PhysicsStep reads. The rpm keeps its sign, so
                // wheels spinning backwards do not trigger it.
                isTcsActive = rpm > 100.0f && forwardSlip >= tractionControlSlipLimit && throttle > 0.0f;
            }
            wheel->SetMotorTorque(wheelTorque);
        }
        if (entry.steer) wheel->SetSteerAngle(steerAngle_ * steerInput_);
        // A later SetBrakeTorque replaces an earlier one, so the order of these three steps ranks
        // them: foot brake with ABS, then the handbrake on rear wheels unless the foot brake is
        // fully down, then traction control on driven wheels.
        if (handbrakeInput_ < 1.0f) {
            if (ABS) isAbsActive = brake > 0.0f && forwardSlip >= absSlipLimit;
            wheel->SetBrakeTorque(isAbsActive ? 0.0f : brakeTorque * brake);
        }
        if (entry.axle == WheelAxle::Rear && brake < 1.0f) wheel->SetBrakeTorque(handbrakeTorque * handbrakeInput_);
        if (entry.drive && isTcsActive) wheel->SetBrakeTorque(tcsBrakeTorque);
    }
}

void VehicleController::UpdateSteeringWheel(float dt) {
    Engine::Transform* wheel = steeringWheel.Get();
    if (!wheel) return;
    // Eases toward the target by 20% of the gap per 0.02 s step. This angle is for show; the road
    // wheels use steerAngle_.
    steeringWheelAngle += (steerInput_ * maxSteeringWheelAngle - steeringWheelAngle) * Engine::Math::Clamp(10.0f * dt, 0.0f, 1.0f);
    // The angles are read back first so that the two axes not chosen keep their values.
    Engine::Vector3 euler = wheel->LocalEulerAngles();
    switch (steeringWheelAxis) {
    case SteeringWheelAxis::X: euler.x = -steeringWheelAngle; break;
    case SteeringWheelAxis::Y: euler.y = steeringWheelAngle; break;
    case SteeringWheelAxis::Z: euler.z = -steeringWheelAngle; break;
    }
    wheel->SetLocalEulerAngles(euler);
}

// --- frame -------------------------------------------------------------------------------------

void VehicleController::Update() { RunPendingShifts(); }

void VehicleController::LateUpdate() {
    if (transmissionType != TransmissionType::Automatic) return;
    const float speed = CurrentSpeed();
    // The stored inputs are read here, not DriveThrottle and DriveBrake, whose meaning changes
    // with autoReverse. The pedal must stay down at walking pace or less for over 0.25 s: with 0.1
    // s frames the third frame engages reverse. Letting go earlier restarts the wait.
    if (brakeInput_ > 0.9f && speed <= 1.0f && !autoReverse) {
        autoReverseWait += Engine::Time::deltaTime();
        if (autoReverseWait > 0.25f) {
            autoReverse = true;
            ShiftToGear(0);
        }
    } else {
        autoReverseWait = 0.0f;
    }
    // While reversing, the throttle acts as the brake until the car is down to 1 km/h; then first
    // gear is engaged and the pedals return to normal.
    if (throttleInput_ > 0.0f && speed <= 1.0f && autoReverse) {
        autoReverse = false;
        ShiftToGear(2);
    }
    // The pedals' exchange while reversing is applied where they are read (DriveThrottle, DriveBrake).
}

// --- contacts ----------------------------------------------------------------------------------

void VehicleController::OnContactBegin(const Engine::Collision& collision) { HandleContact(collision, true); }
void VehicleController::OnContactStay(const Engine::Collision& collision) { HandleContact(collision, false); }

void VehicleController::OnContactEnd(const Engine::Collision&) {
    if (VehicleSound* sound = vehicleSound.Get()) sound->KillCollisionSounds();
}

void VehicleController::HandleContact(const Engine::Collision& collision, bool begin) {
    SurfaceManager* manager = surfaceManager.Get();
    // Without a surface manager, a contact point or an entry for the material, the contact makes
    // neither sound nor particles.
    if (!manager || collision.contacts.empty()) return;
    const SurfaceCollision* entry = manager->GetCollisionData(collision.otherMaterial);
    if (!entry) return;
    const Engine::Vector3 point = collision.contacts.front().point;
    const float relativeSpeed = collision.relativeVelocity.Magnitude();
    // Volume grows with the impact speed: 5 m/s gives 0.5, and 10 m/s or more gives full volume.
    const float volume = Engine::Math::Clamp(0.1f * relativeSpeed, 0.0f, 1.0f);
    if (VehicleSound* sound = vehicleSound.Get()) {
        if (begin) sound->PlayCollisionImpact(*entry, point, volume);
        else sound->PlayCollisionScrape(*entry, point, volume);
    }
    // Applies to first touches and lasting contacts alike, so a fast scrape keeps restarting the
    // effect at the current point.
    if (relativeSpeed > 3.0f) EmitCollisionParticles(*entry, point);
}

void VehicleController::EmitCollisionParticles(const SurfaceCollision& entry, Engine::Vector3 point) {
    if (!entry.collisionParticle) return;
    auto found = particleSystemDictionary.find(entry.surfaceName);
    if (found == particleSystemDictionary.end() || !found->second) return;
    // Moves the car's own copy from Start, not the entry's original, and does so before "Play" so
    // that the effect starts at the contact point.
    found->second->GetTransform().SetPosition(point);
    found->second->SendMessage("Play", Engine::MethodValue(), Engine::SendMessageOptions::DontRequireReceiver);
}

} // namespace Client
