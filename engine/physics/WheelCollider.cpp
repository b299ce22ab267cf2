/*
 * Simulates a wheel as one downward ray per physics step. The step first works out the spin from
 * motor, damping and brake, then the suspension load from the ray hit, and then tyre forces
 * limited by that load. The resulting force goes to the attached body, and to the ground as well
 * when that is dynamic. Spin, compression and the last contact persist between steps and feed the
 * rpm, pose and ground-hit queries, which therefore show the latest step.
 */
#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsConvert;

namespace {

constexpr float kPi = 3.14159265358979f;
// Below this rolling speed (m/s) slip is measured against it, so that a car at rest has finite slip.
constexpr float kSlipSpeedFloor = 1.0f;
constexpr int kSolverIterations = 40;

// Root of g on [lo, hi] where g(lo) <= 0 <= g(hi); a fixed number of halvings keeps it repeatable.
template <typename G>
float Bisect(float lo, float hi, G&& g) {
    for (int i = 0; i < kSolverIterations; ++i) {
        const float mid = 0.5f * (lo + hi);
        // The upper end keeps g > 0 and the lower end g <= 0, so the root stays bracketed.
        if (g(mid) > 0.0f) hi = mid;
        else lo = mid;
    }
    return 0.5f * (lo + hi);
}

} // namespace

// Only settings are copied. Spin, compression and ground contact start from their defaults, so a
// copy begins at rest and ungrounded.
WheelCollider::WheelCollider(const WheelCollider& other)
    : Collider(other),
      center_(other.center_),
      radius_(other.radius_),
      mass_(other.mass_),
      dampingRate_(other.dampingRate_),
      suspensionDistance_(other.suspensionDistance_),
      forceAppPointDistance_(other.forceAppPointDistance_),
      spring_(other.spring_),
      forwardFriction_(other.forwardFriction_),
      sidewaysFriction_(other.sidewaysFriction_),
      motorTorque_(other.motorTorque_),
      brakeTorque_(other.brakeTorque_),
      steerAngle_(other.steerAngle_) {}

// The floor keeps the radius positive, whatever the sign of the input.
void WheelCollider::SetRadius(float radius) { radius_ = std::max(1e-3f, std::fabs(radius)); }
void WheelCollider::SetMass(float mass) { mass_ = std::max(1e-3f, mass); }
void WheelCollider::SetWheelDampingRate(float rate) { dampingRate_ = std::max(0.0f, rate); }
void WheelCollider::SetSuspensionDistance(float distance) { suspensionDistance_ = std::max(0.0f, distance); }
void WheelCollider::SetSuspensionSpring(JointSpring spring) {
    spring.spring = std::max(0.0f, spring.spring);
    spring.damper = std::max(0.0f, spring.damper);
    spring.targetPosition = std::clamp(spring.targetPosition, 0.0f, 1.0f);
    spring_ = spring;
}
void WheelCollider::SetBrakeTorque(float torque) { brakeTorque_ = std::max(0.0f, torque); }

// Radians per second to turns per minute: 10 rad/s is about 95.5 rpm.
float WheelCollider::Rpm() const { return omega_ * 60.0f / (2.0f * kPi); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    // The ground is remembered by id and looked up on each call, so the collider can be null even
    // when this returns true.
    hit.collider = groundCollider_ ? dynamic_cast<Collider*>(Object::FindById(groundCollider_)) : nullptr;
    return true;
}

Vector3 WheelCollider::Mount() const { return GetTransform().TransformPoint(center_); }

Vector3 WheelCollider::MountInBody() const {
    const Rigidbody* rb = AttachedRigidbody();
    if (!rb) return center_;
    const Transform& bt = rb->GetTransform();
    // Undoes only the body's rotation and position, not its scale, so the result stays in
    // world-sized units.
    return Quaternion::Inverse(bt.Rotation()) * (Mount() - bt.Position());
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = GetTransform();
    const float travel = grounded_ ? suspensionDistance_ - compression_ : suspensionDistance_;
    position = Mount() - t.Up() * travel;
    rotation = t.Rotation() * Quaternion::Euler(spinAngle_, steerAngle_, 0.0f);
}

