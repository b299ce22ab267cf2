/*
 * Drives an arcade car on sprung wheels. Update eases the slow values (drive force, turn rate,
 * surface speed and grip) toward their targets, and PhysicsStep uses them: for each wheel it
 * sweeps for ground, computes the suspension, pushes the body, turns it and corrects its velocity.
 * The sweeps store the surface under each wheel, which later Updates average. Init must run first,
 * and a kinematic body pauses the physics pass; the grid and respawn routines rely on that while
 * they place the car, and release the body at the end.
 */
#include "arcade/vehicles/car/CarController.h"

#include <algorithm>
#include <cmath>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/CarRespawn.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/physics/TerrainData.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Math;
using Engine::Quaternion;
using Engine::Vector3;

namespace {
// Compared with squared lengths, so two points count as equal within about 0.00001 units.
constexpr float kVectorEqual = 1e-10f;
// For code that runs in the physics pass; what runs from Update scales by deltaTime instead.
float FixedDt() { return Engine::Time::fixedDeltaTime(); }
} // namespace

void CarController::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("BEnableIsKinemetic", &CarController::BEnableIsKinemetic);
    R::Register("BDisableIsKinemetic", &CarController::BDisableIsKinemetic);
    R::Register("RibodyStartConstraint", &CarController::RibodyStartConstraint);
    R::Register("RibodyResetConstraint", &CarController::RibodyResetConstraint);
    R::Register("VehicleCustomizationUpdateMaxSpeed", &CarController::VehicleCustomizationUpdateMaxSpeed);
    R::Register("VehicleCustomizationUpdateAcceleration", &CarController::VehicleCustomizationUpdateAcceleration);
    R::Register("VehicleCustomizationUpdateBrakeForce", &CarController::VehicleCustomizationUpdateBrakeForce);
    R::Register("VehicleRespawn", &CarController::VehicleRespawn);
}

void CarController::Start() {
    RegisterOperations();
    // With autoInit off another caller has to run Init; until then Update and PhysicsStep return
    // at once. The named operations are registered either way.
    if (autoInit) Init();
}

// ---------------------------------------------------------------------------------------------
// set-up and placement

int CarController::InitLayerMask(const std::vector<int>& layerList) const {
    int mask = 0;
    const RaceLinks& links = RaceLinks::Current();
    for (int entry : layerList) {
        // The scene's link may translate a list entry to a layer number; without it the entry is
        // the layer itself.
        const int layer = links.layerOfEntry ? links.layerOfEntry(entry) : entry;
        // Shifting by a number outside 0 to 31 is undefined, so such entries are dropped. Layers 8
        // and 10 give 256 + 1024 = 1280.
        if (layer >= 0 && layer < 32) mask |= 1 << layer;
    }
    return mask;
}

// Can run again on the same car: references already found are kept, the damage callbacks are added
// once, and the customization base is taken only the first time.
void CarController::Init() {
    wheelLayer = InitLayerMask(wheelLayerMaskList);
    RespawnLayer = InitLayerMask(respawnLayerMaskList);
    howManyDifferentSurface = kRoadTypeCount;
    if (!rb) rb = Engine::Ref<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    if (rb && centerOfMass) rb->SetCenterOfMass(centerOfMass->LocalPosition());
    for (WheelParams& w : wheelsList)
        if (w.spring) w.maxLength = w.suspensionLength;
    // A template cannot name its scene's surface table: it takes the scene's own.
    if (!surfaceData) surfaceData = Engine::Ref<SurfaceData>(Engine::Object::FindInScene<SurfaceData>());
    carState = Engine::Ref<CarState>(GetComponent<CarState>());
    vehicleInfo = Engine::Ref<VehicleInfo>(GetComponent<VehicleInfo>());
    // A token of 0 means not subscribed. The callbacks capture this car, so OnDestroy has to
    // remove them.
    if (vehicleDamage && !explosionToken_) {
        explosionToken_ = vehicleDamage->VehicleExplosionAction.Add([this] { VehicleRespawnStartProcess(); });
        part1Token_ = vehicleDamage->VehicleRespawnPart1.Add([this] { VehicleOutOfLimitZone(); });
        part2Token_ = vehicleDamage->VehicleRespawnPart2.Add([this] { VehicleRespawn(); });
    }
    // These hold the unscaled settings. The live fields are recomputed from them every frame, so a
    // lasting change belongs in the reference, not in the live field.
    speedRotationRef = speedRotation;
    forwardForceAppliedRef = forwardForceApplied;
    sidewayDragLeftRef = sidewayDragLeft;
    refMaxSpeed = maxSpeed;
    // Taken once, so an Init after an upgrade does not store the upgraded values as the base that
    // RestoreCustomizationReference returns to.
    if (!customizationBaseSet_) {
        customizationBaseSet_ = true;
        baseMaxSpeed_ = maxSpeed;
        baseForwardForceRef_ = forwardForceAppliedRef;
        baseBrakeForce_ = BrakeForce;
    }
    isInitDone = true;
}

// Call this before InitVehicleGyroPosition, whose routine waits for the car to stand at the
// position stored here.
void CarController::InitVehiclePosition(Vector3 pos) {
    refInitPos = pos;
    if (rb) rb->SetPosition(pos);
    else GetTransform().SetPosition(pos);
}

