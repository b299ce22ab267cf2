/*
 * Keeps a hinge joint in the physics world in step with the component's life and settings. Connect
 * makes the joint and stores its id, Disconnect removes it, and the lifecycle callbacks lead to
 * those two. A new anchor or axis rebuilds a live joint, while new limits are pushed into the one
 * that exists. Setters called before connection just store their values, which Connect reads
 * later.
 */
#include "engine/physics/Hinge.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

using namespace PhysicsConvert;

// joint_ and started_ keep their defaults, so the copy connects only once its own Start has run.
Hinge::Hinge(const Hinge& other)
    : Component(other), anchor_(other.anchor_), axis_(other.axis_), useLimits_(other.useLimits_), limits_(other.limits_) {}

PhysicsWorld* Hinge::World() const {
    if (!IsAttached()) return nullptr;
    PhysicsScene* scene = PhysicsScene::Of(GetSceneObject().GetWorld());
    return scene ? &scene->GetPhysicsWorld() : nullptr;
}

void Hinge::SetAnchor(Vector3 local) {
    anchor_ = local;
    Reconnect();
}

void Hinge::SetAxis(Vector3 local) {
    axis_ = local;
    Reconnect();
}

void Hinge::SetUseLimits(bool use) {
    useLimits_ = use;
    ApplyLimits();
}

void Hinge::SetLimits(HingeLimits limits) {
    limits_ = limits;
    ApplyLimits();
}

bool Hinge::IsConnected() const {
    PhysicsWorld* w = World();
    return w && w->IsValid(joint_);
}

float Hinge::Angle() const {
    PhysicsWorld* w = World();
    return w && w->IsValid(joint_) ? w->HingeAngle(joint_) * Math::Rad2Deg : 0.0f;
}

void Hinge::Start() {
    started_ = true;
    Connect();
}

void Hinge::OnEnable() {
    // Enabling before Start does nothing, as Start itself connects; later enables bring back the
    // joint that OnDisable removed.
    if (started_) Connect();
}

void Hinge::OnDisable() { Disconnect(); }
void Hinge::OnDestroy() { Disconnect(); }

void Hinge::Connect() {
    PhysicsWorld* w = World();
    if (!w || w->IsValid(joint_)) return;
    auto* body = GetComponent<Rigidbody>();
    if (!body || !body->BodyId().IsValid()) {
        Debug::LogWarning("[Hinge] No simulated Rigidbody on the object: nothing to hold", this);
        return;
    }
    const Transform& t = GetSceneObject().GetTransform();
    // A transform moved since the last step reaches the body only in the next one; the joint's
    // rest pose must be where the object stands now.
    body->SetPosition(t.Position());
    body->SetRotation(t.Rotation());
    joint_ = w->AddHinge(body->BodyId(), ToBt(t.TransformPoint(anchor_)), ToBt(t.TransformDirection(axis_)));
    ApplyLimits();
}

void Hinge::Disconnect() {
    if (PhysicsWorld* w = World()) w->RemoveJoint(joint_);
    joint_ = {};
}

void Hinge::Reconnect() {
    // Without a joint there is nothing to rebuild; otherwise the new joint takes the present pose
    // as its zero angle.
    if (!IsConnected()) return;
    Disconnect();
    Connect();
}

void Hinge::ApplyLimits() const {
    PhysicsWorld* w = World();
    if (!w || !w->IsValid(joint_)) return;
    // Limits are stored in degrees and the joint takes radians: 90 becomes about 1.571.
    w->SetHingeLimits(joint_, useLimits_, limits_.min * Math::Deg2Rad, limits_.max * Math::Deg2Rad);
}

} // namespace Engine