bool WheelCollider::Describe(PhysicsShapeDesc&, Vector3) const { return false; }

void WheelCollider::PhysicsStep(float dt, float sprungMass) {
    sprungMass_ = sprungMass;
    Rigidbody* rb = AttachedRigidbody();
    PhysicsScene* scene = rb ? PhysicsScene::Of(GetSceneObject().GetWorld()) : nullptr;
    // Written as a negated comparison so that a NaN time step is turned away too. Spin and
    // compression keep their last values.
    if (!scene || !rb->BodyId().IsValid() || !(dt > 0.0f)) {
        grounded_ = false;
        return;
    }
    PhysicsWorld& w = scene->GetPhysicsWorld();
    const Transform& t = GetTransform();
    const Vector3 up = t.Up();
    const Vector3 mount = Mount();
    // A solid disc's inertia, half of mass times radius squared: 20 kg at 0.5 m gives 2.5. The
    // floor keeps the divisions below finite for tiny wheels.
    const float inertia = std::max(0.5f * mass_ * radius_ * radius_, 1e-4f);
    // The most spin the brake can remove in this step: 100 N·m over 0.02 s at inertia 2.5 is 0.8
    // rad/s.
    const float brakeStep = brakeTorque_ * dt / inertia;
    // Motor and bearing first; the brake holds the wheel like friction, never turning it backwards.
    const float omegaDriven = omega_ + (motorTorque_ - dampingRate_ * omega_) * dt / inertia;
    auto braked = [brakeStep](float spin) {
        if (std::fabs(spin) <= brakeStep) return 0.0f;
        return spin - std::copysign(brakeStep, spin);
    };

    const std::uint32_t mask = w.LayerCollisionMask(GetSceneObject().Layer());
    // The ray reaches the tyre's lowest point at full droop, and skips the wheel's own body so the
    // car cannot stand on itself.
    const auto hit = w.Raycast(ToBt(mount), ToBt(-up), suspensionDistance_ + radius_, mask,
                               TriggerQuery::Ignore, rb->BodyId());
    if (!hit) {
        grounded_ = false;
        compression_ = 0.0f;
        groundCollider_ = 0;
        omega_ = braked(omegaDriven);
        spinAngle_ = std::fmod(spinAngle_ + omega_ * dt * 180.0f / kPi, 360.0f);
        return;
    }

    grounded_ = true;
    const Vector3 point = ToVector3(hit->point);
    const Vector3 normal = ToVector3(hit->normal);
    // A hit at 0.6 m with radius 0.5 and suspension 0.3 leaves 0.1 of travel, so compression is
    // 0.2. A hit closer than the radius counts as fully compressed.
    const float travel = std::clamp(hit->distance - radius_, 0.0f, suspensionDistance_);
    compression_ = suspensionDistance_ - travel;

    // Other kinds of ground are treated as standing still and receive no reaction force.
    const bool groundMoves = w.Kind(hit->body) == PhysicsBodyKind::Dynamic;
    const Vector3 groundVelocity = groundMoves ? ToVector3(w.PointVelocity(hit->body, hit->point)) : Vector3::zero;
    const Vector3 v = rb->GetPointVelocity(point) - groundVelocity;

    // Suspension: carries the sprung weight at the target position, springs and damps around it.
    const float weight = sprungMass * std::max(0.0f, -Vector3::Dot(ToVector3(w.Gravity()), up));
    const float compressionSpeed = -Vector3::Dot(v, up);
    const float target = spring_.targetPosition * suspensionDistance_;
    // At the target compression and without vertical motion the load equals the weight. It stops
    // at 0 because the ground can push the wheel but not pull it.
    const float load = std::max(
        0.0f, weight + spring_.spring * (compression_ - target) + spring_.damper * compressionSpeed);

    // Tyre: forces solved so that they match the friction curves at the slip they leave behind
    // (implicit in the step), which keeps a heavy tyre force on a light wheel from oscillating.
    const Vector3 steered = Quaternion::AngleAxis(steerAngle_, up) * t.Forward();
    Vector3 forward = Vector3::ProjectOnPlane(steered, normal).Normalized();
    // A steered direction almost parallel to the normal leaves no usable projection, so the
    // unsteered one is tried.
    if (forward.SqrMagnitude() < 0.5f) forward = Vector3::ProjectOnPlane(t.Forward(), normal).Normalized();
    const Vector3 side = Vector3::Cross(normal, forward).Normalized();
    const float vLong = Vector3::Dot(v, forward);
    const float vLat = Vector3::Dot(v, side);
    const float m = std::max(sprungMass, 1.0f);

    auto forwardSlipAt = [&](float fx) {
        // A forward push on the car takes spin from the wheel and adds speed to the car, so more
        // force means less slip.
        const float spin = braked(omegaDriven - fx * radius_ * dt / inertia);
        const float ground = vLong + fx * dt / m;
        return (spin * radius_ - ground) / std::max(std::fabs(ground), kSlipSpeedFloor);
    };
    auto sidewaysSlipAt = [&](float fy) {
        return (vLat + fy * dt / m) / std::max(std::fabs(vLong), kSlipSpeedFloor);
    };
    const float fxMax = load * forwardFriction_.Peak();
    const float fyMax = load * sidewaysFriction_.Peak();
    float fx = 0.0f, fy = 0.0f;
    // The search spans the grip limit in both directions; without load or grip the force stays 0.
    if (fxMax > 0.0f)
        fx = Bisect(-fxMax, fxMax, [&](float f) { return f - load * forwardFriction_.Evaluate(forwardSlipAt(f)); });
    // The sign is flipped from the forward case because sideways force opposes the slide.
    if (fyMax > 0.0f)
        fy = Bisect(-fyMax, fyMax, [&](float f) { return f + load * sidewaysFriction_.Evaluate(sidewaysSlipAt(f)); });
    // Both directions share one grip budget.
    const float ux = fxMax > 0.0f ? fx / fxMax : 0.0f;
    const float uy = fyMax > 0.0f ? fy / fyMax : 0.0f;
    const float usage = std::sqrt(ux * ux + uy * uy);
    // Shares of 0.8 and 0.8 give a usage of about 1.13, so both forces shrink to about 0.71 of
    // their limits and keep their ratio.
    if (usage > 1.0f) {
        fx /= usage;
        fy /= usage;
    }

    // The spin is stored only now, from the limited force, so wheel and car feel the same push.
    omega_ = braked(omegaDriven - fx * radius_ * dt / inertia);
    spinAngle_ = std::fmod(spinAngle_ + omega_ * dt * 180.0f / kPi, 360.0f);

    const Vector3 force = up * load + forward * fx + side * fy;
    const Vector3 at = point + up * forceAppPointDistance_;
    rb->AddForceAtPosition(force, at, ForceMode::Force);
    // Equal and opposite at the same point, so a dynamic body underneath is pushed back.
    if (groundMoves) w.AddForceAtPosition(hit->body, ToBt(-force), ToBt(at), ForceMode::Force);

    hit_.point = point;
    hit_.normal = normal;
    hit_.forwardDir = forward;
    hit_.sidewaysDir = side;
    hit_.force = load;
    // Slip is evaluated again with the final forces, since the shared limit may have changed them
    // after the search.
    hit_.forwardSlip = forwardSlipAt(fx);
    hit_.sidewaysSlip = sidewaysSlipAt(fy);
    auto* ground = static_cast<Collider*>(w.ShapeUser(hit->shape));
    groundCollider_ = ground ? ground->InstanceId() : 0;
}

} // namespace Engine