void CarController::InitVehicleGyroPosition(Quaternion rotation) {
    refInitRot = rotation;
    if (rb) rb->SetRotation(rotation);
    else GetTransform().SetRotation(rotation);
    // The lambda captures nothing and gets the car as a parameter: parameters live in the
    // routine's own frame, while captures would vanish with the temporary lambda at the first
    // wait.
    StartRoutine([](CarController& self) -> Engine::Routine {
        float waited = 0.0f;
        // Checks the transform, not the body, since a pose given to the body may show there only
        // later. A dot product above 0.999999 allows about 0.16 degrees of difference.
        auto observed = [&self] {
            const Engine::Transform& t = self.GetTransform();
            return (t.Position() - self.refInitPos).SqrMagnitude() < kVectorEqual &&
                   Quaternion::Dot(t.Rotation(), self.refInitRot) > 0.999999f;
        };
        while (!observed()) {
            // The wait is bounded: after gridPoseTimeOut seconds the pose is written again and the
            // car is released anyway, so it cannot stay frozen on the grid.
            if (waited >= self.gridPoseTimeOut) {
                Engine::Debug::LogWarning("[CarController] " + self.GetSceneObject().Name() +
                                          " did not reach its grid pose; placed there");
                if (self.rb) {
                    self.rb->SetPosition(self.refInitPos);
                    self.rb->SetRotation(self.refInitRot);
                } else {
                    self.GetTransform().SetPositionAndRotation(self.refInitPos, self.refInitRot);
                }
                break;
            }
            co_await Engine::Wait::NextFrame();
            waited += Engine::Time::deltaTime();
        }
        if (self.rb) self.rb->SetIsKinematic(false);
        co_await Engine::Wait::NextFrame();
    }(*this));
}

// With one player, car 0 is human; with two, cars 0 and 1; with any other count, none. A car
// without VehicleInfo counts as number 0.
bool CarController::IsHumanPlayerCar() const {
    const int players = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    const int number = vehicleInfo ? vehicleInfo->playerNumber : 0;
    if (players == 1) return number == 0;
    if (players == 2) return number == 0 || number == 1;
    return false;
}

void CarController::InitVehicleOffsetPosition(Vector3 pos) {
    StartRoutine([](CarController& self, Vector3 offset) -> Engine::Routine {
        auto ready = [&self] {
            // Init may not have run yet, so the lookup is repeated until the component is there.
            // Its player number is needed below to tell human cars from the others.
            if (!self.vehicleInfo) self.vehicleInfo = Engine::Ref<VehicleInfo>(self.GetComponent<VehicleInfo>());
            return self.vehicleInfo && self.vehicleInfo->b_InitDone;
        };
        Engine::Wait::Until wait(ready);
        co_await wait;
        // Only computer-driven cars keep the offset beside the path; a human's car gets zero.
        const Engine::Vector2 driving = self.IsHumanPlayerCar() ? Engine::Vector2(0.0f, 0.0f)
                                                                 : Engine::Vector2(offset.x, offset.y);
        if (const auto& set = RaceLinks::Current().setPathFollowOffset) set(self.GetSceneObject(), driving);
    }(*this, pos));
}

// Uses the contact flags of the latest sweeps, so during a physics step the wheels not yet swept
// still show the previous step. Asking for 0 wheels is true even with an empty list.
bool CarController::IsCarOnTheGround(int howManyWheels) const {
    int count = 0;
    for (const WheelParams& w : wheelsList) {
        if (w.isObstacle) ++count;
        if (count >= howManyWheels) return true;
    }
    return count >= howManyWheels;
}

void CarController::RuntimeCarParamsEdition() {
    if (editParametersAtRuntime && rb && centerOfMass) rb->SetCenterOfMass(centerOfMass->LocalPosition());
}

// The middle of the box around the points, not their average: x values of 0, 0 and 6 give 3, not
// 2. An empty list gives the zero vector.
Vector3 CarController::FindCenter(const std::vector<Engine::RaycastHit>& objs) {
    if (objs.empty()) return {};
    Vector3 lo = objs.front().point, hi = lo;
    for (const auto& h : objs) {
        lo = Vector3::Min(lo, h.point);
        hi = Vector3::Max(hi, h.point);
    }
    return (lo + hi) * 0.5f;
}

// Spreads the surface work: each car does it on one frame in four, chosen by its number, so car 5
// works on frames 1, 5, 9. The second modulo keeps a negative number in range: -1 becomes 3.
bool CarController::IsScheduledFrame() const {
    const int number = vehicleInfo ? vehicleInfo->playerNumber : 0;
    const auto frame = Engine::Time::frameCount();
    return ((frame % 4) + 4) % 4 == ((number % 4) + 4) % 4;
}

// ---------------------------------------------------------------------------------------------
// the two passes

void CarController::Update() {
    if (!isInitDone) return;
    RuntimeCarParamsEdition();
    CheckInputs();
    UpdateForwardForceAppliedToCar();
    CarRotationDependingSpeed();
    SpeedAmountDependingSurface();
    GripAmountDependingSurface();
    AverageSurface();
    CurbDetection();
}

void CarController::PhysicsStep() {
    if (!isInitDone || !rb || rb->IsKinematic()) return;
    // Read once per step. The UpdateVelocity of each grounded wheel then works on the result of
    // the wheel before it, so sideways drag acts once per grounded wheel, while forwardRBVel stays
    // fixed for the step.
    currentRBVel = rb->Velocity();
    forwardRBVel = Vector3::Dot(rb->GetTransform().Forward(), currentRBVel);
    // Runs before the sweeps, so the wheel models show the spring lengths of the previous step.
    for (WheelParams& w : wheelsList)
        if (w.spring) WheelModelHeight(w);
    // Decided once, so that the wheels of one step refresh their surfaces together.
    const bool scheduled = IsScheduledFrame();
    for (WheelParams& w : wheelsList)
        if (w.spring) GroundSweep(w, scheduled);
}

