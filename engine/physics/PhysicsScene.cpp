/*
 * Ties a World's Rigidbody and Collider components to bodies and shapes in a PhysicsWorld and runs
 * the fixed step. Components are listed by instance id and looked up again before use, so a
 * destroyed one simply drops out. Each step pushes moved transforms in, runs the wheels, steps the
 * physics, writes poses back and then sends contact and trigger callbacks. The synced pose kept on
 * a component tells a move made by game code from one physics wrote itself. A static registry maps
 * a World to its scene, with the last answer cached.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace Engine {

using namespace PhysicsConvert;

namespace {

// Pairs a world with its scene and owns neither; the scene's constructor adds the entry and its
// destructor takes it out.
struct Registration {
    const World* world;
    PhysicsScene* scene;
};

std::vector<Registration>& Registry() {
    static std::vector<Registration> registry;
    return registry;
}

// The last answer of Of(): bodies and queries ask it for one world over and over.
Registration lastFound{nullptr, nullptr};

template <typename T>
T* Find(std::uint64_t id) {
    // Zero stands for no object. The dynamic_cast also gives null when the id belongs to an object
    // of another type, which FindKnown does not check.
    return id ? dynamic_cast<T*>(Object::FindById(id)) : nullptr;
}

// For ids taken from a component of type T: an id is never given to another object, so what it
// finds, if anything, is that component.
template <typename T>
T* FindKnown(std::uint64_t id) {
    return id ? static_cast<T*>(Object::FindById(id)) : nullptr;
}

// Moved by game code since physics last wrote it (a round trip through a parent chain may differ
// in the last bits, which is not a move).
bool Moved(Vector3 p0, Quaternion r0, Vector3 p1, Quaternion r1) {
    // The limit is on the squared distance, so 1e-10 means 0.00001 units. Callers compare with the
    // last synced pose, not with the previous step's, so a slow drift adds up until it counts as a
    // move.
    if ((p0 - p1).SqrMagnitude() > 1e-10f) return true;
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so the limit lies near 0.05 degrees.
    return std::fabs(Quaternion::Dot(r0, r1)) < 1.0f - 1e-7f;
}

// The nearest Rigidbody at or above the collider that is in the physics world.
Rigidbody* OwnerBody(const Collider& c) {
    // The climb starts at the collider's own object and ends at the first Rigidbody, simulated or
    // not. If that one has no body the answer is null, even when a parent higher up has a live
    // one, and the collider is then treated as static.
    for (const Transform* t = &c.GetTransform(); t; t = t->Parent())
        if (auto* rb = t->GetSceneObject().GetComponent<Rigidbody>()) return rb->BodyId().IsValid() ? rb : nullptr;
    return nullptr;
}

} // namespace

// Working memory for one nesting level of Dispatch, kept between steps so that its vectors need
// not be allocated again.
struct PhysicsScene::DispatchBuffers {
    std::vector<PhysicsPairEvent> events; // the first of them are this step's
    Collision collision;
    std::vector<ObjectId> receivers;
};

PhysicsScene::PhysicsScene(World& world) : world_(world), physics_(std::make_unique<PhysicsWorld>()) {
    // Must come before the registration below. A second scene never enters the registry, so Of
    // keeps returning the first.
    if (Of(world)) {
        Debug::LogError("[Physics] A world has one physics scene; this second one stays unused");
        return;
    }
    Registry().push_back({&world, this});
    // Drops the cached answer whenever the registry changes, so that Of searches it again.
    lastFound = {nullptr, nullptr};
    const auto components = world.AllComponents(false);
    // Bodies go in first so that colliders find their owner. AddRigidbody already attaches the
    // colliders beneath it, which is why the second pass skips those that have a shape.
    for (Component* c : components)
        if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && rb->IsCreated() && rb->IsActiveAndEnabled()) AddRigidbody(*rb);
    for (Component* c : components)
        if (auto* col = dynamic_cast<Collider*>(c); col && col->IsCreated() && col->IsActiveAndEnabled())
            if (!col->shape_.IsValid()) AttachCollider(*col);
}

PhysicsScene::~PhysicsScene() {
    auto& r = Registry();
    // Matched by scene, not by world: an unregistered second scene removes nothing here and leaves
    // the first one's entry in place.
    r.erase(std::remove_if(r.begin(), r.end(), [this](const Registration& e) { return e.scene == this; }), r.end());
    lastFound = {nullptr, nullptr};
    // The components outlive this scene; they must not name its bodies any more.
    for (auto id : colliders_)
        if (auto* c = Find<Collider>(id)) {
            c->shape_ = {};
            c->ownBody_ = {};
            c->attachedBody_ = 0;
        }
    for (auto id : bodies_)
        if (auto* rb = Find<Rigidbody>(id)) rb->body_ = {};
}

PhysicsScene& PhysicsScene::Install(MainLoop& loop) {
    // A repeated call returns the scene in place and adds no second hook, which would step the
    // physics twice per fixed step.
    if (PhysicsScene* existing = Of(loop.GetWorld())) return *existing;
    // The hook owns the scene, so it goes away with the loop's hooks, before the loop's world.
    auto scene = std::make_shared<PhysicsScene>(loop.GetWorld());
    loop.AddHook(LoopPhase::FixedStep, [scene]() { scene->Simulate(Time::fixedDeltaTime()); });
    return *scene;
}

PhysicsScene* PhysicsScene::Of(const World& world) {
    // The cache starts with a null world, which can't equal the address of a reference, so an
    // empty cache never matches.
    if (lastFound.world == &world) return lastFound.scene;
    for (const auto& e : Registry())
        if (e.world == &world) {
            lastFound = e;
            return e.scene;
        }
    // A miss is not cached, so a scene registered later is found at once.
    return nullptr;
}

PhysicsScene* PhysicsScene::Current() {
    World* w = World::Current();
    return w ? Of(*w) : nullptr;
}

// ------------------------------------------------------------------------------------------------
// registration

void PhysicsScene::AddRigidbody(Rigidbody& rb) {
    // A body that is already in the world is left alone, so repeated calls do no harm.
    if (rb.body_.IsValid()) return;
    Transform& t = rb.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    PhysicsWorld& w = *physics_;
    rb.body_ = w.CreateBody(rb.isKinematic_ ? PhysicsBodyKind::Kinematic : PhysicsBodyKind::Dynamic,
                            ToBt(position, rotation), &rb);
    // The component's stored values are copied onto the new body. The velocities include those
    // RemoveRigidbody saved, so a body taken out and put back goes on moving as before.
    w.SetMass(rb.body_, rb.mass_);
    w.SetDrag(rb.body_, rb.drag_);
    w.SetAngularDrag(rb.body_, rb.angularDrag_);
    w.SetMaxAngularVelocity(rb.body_, rb.maxAngularVelocity_);
    w.SetUseGravity(rb.body_, rb.useGravity_);
    w.SetConstraints(rb.body_, static_cast<int>(rb.constraints_));
    w.SetLinearVelocity(rb.body_, ToBt(rb.velocity_));
    w.SetAngularVelocity(rb.body_, ToBt(rb.angularVelocity_));
    // Recorded from the same pose the body was created with, so the next SyncInputs sees no move.
    rb.syncedPosition_ = position;
    rb.syncedRotation_ = rotation;
    if (std::find(bodies_.begin(), bodies_.end(), rb.InstanceId()) == bodies_.end())
        bodies_.push_back(rb.InstanceId());
    // Runs after body_ is set, because OwnerBody accepts only a Rigidbody whose body id is valid.
    RehomeColliders(rb);
    // Applied once the colliders are on the body, and only if the component's flag says a centre
    // was set.
    if (rb.centerOfMassSet_) w.SetCenterOfMass(rb.body_, ToBt(rb.centerOfMass_));
}

void PhysicsScene::RemoveRigidbody(Rigidbody& rb) {
    if (!rb.body_.IsValid()) return;
    PhysicsWorld& w = *physics_;
    // Read back while the body still exists; after DestroyBody the velocities could no longer be
    // fetched.
    rb.velocity_ = ToVector3(w.LinearVelocity(rb.body_));
    rb.angularVelocity_ = ToVector3(w.AngularVelocity(rb.body_));
    // Its colliders' pairs end while the colliders still exist, so the other side hears of it.
    std::vector<Collider*> attached;
    // First pass: collects the colliders and switches their shapes off. Removal waits for the next
    // loop, so no shape goes before all of them are off.
    for (auto id : colliders_)
        if (auto* c = Find<Collider>(id); c && c->attachedBody_ == rb.InstanceId()) {
            attached.push_back(c);
            if (c->shape_.IsValid()) w.SetShapeEnabled(c->shape_, false);
        }
    for (Collider* c : attached) {
        if (c->shape_.IsValid()) w.RemoveShape(c->shape_);
        c->shape_ = {};
        c->attachedBody_ = 0;
    }
    w.DestroyBody(rb.body_);
    // Cleared before the colliders are attached again. OwnerBody then no longer accepts this
    // Rigidbody, and its active colliders come back on static bodies of their own.
    rb.body_ = {};
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb.InstanceId()), bodies_.end());
    for (Collider* c : attached)
        if (c->IsActiveAndEnabled()) AttachCollider(*c);
}

namespace {

// The collider's geometry on the body it belongs to; false when it has none yet.
bool BuildDesc(const Collider& c, Rigidbody* owner, PhysicsShapeDesc& desc,
               bool (*describe)(const Collider&, PhysicsShapeDesc&, Vector3)) {
    // The describe callback gets the world scale, because the poses combined below carry only
    // position and rotation.
    const Transform& t = c.GetTransform();
    if (!describe(c, desc, t.LossyScale())) return false;
    if (owner) {
        const Transform& bt = owner->GetTransform();
        // The collider's pose seen from the body. With the body at (10, 0, 0) and the collider at
        // (10, 2, 0), both unrotated, the offset is (0, 2, 0). The shape's own local pose is then
        // applied inside it, which is why rel stands on the left.
        const btTransform rel = ToBt(bt.Position(), bt.Rotation()).inverse() * ToBt(t.Position(), t.Rotation());
        desc.localPose = rel * desc.localPose;
    }
    return true;
}

} // namespace

void PhysicsScene::AttachCollider(Collider& c) {
    PhysicsWorld& w = *physics_;
    // Starts from nothing, so the same call serves a first attach and a change of owner. The shape
    // goes before the static body that carries it.
    if (c.shape_.IsValid()) w.RemoveShape(c.shape_);
    if (c.ownBody_.IsValid()) w.DestroyBody(c.ownBody_);
    c.shape_ = {};
    c.ownBody_ = {};
    Rigidbody* owner = OwnerBody(c);
    // Set even for colliders that are not shapes, as StepWheels groups wheels by this id.
    c.attachedBody_ = owner ? owner->InstanceId() : 0;
    c.syncedLayer_ = c.GetSceneObject().Layer();
    // Listed before the early returns below, so a wheel or a collider without geometry is still
    // tracked by SyncInputs.
    if (std::find(colliders_.begin(), colliders_.end(), c.InstanceId()) == colliders_.end()) {
        colliders_.push_back(c.InstanceId());
        wheelsStale_ = true;
    }
    if (!c.IsShape()) return;

    PhysicsShapeDesc desc;
    // Written inside a member function, the lambda has PhysicsScene's access to Collider. It
    // captures nothing, so it converts to the plain function pointer BuildDesc takes.
    auto describe = [](const Collider& col, PhysicsShapeDesc& d, Vector3 scale) { return col.Describe(d, scale); };
    // A collider with no geometry yet, such as a mesh without vertices, stays registered without a
    // shape; RefreshColliderGeometry attaches it once there is some.
    if (!BuildDesc(c, owner, desc, describe)) return;
    PhysicsShapeProps props;
    props.layer = c.GetSceneObject().Layer();
    props.isTrigger = c.isTrigger_;
    props.enabled = true;
    if (c.material_) props.material = c.material_->Values();
    // Queries and Dispatch turn a shape handle back into its Collider through this pointer.
    props.user = &c;
    PhysicsBodyId body;
    if (owner) {
        body = owner->body_;
    } else {
        const Transform& t = c.GetTransform();
        // Without a Rigidbody the collider gets a static body of its own. The pose is recorded so
        // that SyncInputs can move that body when game code moves the object.
        c.syncedPosition_ = t.Position();
        c.syncedRotation_ = t.Rotation();
        c.ownBody_ = w.CreateBody(PhysicsBodyKind::Static, ToBt(c.syncedPosition_, c.syncedRotation_), &c);
        body = c.ownBody_;
    }
    c.shape_ = w.AddShape(body, desc, props);
    if (!c.shape_.IsValid()) Debug::LogError("[Physics] " + c.GetSceneObject().Name() + ": the collider has no usable shape", &c);
}

void PhysicsScene::SetColliderEnabled(Collider& c, bool enabled) {
    // An existing shape is only switched on or off and keeps its id. Without one, enabling does a
    // full attach and disabling has nothing to do.
    if (c.shape_.IsValid()) {
        physics_->SetShapeEnabled(c.shape_, enabled);
        return;
    }
    if (enabled) AttachCollider(c);
}

void PhysicsScene::RemoveCollider(Collider& c) {
    PhysicsWorld& w = *physics_;
    if (c.shape_.IsValid()) w.RemoveShape(c.shape_);
    if (c.ownBody_.IsValid()) w.DestroyBody(c.ownBody_);
    c.shape_ = {};
    c.ownBody_ = {};
    c.attachedBody_ = 0;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c.InstanceId()), colliders_.end());
    // wheelColliders_ is drawn from colliders_, so each change to that list must mark it stale.
    wheelsStale_ = true;
}

void PhysicsScene::RefreshColliderGeometry(Collider& c) {
    // Without a shape there is nothing to update in place, but new geometry may now allow the
    // attach that failed before.
    if (!c.shape_.IsValid()) {
        if (c.IsCreated() && c.IsActiveAndEnabled()) AttachCollider(c);
        return;
    }
    PhysicsShapeDesc desc;
    auto describe = [](const Collider& col, PhysicsShapeDesc& d, Vector3 scale) { return col.Describe(d, scale); };
    if (!BuildDesc(c, Find<Rigidbody>(c.attachedBody_), desc, describe)) {
        // The geometry is gone, for example a mesh set to no vertices. RemoveCollider takes out
        // the shape and the static body but also the list entry, so the id is put back, now at the
        // end.
        RemoveCollider(c);
        colliders_.push_back(c.InstanceId());
        wheelsStale_ = true;
        return;
    }
    // Changes the shape in place, so its id stays the same.
    physics_->SetShapeGeometry(c.shape_, desc);
}

void PhysicsScene::RehomeColliders(Rigidbody& rb) {
    // Two sources are joined: colliders under the body's object, which it may gain, and those
    // attached to it but no longer beneath it, which it may lose.
    std::vector<Collider*> candidates = rb.GetSceneObject().GetComponentsInChildren<Collider>(true);
    for (auto id : colliders_)
        if (auto* c = Find<Collider>(id); c && c->attachedBody_ == rb.InstanceId())
            if (std::find(candidates.begin(), candidates.end(), c) == candidates.end()) candidates.push_back(c);
    for (Collider* c : candidates) {
        if (!c->IsCreated() || !c->IsActiveAndEnabled()) continue;
        Rigidbody* owner = OwnerBody(*c);
        const ObjectId ownerId = owner ? owner->InstanceId() : 0;
        const bool registered = std::find(colliders_.begin(), colliders_.end(), c->InstanceId()) != colliders_.end();
        // Attaches only where something differs: not registered yet, another owner, or a shape
        // still missing. The others keep their shapes and ids.
        if (!registered || ownerId != c->attachedBody_ || (c->IsShape() && !c->shape_.IsValid())) AttachCollider(*c);
    }
}

// ------------------------------------------------------------------------------------------------
// the step

void PhysicsScene::Simulate(float dt) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(dt > 0.0f)) return;
    // The order matters. The wheels need bodies at their current poses and must run before the
    // step, and transforms are written back before Dispatch so that callbacks see where objects
    // ended up.
    SyncInputs();
    StepWheels(dt);
    physics_->Step(dt);
    WriteBack();
    Dispatch();
}

void PhysicsScene::SyncInputs() {
    PhysicsWorld& w = *physics_;
    // One scratch vector serves both lists. After the swap it holds the old body list, which is
    // cleared and filled again for the colliders.
    std::vector<std::uint64_t>& keep = syncScratch_;
    keep.clear();
    for (auto id : bodies_) {
        auto* rb = FindKnown<Rigidbody>(id);
        // A body that is destroyed or out of the world is left off keep and so drops out of
        // bodies_.
        if (!rb || !rb->body_.IsValid()) continue;
        keep.push_back(id);
        const Transform& t = rb->GetTransform();
        const Vector3 p = t.Position();
        const Quaternion r = t.Rotation();
        if (Moved(p, r, rb->syncedPosition_, rb->syncedRotation_)) {
            w.SetPose(rb->body_, ToBt(p, r));
            rb->syncedPosition_ = p;
            rb->syncedRotation_ = r;
        }
    }
    bodies_.swap(keep);
    keep.clear();
    for (auto id : colliders_) {
        auto* c = FindKnown<Collider>(id);
        if (!c) continue;
        keep.push_back(id);
        const int layer = c->GetSceneObject().Layer();
        if (layer != c->syncedLayer_) {
            c->syncedLayer_ = layer;
            if (c->shape_.IsValid()) w.SetShapeLayer(c->shape_, layer);
        }
        // Only a collider with a static body of its own is followed here; one on a Rigidbody
        // travels with that body.
        if (c->ownBody_.IsValid()) {
            const Transform& t = c->GetTransform();
            const Vector3 p = t.Position();
            const Quaternion r = t.Rotation();
            if (Moved(p, r, c->syncedPosition_, c->syncedRotation_)) {
                w.SetPose(c->ownBody_, ToBt(p, r));
                c->syncedPosition_ = p;
                c->syncedRotation_ = r;
            }
        }
    }
    // keep is colliders_ minus the dead entries, in the same order, so equal sizes mean that
    // nothing changed.
    if (keep.size() != colliders_.size()) wheelsStale_ = true;
    colliders_.swap(keep);
}

// Sprung mass per wheel: the split of the body's weight that balances about the centre of mass
// (least-squares spread, negative shares cut off), equal shares when the wheels cannot balance it.
void PhysicsScene::StepWheels(float dt) {
    // Grouped by body id, each body's wheels in registration order.
    if (wheelsStale_) {
        // The colliders that are not shapes, in registration order: only the list's changes change it.
        wheelsStale_ = false;
        wheelColliders_.clear();
        for (auto id : colliders_)
            if (auto* c = FindKnown<Collider>(id); c && !c->IsShape()) wheelColliders_.push_back(id);
    }
    std::vector<WheelOfBody>& all = wheelScratch_;
    all.clear();
    for (auto id : wheelColliders_) {
        auto* c = FindKnown<Collider>(id);
        if (!c) continue;
        auto* wheel = dynamic_cast<WheelCollider*>(c);
        // A wheel without a Rigidbody has no weight to carry and is skipped.
        if (!wheel || !wheel->IsActiveAndEnabled() || !wheel->attachedBody_) continue;
        all.push_back({wheel->attachedBody_, wheel});
    }
    // Stable, and without the temporary buffer std::stable_sort takes: the wheels of a car mostly
    // come together already.
    for (std::size_t i = 1; i < all.size(); ++i)
        for (std::size_t j = i; j > 0 && all[j].body < all[j - 1].body; --j) std::swap(all[j], all[j - 1]);
    std::vector<double>& x = wheelX_;
    std::vector<double>& z = wheelZ_;
    std::vector<double>& weights = wheelWeights_;
    // Relies on the sort above: the wheels of one body lie next to each other, and each pass
    // handles one such run.
    for (std::size_t first = 0; first < all.size();) {
        const std::uint64_t bodyId = all[first].body;
        std::size_t end = first;
        while (end < all.size() && all[end].body == bodyId) ++end;
        const std::size_t n = end - first;
        WheelOfBody* wheels = all.data() + first;
        // Moved on before the continue below; otherwise a body that is gone would repeat the same
        // run forever.
        first = end;
        auto* rb = FindKnown<Rigidbody>(bodyId);
        if (!rb || !rb->body_.IsValid()) continue;
        const btVector3 com = physics_->CenterOfMass(rb->body_);
        x.assign(n, 0.0);
        z.assign(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 m = wheels[i].wheel->MountInBody();
            // Offsets from the centre of mass along x and z. Height along y plays no part in the
            // balance.
            x[i] = m.x - com.x();
            z[i] = m.z - com.z();
        }
        // Minimum-norm weights w with sum w = 1, sum w x = 0, sum w z = 0: w = Aᵀ (A Aᵀ)⁻¹ (1, 0, 0).
        double a[3][3] = {};
        // Adds up A Aᵀ, where A has a row of ones, a row of x and a row of z. The result is 3 by 3
        // whatever the number of wheels.
        for (std::size_t i = 0; i < n; ++i) {
            const double row[3] = {1.0, x[i], z[i]};
            for (int r = 0; r < 3; ++r)
                for (int k = 0; k < 3; ++k) a[r][k] += row[r] * row[k];
        }
        auto det3 = [](double m[3][3]) {
            return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                   m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        };
        // Equal shares come first and remain if the system below can't be solved. n is at least 1
        // here, so the division is defined.
        weights.assign(n, 1.0 / static_cast<double>(n));
        const double det = det3(a);
        // The determinant vanishes when the wheels lie on one line, as with one or two wheels. NaN
        // fails the test too, and equal shares remain.
        if (std::fabs(det) > 1e-9) {
            // Solve a · y = (1, 0, 0) by Cramer's rule.
            double y[3];
            for (int col = 0; col < 3; ++col) {
                double m[3][3];
                // Column col of a is replaced by the right-hand side (1, 0, 0), as Cramer's rule
                // asks.
                for (int r = 0; r < 3; ++r)
                    for (int k = 0; k < 3; ++k) m[r][k] = k == col ? (r == 0 ? 1.0 : 0.0) : a[r][k];
                y[col] = det3(m) / det;
            }
            double sum = 0.0;
            for (std::size_t i = 0; i < n; ++i) {
                // Wheels at x = ±1 with z = 1 in front and z = -2 behind give y = (5/18, 0, 1/18):
                // each front wheel gets 1/3 and each rear one 1/6. A body of mass 1200 then puts
                // 400 on each front wheel and 200 on each rear one.
                weights[i] = std::max(0.0, y[0] + y[1] * x[i] + y[2] * z[i]);
                sum += weights[i];
            }
            // Cutting off negative shares raises the total above 1, so it is scaled back to keep
            // the wheels' masses adding up to the body's.
            if (sum > 0.0)
                for (auto& wgt : weights) wgt /= sum;
            else
                std::fill(weights.begin(), weights.end(), 1.0 / static_cast<double>(n));
        }
        const float mass = rb->Mass();
        for (std::size_t i = 0; i < n; ++i) wheels[i].wheel->PhysicsStep(dt, static_cast<float>(weights[i] * mass));
    }
}

void PhysicsScene::WriteBack() {
    PhysicsWorld& w = *physics_;
    for (auto id : bodies_) {
        auto* rb = FindKnown<Rigidbody>(id);
        if (!rb || !rb->body_.IsValid()) continue;
        const btTransform pose = w.Pose(rb->body_);
        Transform& t = rb->GetTransform();
        const Vector3 p = ToVector3(pose.getOrigin());
        const Quaternion r = ToQuaternion(pose.getRotation());
        const Vector3 sp = rb->syncedPosition_;
        const Quaternion sr = rb->syncedRotation_;
        // Exact comparison on purpose: a resting body's pose equals what was last synced, so its
        // transform is not touched, while even a tiny real motion is written.
        if (p.x == sp.x && p.y == sp.y && p.z == sp.z && r.x == sr.x && r.y == sr.y && r.z == sr.z && r.w == sr.w)
            continue;
        t.SetPositionAndRotation(p, r);
        // Read back from the transform instead of taking p and r. Under a parent the stored pose
        // may differ in the last bits, and SyncInputs compares with what the transform returns.
        rb->syncedPosition_ = t.Position();
        rb->syncedRotation_ = t.Rotation();
    }
}

namespace {

// The trigger kinds must stay ahead of the collision kinds, as SendTo tells them apart with kind
// <= TriggerExit.
enum class Callback { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };

// Every created component of the object, looked up by id at each call: a callback may destroy the
// next receiver.
void SendTo(SceneObject& go, Callback kind, Collider* other, const Collision* collision, std::vector<ObjectId>& ids) {
    // An object inactive in the hierarchy hears nothing, exit callbacks included.
    if (!go.ActiveInHierarchy()) return;
    ids.clear();
    // The ids are taken before the first call, so components that a callback adds do not hear this
    // event.
    for (std::size_t i = 0, n = go.ComponentCount(); i < n; ++i) ids.push_back(go.ComponentAt(i)->InstanceId());
    for (ObjectId id : ids) {
        auto* c = FindKnown<Component>(id);
        if (!c || !c->IsCreated()) continue;
        // A class without trigger callbacks of its own has only the empty ones.
        if (kind <= Callback::TriggerExit && !c->HearsTriggers()) continue;
        switch (kind) {
        case Callback::TriggerEnter: c->OnEnterTrigger(*other); break;
        case Callback::TriggerStay: c->OnStayInTrigger(*other); break;
        case Callback::TriggerExit: c->OnLeaveTrigger(*other); break;
        case Callback::CollisionEnter: c->OnContactBegin(*collision); break;
        case Callback::CollisionStay: c->OnContactStay(*collision); break;
        case Callback::CollisionExit: c->OnContactEnd(*collision); break;
        }
    }
}

} // namespace

// Tells both sides of each pair event about it: first the collider's own object, then the object
// of its Rigidbody if that is another one. Colliders are resolved again between calls, since any
// callback may destroy them.
void PhysicsScene::Dispatch() {
    PhysicsWorld& w = *physics_;
    // The step's events are copied into this level's buffers, which keep their room from step to
    // step: a callback that steps the physics again replaces the world's events, not these.
    if (dispatchBuffers_.size() <= dispatchDepth_) dispatchBuffers_.push_back(std::make_unique<DispatchBuffers>());
    // The buffers are held by pointer, so this reference stays good when a nested Dispatch makes
    // dispatchBuffers_ grow.
    DispatchBuffers& buffers = *dispatchBuffers_[dispatchDepth_];
    // Raises the depth for the length of this call and lowers it on the way out, even by an
    // exception. A callback that calls Simulate at depth 1 gets buffer 1, while the outer loop
    // goes on reading buffer 0.
    struct Level {
        std::size_t& depth;
        explicit Level(std::size_t& d) : depth(d) { ++depth; }
        ~Level() { --depth; }
    } level(dispatchDepth_);
    // Copied entry by entry into the room the buffer has, which it never gives back.
    const std::vector<PhysicsPairEvent>& stepEvents = w.Events();
    // The loops run to count, not to events.size(), as the buffer never shrinks. After a step with
    // 5 events and then one with 2, entries 2 to 4 are leftovers.
    const std::size_t count = stepEvents.size();
    std::vector<PhysicsPairEvent>& events = buffers.events;
    for (std::size_t i = 0; i < count; ++i) {
        if (i == events.size()) events.emplace_back();
        PhysicsPairEvent& to = events[i];
        const PhysicsPairEvent& from = stepEvents[i];
        to.type = from.type;
        to.trigger = from.trigger;
        to.a = from.a;
        to.b = from.b;
        to.relativeVelocity = from.relativeVelocity;
        CopyContacts(to.contacts, from.contacts);
    }
    Collision& collision = buffers.collision;
    for (std::size_t i = 0; i < count; ++i) {
        const PhysicsPairEvent& e = events[i];
        for (int side = 0; side < 2; ++side) {
            // Side 0 speaks to shape a about b, side 1 to shape b about a.
            const PhysicsShapeId selfId = side == 0 ? e.a : e.b;
            const PhysicsShapeId otherId = side == 0 ? e.b : e.a;
            // Looked up afresh: the previous callback may have destroyed either collider.
            auto* self = static_cast<Collider*>(w.ShapeUser(selfId));
            auto* other = static_cast<Collider*>(w.ShapeUser(otherId));
            // With either collider gone the other side has nothing to report either, so this
            // leaves the whole pair.
            if (!self || !other) break;
            // Ids are taken before the first callback, because self and its body may no longer
            // exist after it.
            const ObjectId selfObject = self->GetSceneObject().InstanceId();
            Rigidbody* selfBody = self->AttachedRigidbody();
            const ObjectId bodyObject = selfBody ? selfBody->GetSceneObject().InstanceId() : 0;
            Callback kind;
            // A fresh collision for every side, keeping the room for contacts.
            std::vector<ContactPoint> room = std::move(collision.contacts);
            room.clear();
            // Resets the fields so that nothing from the previous side remains; a trigger event
            // leaves them empty.
            collision = Collision{};
            collision.contacts = std::move(room);
            if (e.trigger) {
                kind = e.type == PhysicsEventType::Enter  ? Callback::TriggerEnter
                       : e.type == PhysicsEventType::Stay ? Callback::TriggerStay
                                                          : Callback::TriggerExit;
            } else {
                kind = e.type == PhysicsEventType::Enter  ? Callback::CollisionEnter
                       : e.type == PhysicsEventType::Stay ? Callback::CollisionStay
                                                          : Callback::CollisionExit;
                // The event's values are kept from the side of a, so b sees them reversed: a
                // normal of (0, 1, 0) becomes (0, -1, 0). The separation has no direction and
                // stays as it is.
                const float sign = side == 0 ? 1.0f : -1.0f;
                collision.collider = other;
                collision.rigidbody = other->AttachedRigidbody();
                // The reported object is the one with the Rigidbody when there is one, so a hit on
                // a child part names the whole.
                collision.gameObject =
                    collision.rigidbody ? &collision.rigidbody->GetSceneObject() : &other->GetSceneObject();
                collision.transform = &collision.gameObject->GetTransform();
                collision.relativeVelocity = ToVector3(e.relativeVelocity) * sign;
                collision.otherMaterial = other->SharedMaterial();
                for (const auto& pc : e.contacts) {
                    ContactPoint cp;
                    cp.point = ToVector3(pc.point);
                    cp.normal = ToVector3(pc.normal) * sign;
                    cp.separation = pc.separation;
                    cp.thisCollider = self;
                    cp.otherCollider = other;
                    collision.contacts.push_back(cp);
                }
            }
            if (auto* go = FindKnown<SceneObject>(selfObject)) SendTo(*go, kind, other, &collision, buffers.receivers);
            // A collider on the same object as its Rigidbody has been served by the call above;
            // without this test its components would hear the event twice.
            if (bodyObject && bodyObject != selfObject) {
                // Re-resolved: the collider's own callbacks may have removed the other one.
                other = static_cast<Collider*>(w.ShapeUser(otherId));
                if (!other) break;
                if (auto* go = FindKnown<SceneObject>(bodyObject)) SendTo(*go, kind, other, &collision, buffers.receivers);
            }
        }
    }
}

} // namespace Engine