// One wheel's whole step. Forces act only with ground contact, but the turn in UpdateRotation is
// applied for each sprung wheel, in the air as well.
void CarController::GroundSweep(WheelParams& wheel, bool scheduled) {
    const Engine::Transform& spring = *wheel.spring;
    // Far enough from the top of the spring to find ground at full extension, plus the wheel's
    // radius and a margin.
    const float reach = wheel.suspensionLength + suspensionRuntimeOffset + wheel.wheelRadius + wheel.wheelOffsetRadius +
                        offsetSweepTestRaycastDistance;
    Engine::RaycastHit hit;
    bool found = false;
    // A groundQuery, when set, replaces the probe entirely. With neither a query nor a probe, the
    // wheel counts as in the air.
    if (groundQuery) {
        found = groundQuery(wheel, reach, hit);
    } else if (Engine::Rigidbody* probe = wheel.rbSweepTest.Get()) {
        // The probe sits at the top of its spring; the simulation keeps a body's own pose, so the
        // probe is brought to the spring (which follows the car body) before each sweep.
        probe->SetPosition(spring.Position());
        const auto* sphere = probe->GetComponent<Engine::SphereCollider>();
        if (sphere && !sphere->IsTrigger()) {
            // A sphere probe sweeps as a sphere cast against what its layer collides with: the
            // same hits as the body sweep, without its general convex cast.
            const int layer = probe->GetSceneObject().Layer();
            // Building the mask takes 32 lookups, so it is kept until the probe moves to another
            // layer.
            if (layer != probeLayer_) {
                probeLayer_ = layer;
                probeMask_ = 0;
                for (int l = 0; l < 32; ++l)
                    if (!Engine::Physics::GetIgnoreLayerCollision(layer, l)) probeMask_ |= 1 << l;
            }
            const Vector3 scale = probe->GetTransform().LossyScale();
            // A sphere stays a sphere under uneven scale and takes the largest axis: radius 0.3 at
            // scale (1, 1, 2) sweeps as 0.6.
            const float radius = sphere->Radius() * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            found = Engine::Physics::SphereCast(probe->GetTransform().TransformPoint(sphere->Center()), radius, Vector3::down,
                                                hit, reach, probeMask_, Engine::TriggerQuery::Ignore);
        } else {
            // Rotation matters only here: unlike a sphere, another shape sweeps a different volume
            // when turned.
            probe->SetRotation(spring.Rotation());
            found = probe->SweepTest(Vector3::down, hit, reach, Engine::TriggerQuery::Ignore);
        }
    }
    if (found) {
        wheel.hitPoint = hit.point;
        wheel.distanceToObstacle = hit.distance;
        // Must be set before MoveForwardForce below, which returns zero for a wheel without
        // contact.
        wheel.isObstacle = true;
        SuspensionForce(wheel, hit.distance, true);
        // The spring pushes along its own axis and the drive along the car's nose. Each touching
        // wheel adds the full drive force, so a car with two wheels in the air gets half the push.
        const Vector3 force = spring.Up() * (wheel.springForce + wheel.damperForce) + MoveForwardForce(wheel);
        rb->AddForceAtPosition(force, wheel.hitPoint);
    } else {
        wheel.isObstacle = false;
        // A distance chosen to exceed the limit: after SuspensionForce takes off the radii it is
        // still longer than the spring's maximum, so the clamp leaves the spring fully extended.
        SuspensionForce(wheel, 2.0f * (wheel.wheelRadius + wheel.wheelOffsetRadius) + wheel.maxLength + suspensionRuntimeOffset,
                        false);
    }
    Vector3 v = rb->Velocity();
    // Damps a fast climb by 5% per wheel and step. In the air, a rise of 4 becomes 3.8 after the
    // first wheel and 3.61 after the second.
    if (v.y > 3.0f) {
        v.y *= 0.95f;
        rb->SetVelocity(v);
    }
    UpdateRotation(spring);
    if (found) {
        UpdateVelocity(spring);
    } else {
        rb->AddForceAtPosition(Vector3::down * jumpDownForceApplied, spring.Position());
    }
    WheelModelRotation(wheel);
    // Between scheduled frames the wheel keeps its last surface and curb flag.
    if (scheduled) {
        if (found) {
            ReturnRoadSurface(wheel, &hit, hit.point);
            ReturnCurbSurface(wheel, &hit, hit.point);
        } else {
            wheel.surface = RoadType::Default;
            wheel.curbDetection = false;
        }
    }
}

// Turns the distance to the ground into a spring length and two forces. With a distance of 0.7 and
// a radius of 0.35 (no offsets) the length is 0.35; with a rest length of 0.5 the spring pushes
// with 0.15 times its stiffness.
void CarController::SuspensionForce(WheelParams& w, float d, bool grounded) {
    w.lastSpringVelocity = w.springVelocity;
    w.lastLength = w.springLength;
    w.springLength = Math::Clamp(d - w.wheelRadius - w.wheelOffsetRadius, 0.0f, w.maxLength + suspensionRuntimeOffset);
    // Positive while the spring shortens: from 0.40 to 0.35 in a step of 0.02 seconds is 2.5.
    // lastLength therefore has to be saved before the new length is written.
    w.springVelocity = (w.lastLength - w.springLength) / FixedDt();
    const float rest = w.suspensionLength + suspensionRuntimeOffset;
    // The stiff damper needs deep compression and two steps of shortening in a row, so a single
    // jolt does not trigger it. With a rest length of 0.5 and a ratio of 0.6 it starts below 0.2.
    w.damperStiffeness = w.springLength < rest * (1.0f - w.springMaxCompressionRatio) && w.springVelocity > 0.0f &&
                                 w.lastSpringVelocity > 0.0f
                             ? w.damperStiffenessMax
                             : w.damperStiffenessMin;
    // A wheel in the air has no spring force, but its length and velocity are still tracked, so
    // landing starts from a true previous length.
    w.springForce = grounded ? (rest - w.springLength) * w.springStiffness : 0.0f;
    w.damperForce = w.springVelocity * w.damperStiffeness;
}

void CarController::WheelModelHeight(WheelParams& w) {
    Engine::Transform* obj = w.wheelObj.Get();
    // The wheel is nested: the pivot turns for steering and the model inside it rolls and moves up
    // and down, so the two rotations do not mix.
    Engine::Transform* pivot = obj ? obj->GetChild(0) : nullptr;
    Engine::Transform* model = pivot ? pivot->GetChild(0) : nullptr;
    if (!model) return;
    // The upper bound never falls below 0, which keeps the clamp range valid. With a radius of
    // 0.35 and a spring length of 0.1 the model sits 0.25 up; once the spring is as long as the
    // radius it sits at 0.
    const float hi = std::max(0.0f, w.wheelRadius + w.springLength - offsetMaxWheelPosition);
    model->SetLocalPosition({0.0f, Math::Clamp(w.wheelRadius - w.springLength, 0.0f, hi), 0.0f});
}

void CarController::WheelModelRotation(WheelParams& w) {
    Engine::Transform* obj = w.wheelObj.Get();
    if (!obj) return;
    Engine::Transform* pivot = obj->GetChild(0);
    Engine::Transform* model = pivot ? pivot->GetChild(0) : nullptr;
    // No time factor here, so wheelModelRotationSpeed is an amount per physics step and depends on
    // the step length.
    if (model) model->Rotate(Vector3(forwardRBVel * wheelModelRotationSpeed, 0.0f, 0.0f));
    if (w.wheelAllowRotationY && pivot) {
        float target = 0.0f;
        // The side comes from the steering state and only the size from steer. The pivot turns at
        // 100 degrees per second, so 30 degrees take 0.3 seconds.
        const CarSteeringDirection dir = carState ? carState->steeringDir : CarSteeringDirection::Center;
        if (dir == CarSteeringDirection::Right) target = w.maxWheelRotationY * std::fabs(steer);
        else if (dir == CarSteeringDirection::Left) target = -w.maxWheelRotationY * std::fabs(steer);
        w.currentWheelRotationY = Math::MoveTowards(w.currentWheelRotationY, target, 100.0f * FixedDt());
        pivot->SetLocalEulerAngles({0.0f, w.currentWheelRotationY, 0.0f});
    }
}

// ---------------------------------------------------------------------------------------------
// drive force, steering, grip and drift

void CarController::CheckInputs() {
    if (carState) {
        const CarSteeringDirection dir = carState->steeringDir;
        // Steering eases in from zero after each centring or change of side; without the reset a
        // quick flick would turn at full strength at once.
        if (dir == CarSteeringDirection::Center || dir != carState->lastSteeringDir) smoothRotation = 0.0f;
    }
    // The ceiling rises with speed: 0.5 at speed 2 and the full 1 from 4 upward, so a standing car
    // does not turn.
    smoothRotation = Math::MoveTowards(smoothRotation, Math::Clamp(Speed() * 0.25f, 0.0f, 1.0f),
                                       smoothRotCurveSpeed * Engine::Time::deltaTime());
    CheckDriftInput();
}

// Drifting lowers the sideways drag to a tenth and adds turn. With a reference of 0.1 the scaled
// target falls from 1000 to 100, a drag of 0.01 instead of 0.1; this takes 3.6 seconds at 250 per
// second, and the way back 4.5 at 200.
void CarController::CheckDriftInput() {
    const bool drift = carState && carState->carDrift == CarState::CarDrift::Drift;
    const float scale = drift ? 1000.0f : 10000.0f;
    const float rate = drift ? 250.0f : 200.0f;
    const float boost = drift ? 7.0f : 0.0f;
    if (!drift) isBrakePressed = false;
    const float dt = Engine::Time::deltaTime();
    currentDragLeft = Math::MoveTowards(currentDragLeft, sidewayDragLeftRef * scale, rate * dt);
    sidewayDragLeft = currentDragLeft * 0.0001f;
    // The full boost of 7 builds up in 1.75 seconds and fades as fast.
    rotBoost = Math::MoveTowards(rotBoost, boost, 4.0f * dt);
}

void CarController::UpdateForwardForceAppliedToCar() {
    // Always computed from the reference; starting from the live force would compound the curve
    // every frame. carAIOffset is added after the curve, so speed does not scale it.
    float target = forwardForceAppliedRef * forwardForceAppliedSpeedCurve.Evaluate(Speed() / 50.0f) + carAIOffset;
    float step = 6500.0f;
    // A drift without the brake cuts the target to about a third and gets there faster.
    if (carState && carState->carDrift == CarState::CarDrift::Drift && !isBrakePressed) {
        target *= 0.33f;
        step = 7500.0f;
    }
    forwardForceApplied = Math::MoveTowards(forwardForceApplied, target, step * Engine::Time::deltaTime());
}

void CarController::CarRotationDependingSpeed() {
    speedRotation = speedRotationRef * rotationSpeedCurve.Evaluate(maxSpeed != 0.0f ? Speed() / maxSpeed : 0.0f);
}

// Maps speed to a curve position between speedRatioWhenCarIsStopped and 1. With 0.2 and a top
// speed of 40 the reference is 30: speed 15 reads the curve at 0.7, and from 24 upward it reads at
// 1.
float CarController::AmountOfForceDependingCarSpeed() const {
    const float s = speedRatioWhenCarIsStopped;
    const float ref = refMaxSpeed * 0.75f;
    const float share = ref > 0.0f ? Speed() / ref : 1.0f;
    return amountOfForceCurve.Evaluate(s + Math::Clamp(share, 0.0f, 1.0f - s));
}

// A negative acceleration brakes while the car is not going backward and drives it in reverse once
// it is. Braking is scaled by BrakeForce and grip, reversing by a fixed factor.
Vector3 CarController::MoveForwardForce(const WheelParams& wheel) const {
    if (!wheel.isObstacle || lockAcc || !rb) return {};
    const float F = forwardForceApplied, a = acceleration, k = AmountOfForceDependingCarSpeed();
    const Vector3 f = rb->GetTransform().Forward();
    const float g = gripAmountDependingSurface, B = BrakeForce;
    const bool ai = carState && carState->carPlayerType == CarState::CarPlayerType::AI;
    const bool backward = carState && carState->carDirection == CarState::CarDirection::Backward;
    Vector3 result;
    if (ai) {
        if (a > 0.0f) result = f * (F * a * k);
        if (a < 0.0f && !backward) result = f * (F * a * B * k * g);
        if (a < 0.0f && backward) result = f * (F * a * 0.5f * k);
    } else {
        // Human input has a dead zone of 0.1 on both sides; AI input has none.
        if (a > 0.1f) result = f * (F * a * k);
        if (a < -0.1f && !backward) result = f * (F * a * B * k * g);
        if (a < -0.1f && backward) result = f * (F * a * 1.25f * k);
        // Comes last because it replaces the result chosen above when the brake state is set in
        // reverse.
        if (carState && carState->carForceApply == CarState::CarForceApply::Brake && backward) result = f * (F * a * 2.0f);
    }
    return result;
}

// AI cars turn harder where grip is low, to hold their line: a grip of 0.6 gives a factor of 1.4.
// Human cars keep 1.
float CarController::AdjustRotationDependingSurface() const {
    const bool ai = carState && carState->carPlayerType == CarState::CarPlayerType::AI;
    return ai ? 2.0f - gripAmountDependingSurface : 1.0f;
}

Quaternion CarController::DeltaRotation(const Engine::Transform& spring) {
    const bool grounded = IsCarOnTheGround(2);
    float d = 1.0f;
    // Steering flips only while the car is not going forward and backward is held. Letting go
    // keeps the last sign, so a car rolling back does not swap sides; holding forward restores it.
    if (carState && carState->carDirection != CarState::CarDirection::Forward) {
        if (carState->moveDir == CarMoveDirection::backward) d = -1.0f;
        else if (carState->moveDir == CarMoveDirection::center) d = lastSteerBackwardDir;
    }
    lastSteerBackwardDir = d;
    // The flip is gradual, quicker at speed: 1 per second up to speed 18, 5 from 90. The step is
    // taken once per sprung wheel, so four wheels flip four times as fast.
    const float r = Math::Clamp((rb ? rb->Velocity().Magnitude() : 0.0f) / 90.0f * 5.0f, 1.0f, 5.0f);
    steerBackwardDir = Math::MoveTowards(steerBackwardDir, d, r * FixedDt());
    const float Y = rotBoost + speedRotation * AdjustRotationDependingSurface();
    const float G = grounded ? 1.0f : 0.25f;
    // For an upright spring this is a pure yaw. A car with fewer than two wheels down turns at a
    // quarter of the rate.
    const Vector3 angles =
        spring.Up() * (Y * FixedDt() * smoothRotCurve.Evaluate(smoothRotation) * G * steer * steerBackwardDir);
    return Quaternion::Euler(angles);
}

void CarController::UpdateRotation(const Engine::Transform& spring) {
    if (!rb) return;
    const Quaternion delta = DeltaRotation(spring);
    // Multiplied on the right, so the turn is made in the car's own axes.
    rb->SetRotation(rb->Rotation() * delta);
}

void CarController::UpdateVelocity(const Engine::Transform& spring) {
    if (!rb) return;
    const float lateral = Vector3::Dot(spring.Right(), currentRBVel);
    const float drag = sidewayDragLeft * gripAmountDependingSurface;
    const Engine::Transform& body = rb->GetTransform();
    // Slip is measured along the wheel's right axis and removed along the body's: a slip of 5 with
    // a drag of 0.05 loses 0.25 per grounded wheel. The small forward term is rolling resistance.
    currentRBVel -= body.Right() * (drag * lateral) + body.Forward() * (0.0008f * forwardRBVel);
    if (IsCarNeedsToBeStopped()) {
        currentRBVel *= slowDownCar;
    } else {
        const float S = speedAmountDependingSurface;
        const float speed = currentRBVel.Magnitude();
        const bool backward = carState && carState->carDirection == CarState::CarDirection::Backward;
        // The surface factor lowers the cap itself, so a car leaving a fast surface is slowed as
        // the eased factor drops.
        if (speed > maxSpeed * S) {
            currentRBVel = currentRBVel.Normalized() * (maxSpeed * S);
        } else if (speed > maxBackwardSpeedMag * S && backward) {
            // The soft pull alone loses to the reverse push (the car would reverse near 40 m/s), so
            // after it the speed is held at the backward maximum.
            currentRBVel = Vector3::MoveTowards(currentRBVel, currentRBVel.Normalized() * (maxBackwardSpeedMag * S),
                                                2.0f * FixedDt());
            if (currentRBVel.Magnitude() > maxBackwardSpeedMag * S)
                currentRBVel = currentRBVel.Normalized() * (maxBackwardSpeedMag * S);
        }
    }
    rb->SetVelocity(currentRBVel);
}

// More than a test: every call also moves the slow-down factor. It is multiplied in again per
// grounded wheel, so the effect compounds: with four wheels and steps of 0.02 seconds the factor
// is 0.96 after a second, yet only about 2% of the speed is left.
bool CarController::IsCarNeedsToBeStopped() {
    if (Speed() < 4.0f && carState && carState->moveDir == CarMoveDirection::center) {
        slowDownCar = Math::MoveTowards(slowDownCar, 0.0f, 0.01f * FixedDt());
        return true;
    }
    slowDownCar = 1.0f;
    return false;
}

// ---------------------------------------------------------------------------------------------
// surfaces

void CarController::ReturnRoadSurface(WheelParams& wheel, const Engine::RaycastHit* hit, Vector3 hitPoint) const {
    // Written first, so the early return and an untagged object both leave Default.
    wheel.surface = RoadType::Default;
    if (!hit || !hit->collider) return;
    const Engine::SceneObject& obj = hit->collider->GetSceneObject();
    // A RoadTag on the object wins over the terrain's painted layers.
    if (const auto* tag = obj.GetComponent<RoadTag>()) {
        wheel.surface = tag->roadType;
    } else if (const auto* terrain = dynamic_cast<const Engine::TerrainCollider*>(hit->collider)) {
        wheel.surface = ReturnTerrainCurrentSurface(*terrain, hitPoint);
    }
}

RoadType CarController::ReturnTerrainCurrentSurface(const Engine::TerrainCollider& terrain, Vector3 hitPoint) const {
    const SurfaceData* table = surfaceData.Get();
    const Engine::TerrainData* data = terrain.GetTerrainData();
    if (!table || !data) return RoadType::Default;
    const int layers = data->AlphamapLayers();
    const int xRes = data->AlphamapWidth(), zRes = data->AlphamapHeight();
    if (layers <= 0 || xRes <= 0 || zRes <= 0) return RoadType::Default;
    const Vector3 origin = terrain.GetTransform().Position();
    const Vector3 size = data->Size();
    // A point just outside the terrain's edge reads the edge cell, on either side.
    const auto cell = [](float offset, int res, float extent) {
        // With 512 cells over a size of 100, an offset of 25 falls in cell 128. A size of 0 gives
        // cell 0.
        const float c = extent > 0.0f ? std::floor(offset * static_cast<float>(res) / extent) : 0.0f;
        return static_cast<int>(Math::Clamp(c, 0.0f, static_cast<float>(res - 1)));
    };
    const int x = cell(hitPoint.x - origin.x, xRes, size.x);
    const int z = cell(hitPoint.z - origin.z, zRes, size.z);
    int dominant = 0;
    float best = data->GetAlphamapWeight(x, z, 0);
    for (int l = 1; l < layers; ++l) {
        const float w = data->GetAlphamapWeight(x, z, l);
        // Strictly greater, so on a tie the lower layer number wins.
        if (w > best) {
            best = w;
            dominant = l;
        }
    }
    // The search starts at entry 1; a layer without an entry from there on reads as Default.
    for (std::size_t i = 1; i < table->terrainLayerList.size(); ++i)
        if (table->terrainLayerList[i].layer == dominant) return table->terrainLayerList[i].roadType;
    return RoadType::Default;
}

void CarController::ReturnCurbSurface(WheelParams& wheel, const Engine::RaycastHit* hit, Vector3) const {
    wheel.curbDetection = hit && hit->collider && hit->collider->GetSceneObject().GetComponent<CurbTag>() != nullptr;
}

// Averages the wheels' surfaces on scheduled frames and eases toward the result on every frame.
// Two wheels at 1 and two at 0.6 give 0.8, reached from 1 in 0.4 seconds, so crossing an edge
// causes no jolt.
void CarController::SpeedAmountDependingSurface() {
    if (IsScheduledFrame() && !wheelsList.empty()) {
        float sum = 0.0f;
        for (const WheelParams& w : wheelsList) sum += surfaceData ? surfaceData->SpeedAmount(w.surface) : 1.0f;
        lastSpeedAmountDependingSurface = sum / static_cast<float>(wheelsList.size());
    }
    speedAmountDependingSurface = Math::MoveTowards(speedAmountDependingSurface, lastSpeedAmountDependingSurface,
                                                    0.5f * Engine::Time::deltaTime());
}

void CarController::GripAmountDependingSurface() {
    if (IsScheduledFrame() && !wheelsList.empty()) {
        float sum = 0.0f;
        for (const WheelParams& w : wheelsList) sum += surfaceData ? surfaceData->GripAmount(w.surface) : 1.0f;
        float grip = sum / static_cast<float>(wheelsList.size());
        // AI cars get extra grip before the limit: 0.5 becomes 0.65. The target never exceeds 0.9
        // for either kind of car.
        if (carState && carState->carPlayerType == CarState::CarPlayerType::AI) grip += 0.15f;
        lastGripAmountDependingSurface = Math::Clamp(grip, 0.0f, 0.9f);
    }
    gripAmountDependingSurface = Math::MoveTowards(gripAmountDependingSurface, lastGripAmountDependingSurface,
                                                   0.5f * Engine::Time::deltaTime());
}

// Holds on to the current surface while at least two wheels are on it, so a car straddling two
// surfaces does not flicker between them. Otherwise the lowest-numbered surface with two wheels
// wins, and 0 stands in when there is none.
void CarController::AverageSurface() {
    if (!IsScheduledFrame()) return;
    int counts[kRoadTypeCount] = {};
    for (const WheelParams& w : wheelsList) {
        const int s = static_cast<int>(w.surface);
        if (s >= 0 && s < howManyDifferentSurface && s < kRoadTypeCount) ++counts[s];
    }
    if (mostUseSurface >= 0 && mostUseSurface < kRoadTypeCount && counts[mostUseSurface] >= 2) {
        averageSurface = mostUseSurface;
        return;
    }
    mostUseSurface = 0;
    for (int s = 0; s < kRoadTypeCount; ++s) {
        if (counts[s] >= 2) {
            mostUseSurface = s;
            break;
        }
    }
    averageSurface = mostUseSurface;
}

void CarController::CurbDetection() {
    if (!IsScheduledFrame()) return;
    isCurbDetected = std::any_of(wheelsList.begin(), wheelsList.end(), [](const WheelParams& w) { return w.curbDetection; });
}

void CarController::OnContactBegin(const Engine::Collision& collision) {
    const float speed = collision.relativeVelocity.Magnitude();
    // waitSec mutes new impacts while WaitForSecondsAterPlayingCollisionSound counts down.
    if (speed > 0.0f && !waitSec) {
        isImpactDetected = true;
        impactMagnitude = speed;
    }
}

// ---------------------------------------------------------------------------------------------
// operations called from outside

void CarController::CarMoveParameters(float steerRatio, float accelerationRatio) {
    // Both values stay in force until the next call, so the respawn routine has to zero them
    // itself.
    steer = steerRatio;
    acceleration = accelerationRatio;
}

// A kinematic body also stops PhysicsStep, so the car's own forces pause with it. The result is
// true even without a body.
bool CarController::BEnableIsKinemetic() {
    if (rb) rb->SetIsKinematic(true);
    return true;
}

bool CarController::BDisableIsKinemetic() {
    if (rb) rb->SetIsKinematic(false);
    return true;
}

void CarController::RibodyStartConstraint() {
    if (rb) rb->SetConstraints(static_cast<Engine::RigidbodyConstraints>(122));
}

void CarController::RibodyResetConstraint() {
    if (rb) rb->SetConstraints(Engine::RigidbodyConstraints::None);
}

bool CarController::CustomizationAllowed() const { return IsHumanPlayerCar(); }

// The percentage applies to the current value, so repeated upgrades compound: 100 raised twice by
// 10 is 121. refMaxSpeed must follow, because the drive force curve is read against it.
void CarController::VehicleCustomizationUpdateMaxSpeed(float percentage) {
    if (!CustomizationAllowed()) return;
    maxSpeed += maxSpeed * percentage / 100.0f;
    refMaxSpeed = maxSpeed;
}

void CarController::VehicleCustomizationUpdateAcceleration(float percentage) {
    if (!CustomizationAllowed()) return;
    // Changes the reference only; the live force catches up in UpdateForwardForceAppliedToCar.
    forwardForceAppliedRef += forwardForceAppliedRef * percentage / 100.0f;
}

void CarController::VehicleCustomizationUpdateBrakeForce(float percentage) {
    if (!CustomizationAllowed()) return;
    BrakeForce += BrakeForce * percentage / 100.0f;
}

// Undoes upgrades whatever their number or order, since it copies the base values back instead of
// reversing percentages. Before the first Init there is no base and nothing changes.
void CarController::RestoreCustomizationReference() {
    if (!customizationBaseSet_) return;
    maxSpeed = baseMaxSpeed_;
    refMaxSpeed = baseMaxSpeed_;
    forwardForceAppliedRef = baseForwardForceRef_;
    BrakeForce = baseBrakeForce_;
}

void CarController::WaitForSecondsAterPlayingCollisionSound(float sec) {
    StartRoutine([](CarController& self, float seconds) -> Engine::Routine {
        self.waitSec = true;
        float t = 0.0f;
        while (t < seconds) {
            co_await Engine::Wait::NextFrame();
            t += Engine::Time::deltaTime();
        }
        self.waitSec = false;
    }(*this, sec));
}

// ---------------------------------------------------------------------------------------------
// Respawn placement

void CarController::OnDestroy() {
    if (vehicleDamage) {
        if (explosionToken_) vehicleDamage->VehicleExplosionAction.Remove(explosionToken_);
        if (part1Token_) vehicleDamage->VehicleRespawnPart1.Remove(part1Token_);
        if (part2Token_) vehicleDamage->VehicleRespawnPart2.Remove(part2Token_);
    }
    explosionToken_ = part1Token_ = part2Token_ = 0;
}

// Notes the place on the path when the car explodes, before the respawn routine needs it. Without
// a lap entry the earlier distance stays.
void CarController::VehicleRespawnStartProcess() {
    const auto& lapEntry = RaceLinks::Current().lapEntry;
    LapEntry entry;
    if (vehicleInfo && lapEntry && lapEntry(vehicleInfo->playerNumber, entry)) respawnProgressDistance = entry.lastPathDistance;
}

void CarController::VehicleOutOfLimitZone() { StartRoutine(VehicleOutOfLimitZoneRoutine()); }

namespace {
CarInputGate* InputOf(const Engine::SceneObject& car) { return car.GetComponent<CarInputGate>(); }
} // namespace

// Without a path to put it on, the car goes on from where it stands rather than staying frozen.
void CarController::ReleaseWhereItStands() {
    Engine::Debug::LogWarning("[CarController] " + GetSceneObject().Name() + " has no path to respawn on: released where it stands");
    if (rb) rb->SetIsKinematic(false);
    if (CarInputGate* input = InputOf(GetSceneObject())) input->isInputEnabled = true;
}

// Returns how far to shift the respawn distance, walking in steps of 5 in the direction of dir
// until a place is free. A zone with its own respawn point ends the search instead: the point goes
// into specialRespawnPosition, where the zero vector means none.
float CarController::RespawnPosUpdateIfObstacleOnroad(const RespawnTrack& track, float dir) {
    if (!track.positionAt) return 0.0f;
    // Bounded by the path's length: a path blocked everywhere keeps the chosen distance.
    const int maxSteps = std::max(1, static_cast<int>(std::ceil(track.length / 5.0f)));
    float offset = 0.0f;
    for (int step = 0; step <= maxSteps; ++step) {
        const Vector3 probe = track.positionAt(respawnProgressDistance + offset);
        bool blocked = false;
        for (Engine::Collider* c : Engine::Physics::OverlapSphere(probe, 5.0f, RespawnLayer)) {
            const Engine::SceneObject& obj = c->GetSceneObject();
            if (auto* zone = obj.GetComponent<ExcludeRespawnZoneTag>(); zone && zone->respawnPosition) {
                specialRespawnPosition = zone->respawnPosition->Position();
                // Despite its name this is a point just ahead of the respawn place, for the car to
                // look at.
                specialRespawnDirection = specialRespawnPosition + zone->respawnPosition->Forward() * 0.1f;
                return 0.0f;
            }
            // Terrain and tagged road are what the car stands on, so they do not block a place.
            if (!dynamic_cast<Engine::TerrainCollider*>(c) && !obj.GetComponent<RoadTag>()) {
                blocked = true;
                break;
            }
        }
        if (!blocked) {
            specialRespawnPosition = Vector3();
            return offset;
        }
        offset += 5.0f * dir;
    }
    Engine::Debug::LogWarning("[CarController] No free place on the path for " + GetSceneObject().Name());
    specialRespawnPosition = Vector3();
    return 0.0f;
}

// Freezes the car, picks a distance on the path, moves the path follower there and waits for it,
// then places the car on the ground and releases it. The body stays kinematic until position and
// rotation are both set, so physics never acts on a half-placed car.
Engine::Routine CarController::VehicleOutOfLimitZoneRoutine() {
    if (rb) rb->SetIsKinematic(true);
    // Without this the skid trails would follow the car to its new place.
    if (carState) carState->carSkid = CarState::CarSkid::NoSkid;
    if (CarInputGate* input = InputOf(GetSceneObject())) input->isInputEnabled = false;
    steer = 0.0f;
    acceleration = 0.0f;
    for (WheelParams& w : wheelsList)
        if (w.wheelAxisY) w.wheelAxisY->SetRotation(Quaternion::identity);

    const RaceLinks& links = RaceLinks::Current();
    RespawnTrack track;
    LapEntry entry;
    const bool placed = links.respawnTrack && links.respawnTrack(GetSceneObject(), track) && track.positionAt && vehicleInfo &&
                        links.lapEntry && links.lapEntry(vehicleInfo->playerNumber, entry);
    if (!placed) {
        co_await Engine::Wait::NextFrame();
        ReleaseWhereItStands();
        co_return;
    }
    float d = respawnProgressDistance;
    // The direction in which the search moves away from an obstacle: 1 onward, -1 back.
    float s = 1.0f;
    const auto checkpoint = [&track](int index) {
        const int n = static_cast<int>(track.checkpointDistances.size());
        // The index is clamped into the list, so a short path uses its last checkpoint. The list
        // must not be empty, which the condition below ensures.
        return track.checkpointDistances[static_cast<std::size_t>(std::clamp(index, 0, std::max(0, n - 1)))];
    };
    if (!track.looped && !track.checkpointDistances.empty()) {
        const float c2 = checkpoint(2);
        // With checkpoint 2 at 300, a car with one lap done restarts at 280 and searches backward;
        // another car between -25 and 325 goes to 320 and searches onward.
        if (entry.lapsDone == 1) {
            d = c2 - 20.0f;
            s = -1.0f;
            Engine::Debug::Log("Start: " + std::to_string(d));
        } else {
            if (d < c2 + 25.0f && d > -25.0f) d = c2 + 20.0f;
            s = 1.0f;
        }
        const int count = static_cast<int>(track.checkpointDistances.size()) - 1;
        const float cL = checkpoint(count - 4);
        // Checked last, so it overrides the choice above near the end of an open path. With twelve
        // checkpoints, cL is the one at index 7, and the car is set 60 before it.
        if (d > cL - 50.0f) {
            d = cL - 60.0f;
            s = -1.0f;
            Engine::Debug::Log("Start 0");
        }
    } else if (track.looped && track.improveAIPathLoopMode) {
        d = track.improveAIPathStartDistance;
    } else if (track.looped && entry.bufferZone) {
        // Near the seam of a loop the car goes 20 before the end and searches backward, so it does
        // not cross the line.
        d = track.length - 20.0f;
        s = -1.0f;
    } else if (track.looped) {
        if ((d > 0.0f && d < 30.0f) || entry.lock) d = 20.0f;
    }
    // Stored before the call because the search starts from this field, then stored again with the
    // shift added.
    respawnProgressDistance = d;
    d += RespawnPosUpdateIfObstacleOnroad(track, s);
    respawnProgressDistance = d;
    if (track.setProgress) track.setProgress(d);
    if (track.progress) {
        // A named wait: a temporary holding the follower's progress would be destroyed twice
        // across the suspension.
        const std::function<float()> progress = track.progress;
        // Waits until the follower reports the new distance to within 0.001, so that the car is
        // not released while its follower is still elsewhere.
        Engine::Wait::Until reached([this, &progress] { return std::fabs(progress() - respawnProgressDistance) < 1e-3f; });
        co_await reached;
    }

    if (vehicleDamage) vehicleDamage->Invisibility();
    Vector3 p = track.positionAt(d);
    // A point 3 further along the path, used only to aim the car.
    Vector3 q = track.positionAt(d + 3.0f);
    if (specialRespawnPosition.SqrMagnitude() >= 1e-10f) {
        p = specialRespawnPosition;
        q = specialRespawnDirection;
    }
    Engine::RaycastHit hit;
    const Vector3 up = GetTransform().Up();
    // Looks for the ground from 5 above the place, along the car's own up axis.
    if (Engine::Physics::Raycast(p + up * 5.0f, -up, hit, 100.0f, RespawnLayer)) {
        Engine::Debug::Log("[CarController] Respawn ground: " + (hit.collider ? hit.collider->GetSceneObject().Name() : std::string("-")));
        // Both points move by the same amount, so the heading is kept: ground 0.8 lower takes both
        // down by 0.8.
        const Vector3 shift = hit.point - p;
        p += shift;
        q += shift;
    }
    const auto place = [this](Vector3 pos) {
        // Body and transform are both written, so neither pulls the car back to its old place.
        if (rb) rb->SetPosition(pos);
        GetTransform().SetPosition(pos);
    };
    place(p);
    co_await Engine::Wait::Until([this, p] { return (GetTransform().Position() - p).SqrMagnitude() < kVectorEqual; });
    if (rb) rb->SetRotation(Quaternion::identity);
    GetTransform().SetRotation(Quaternion::identity);
    co_await Engine::Wait::Until([this] { return Quaternion::Dot(GetTransform().Rotation(), Quaternion::identity) > 0.999999f; });
    // The turn is worked out on the transform and then copied to the body; it needs the final
    // position, so it comes after the waits.
    GetTransform().LookAt(q);
    if (rb) {
        rb->SetRotation(GetTransform().Rotation());
        rb->SetIsKinematic(false);
    }
    if (CarInputGate* input = InputOf(GetSceneObject())) input->isInputEnabled = true;
    co_await Engine::Wait::NextFrame();
}

} // namespace Arcade
