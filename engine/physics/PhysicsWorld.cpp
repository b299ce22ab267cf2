/*
 * Runs a rigid-body world on Bullet behind ids made of a slot index and a generation, so an id
 * stops resolving once its body or shape is gone. A change of shapes, mass or kind ends in
 * Rebuild(), which takes the body out of Bullet, remakes its collision shape and centre of mass
 * and puts it back. Step() turns gathered forces, drag and kinematic targets into velocities and
 * then runs Bullet, whose near callback hands the manifolds to FilterManifold(). That fills a
 * table of touching pairs, which CollectEvents() compares with the last step's table to make the
 * enter, stay and exit events.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

namespace {

constexpr const char* kTag = "[Physics] ";

using Impl = PhysicsWorld::Impl;

// Guards the 32-bit shifts and the matrix rows below: a layer of 32 would shift past the mask and
// index past the last row.
bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsWorld::LayerCount; }

// Combine() compares these ranks and not the enum's own values, so the order of the enumerators
// does not matter.
int CombineRank(PhysicsMaterialCombine c) {
    switch (c) {
    case PhysicsMaterialCombine::Average: return 0;
    case PhysicsMaterialCombine::Minimum: return 1;
    case PhysicsMaterialCombine::Multiply: return 2;
    case PhysicsMaterialCombine::Maximum: return 3;
    }
    return 0;
}

// The stronger of the two modes wins (Maximum over Multiply over Minimum over Average).
float Combine(float a, PhysicsMaterialCombine ca, float b, PhysicsMaterialCombine cb) {
    // Equal ranks mean equal modes, so a tie gives the same result either way. With 0.4 on Average
    // and 0.8 on Maximum, Maximum wins and the result is 0.8.
    const PhysicsMaterialCombine mode = CombineRank(ca) >= CombineRank(cb) ? ca : cb;
    switch (mode) {
    case PhysicsMaterialCombine::Average: return 0.5f * (a + b);
    case PhysicsMaterialCombine::Minimum: return std::min(a, b);
    case PhysicsMaterialCombine::Multiply: return a * b;
    case PhysicsMaterialCombine::Maximum: return std::max(a, b);
    }
    return 0.5f * (a + b);
}

// Pairs are wanted when at least one side can move; layers and triggers are sorted out per shape
// in the near callback, because a pair refused here would not come back while the boxes overlap.
struct OverlapFilter final : btOverlapFilterCallback {
    explicit OverlapFilter(const Impl* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = world->BodyOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const auto* b = world->BodyOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true; // query objects
        return a->kind != PhysicsBodyKind::Static || b->kind != PhysicsBodyKind::Static;
    }
    const Impl* world;
};

// Puts the engine's rules into Bullet's narrow phase: needsCollision() decides which pairs are
// computed at all, and Near() drops pairs by layer and kind, then filters the contacts that were
// found.
struct Dispatcher final : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* config, Impl* w) : btCollisionDispatcher(config), world(w) {
        setNearCallback(&Dispatcher::Near);
    }

    // For two bodies of this world the activity rule is OnCreate(), which also lets a kinematic
    // body meet a static one, as triggers need. Objects that are not bodies here keep Bullet's own
    // rule. CollectEvents() uses the same test to tell a pair that was skipped from one that
    // parted, so the two must stay in agreement.
    bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override {
        const auto* a = world->BodyOf(o0);
        const auto* b = world->BodyOf(o1);
        if (!a || !b) return btCollisionDispatcher::needsCollision(o0, o1);
        return Impl::OnCreate(*a) || Impl::OnCreate(*b);
    }

    static void Near(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info) {
        auto& self = static_cast<Dispatcher&>(d);
        const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const auto* a = self.world->BodyOf(o0);
        const auto* b = self.world->BodyOf(o1);
        if (a && b) {
            // A coarse test over all layers of both bodies, which saves the narrow phase when no
            // pair of their shapes could collide. FilterManifold() repeats it for the exact two
            // shapes.
            if (!self.world->AnyLayersCollide(a->layerBits, b->layerBits)) return;
            const bool anyDynamic = a->kind == PhysicsBodyKind::Dynamic || b->kind == PhysicsBodyKind::Dynamic;
            // Two bodies that the solver cannot push matter only for overlaps, such as a kinematic
            // door passing through a static trigger.
            if (!anyDynamic && !a->hasTrigger && !b->hasTrigger) return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, d, info);
        // The algorithm is still null if needsCollision() refused the pair before one was made,
        // and then there are no manifolds to read.
        if (!pair.m_algorithm || !a || !b) return;
        // getAllContactManifolds() appends, so the list has to be emptied first. Resizing to zero
        // keeps its memory for the next pair.
        self.manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(self.manifolds);
        for (int i = 0; i < self.manifolds.size(); ++i) self.world->FilterManifold(self.manifolds[i]);
    }

    Impl* world;
    btManifoldArray manifolds;
};

// Multiplies component by component. With a body's factor as the second argument it removes the
// frozen axes: (1, 2, 3) times (1, 0, 1) is (1, 0, 3).
btVector3 Hadamard(const btVector3& a, const btVector3& b) { return {a.x() * b.x(), a.y() * b.y(), a.z() * b.z()}; }

} // namespace

// ------------------------------------------------------------------------------------------------
// Impl

Impl::Impl(btVector3 g) : gravity(g) {
    // Each row is the set of layers that one layer collides with, so at the start every layer
    // collides with every other and with itself.
    for (auto& row : matrix) row = 0xFFFFFFFFu;
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<Dispatcher>(config.get(), this);
    broadphase = std::make_unique<btDbvtBroadphase>();
    filter = std::make_unique<OverlapFilter>(this);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // Bullet's world keeps plain pointers to these four objects, so they must exist before it and
    // outlive it.
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(), config.get());
    world->setGravity(gravity);
    // Statics get their bounds refreshed when they move, not every step.
    world->setForceUpdateAllAabbs(false);
    // Same order of constraints every run: results repeat to the last bit.
    world->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
}

// The bodies leave the world while their shapes and records still exist, because the removal works
// on the body's broadphase proxy and cached pairs.
Impl::~Impl() {
    for (auto& b : bodies)
        if (b.alive && b.inWorld) world->removeRigidBody(b.rb.get());
}

// Resolves an id to its record, or null when the slot is free or has been given to another body.
// If slot 3 was reused and now has generation 2, the id {3, 1} finds nothing. The pointer leads
// into the body storage, which CreateBody() may grow.
Impl::BodyRecord* Impl::Body(PhysicsBodyId id) {
    if (!id.IsValid() || id.index >= bodies.size()) return nullptr;
    auto& b = bodies[id.index];
    return b.alive && b.generation == id.generation ? &b : nullptr;
}
const Impl::BodyRecord* Impl::Body(PhysicsBodyId id) const { return const_cast<Impl*>(this)->Body(id); }

// Works like Body(). AddShape() sets alive only after the geometry was built, so a half-made slot
// cannot be found here.
Impl::ShapeRecord* Impl::Shape(PhysicsShapeId id) {
    if (!id.IsValid() || id.index >= shapes.size()) return nullptr;
    auto& s = shapes[id.index];
    return s.alive && s.generation == id.generation ? &s : nullptr;
}
const Impl::ShapeRecord* Impl::Shape(PhysicsShapeId id) const { return const_cast<Impl*>(this)->Shape(id); }

// Goes from Bullet's object back to the record through the user index that CreateBody() stores.
// The pointer comparison rejects a foreign object that happens to carry an index in range, and
// callers read null as "not one of our bodies".
const Impl::BodyRecord* Impl::BodyOf(const btCollisionObject* obj) const {
    const int index = obj ? obj->getUserIndex() : -1;
    if (index < 0 || index >= static_cast<int>(bodies.size())) return nullptr;
    const auto& b = bodies[index];
    return b.alive && b.rb.get() == obj ? &b : nullptr;
}

// Turns the child index that Bullet reports into an index into shapes, or -1. A static body
// ignores childIndex, because its single shape sits in Bullet without a compound and a triangle
// mesh reports a triangle there. On other bodies disabled shapes take no child: with shapes 4, 7
// and 9 and 7 disabled, child 1 is shape 9.
int Impl::ShapeIndexOf(const btCollisionObject* obj, int childIndex) const {
    const BodyRecord* b = BodyOf(obj);
    if (!b) return -1;
    if (b->kind == PhysicsBodyKind::Static) return b->shapes.empty() ? -1 : static_cast<int>(b->shapes.front());
    if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return -1;
    return static_cast<int>(b->children[childIndex]);
}

// Each pass handles the lowest set bit and then clears it, so 0b1010 looks up rows 1 and 3. A body
// without enabled shapes has no bits and collides with nothing.
bool Impl::AnyLayersCollide(std::uint32_t bitsA, std::uint32_t bitsB) const {
    // Only the layers a uses; most bodies use one or two of the 32.
    for (std::uint32_t bits = bitsA; bits != 0; bits &= bits - 1)
        if (matrix[std::countr_zero(bits)] & bitsB) return true;
    return false;
}

// Tells whether this body gives Bullet a reason to compute its pairs: a kinematic one does even
// when it stands still, a dynamic one only while awake, a static one not at all.
bool Impl::OnCreate(const BodyRecord& b) {
    if (b.kind == PhysicsBodyKind::Static) return false;
    return b.kind == PhysicsBodyKind::Kinematic || b.rb->isActive();
}

// The per-shape test behind the body-wide lists of QueryObjects(). A childIndex of -1 means that
// Rebuild() left the shape out of the Bullet body, so it cannot be hit.
bool Impl::ShapeMatchesQuery(const ShapeRecord& s, std::uint32_t mask, TriggerQuery q) const {
    if (!s.alive || !s.props.enabled || s.childIndex < 0) return false;
    if (!((mask >> s.props.layer) & 1u)) return false;
    return !s.props.isTrigger || HitsTriggers(q);
}

// Bullet places a moving body at its centre of mass, and this takes the offset off again to get
// the object's pose. An unrotated body at y 2.5 with its centre at y -0.5 has its owner at y 3.0.
// A static body's Bullet transform also contains the pose of its shape, so the owner's pose is
// kept apart in staticPose.
btTransform Impl::OwnerPose(const BodyRecord& b) const {
    if (b.kind == PhysicsBodyKind::Static) return b.staticPose;
    btTransform t = b.rb->getWorldTransform();
    t.setOrigin(t.getOrigin() - t.getBasis() * b.com);
    return t;
}

// Gives the shape's place inside the Bullet body. Moving bodies are shifted by minus the centre of
// mass, so that OwnerPose() and this cancel out: a shape at y 1.0 on a body with its centre at y
// 0.25 becomes a child at y 0.75.
btTransform Impl::ChildTransform(const BodyRecord& b, const ShapeRecord& s) const {
    btTransform local = s.desc.localPose * s.offset;
    if (b.kind == PhysicsBodyKind::Static) return local;
    btTransform shift = btTransform::getIdentity();
    shift.setOrigin(-b.com);
    return shift * local;
}

// Returns the objects a query with this mask could hit, from a small cache of lists that are
// refilled only after something changed. The method is const but writes to the cache, so two
// threads cannot call it at once. The reference leads into the cache, and a later call may refill
// or replace that list.
const std::vector<const btCollisionObject*>& Impl::QueryObjects(std::uint32_t mask, bool withTriggers) const {
    constexpr std::size_t kLists = 8; // masks kept; a race asks a handful
    // The one flag set by body and shape changes is spread to all lists here, and each list is
    // then refilled when it is next asked for.
    if (queryListsStale) {
        queryListsStale = false;
        for (QueryList& l : queryLists) l.stale = true;
    }
    QueryList* list = nullptr;
    for (QueryList& l : queryLists)
        if (l.mask == mask && l.withTriggers == withTriggers) list = &l;
    if (!list) {
        if (queryLists.size() < kLists) {
            list = &queryLists.emplace_back();
        } else {
            // A full cache replaces its lists in turn: the ninth different request takes slot 0,
            // the tenth slot 1.
            list = &queryLists[nextQueryList];
            nextQueryList = (nextQueryList + 1) % kLists;
        }
        list->mask = mask;
        list->withTriggers = withTriggers;
        list->stale = true;
    }
    if (list->stale) {
        list->stale = false;
        list->objects.clear();
        const btCollisionObjectArray& objects = world->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const BodyRecord* b = BodyOf(objects[i]);
            // Objects that are not bodies of this world stay in every list. For the others,
            // solidBits leaves out layers used only by triggers: with a solid shape on layer 2 and
            // a trigger on layer 5, a query for layer 5 without triggers skips the body.
            if (!b || ((withTriggers ? b->layerBits : b->solidBits) & mask)) list->objects.push_back(objects[i]);
        }
    }
    return list->objects;
}

// Sums up the enabled shapes for the quick tests in Near() and QueryObjects(). It has to run after
// any change of a shape's layer, enabled or trigger state, or those tests would go by old values.
// It also marks the query lists stale.
void Impl::RefreshLayerBits(BodyRecord& b) {
    queryListsStale = true;
    b.layerBits = 0;
    b.solidBits = 0;
    b.hasTrigger = false;
    for (std::uint32_t si : b.shapes) {
        const auto& s = shapes[si];
        if (!s.props.enabled) continue;
        b.layerBits |= 1u << s.props.layer;
        if (!s.props.isTrigger) b.solidBits |= 1u << s.props.layer;
        b.hasTrigger = b.hasTrigger || s.props.isTrigger;
    }
}

// Bullet multiplies its velocity changes by these factors, along the world axes, so 0 freezes an
// axis and 1 leaves it free. The velocity setters and Step() read the factors back to apply the
// same freeze to their own changes.
void Impl::ApplyFactors(BodyRecord& b) {
    const int c = b.constraints;
    b.rb->setLinearFactor(btVector3((c & PhysicsConstraintBits::FreezePositionX) ? 0.0f : 1.0f,
                                    (c & PhysicsConstraintBits::FreezePositionY) ? 0.0f : 1.0f,
                                    (c & PhysicsConstraintBits::FreezePositionZ) ? 0.0f : 1.0f));
    b.rb->setAngularFactor(btVector3((c & PhysicsConstraintBits::FreezeRotationX) ? 0.0f : 1.0f,
                                     (c & PhysicsConstraintBits::FreezeRotationY) ? 0.0f : 1.0f,
                                     (c & PhysicsConstraintBits::FreezeRotationZ) ? 0.0f : 1.0f));
}

// Puts the body's enabled shapes back into Bullet after any change of shapes, mass or kind.
void Impl::Rebuild(std::uint32_t bodyIndex) {
    BodyRecord& b = bodies[bodyIndex];
    // Read before anything changes, since OwnerPose() depends on the current centre of mass. The
    // object stays where it was even if the centre moves below.
    const btTransform pose = OwnerPose(b);
    // Removing the body also drops the cached pairs and manifolds that refer to the old collision
    // shape. Replacing the shape with the body still in the world would leave them pointing at it.
    if (b.inWorld) {
        world->removeRigidBody(b.rb.get());
        b.inWorld = false;
    }
    RefreshLayerBits(b);
    // Shapes that stay disabled keep this -1, which hides them from ShapeMatchesQuery().
    for (std::uint32_t si : b.shapes) shapes[si].childIndex = -1;
    b.children.clear();

    if (b.kind == PhysicsBodyKind::Static) {
        // A static body with nothing enabled stays out of the world. Its pose is safe in
        // staticPose for the next rebuild.
        if (b.shapes.empty() || !shapes[b.shapes.front()].props.enabled) return;
        ShapeRecord& s = shapes[b.shapes.front()];
        s.childIndex = 0;
        b.rb->setCollisionShape(s.shape.get());
        b.rb->setWorldTransform(pose * ChildTransform(b, s));
        b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
        // Bullet's own groups are left wide open, because OverlapFilter and the layer matrix
        // decide what meets.
        world->addRigidBody(b.rb.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        b.inWorld = true;
        return;
    }

    // Centre of mass: the designer's, or the volume-weighted centre of the solid shapes.
    if (!b.comSet) {
        // Each solid shape counts with its volume at the origin of its own pose. Volumes 1 at x 0
        // and 3 at x 4 give 12 / 4, a centre at x 3. Triggers do not count, and with no volume at
        // all the centre is the object's origin.
        btVector3 sum(0, 0, 0);
        float volume = 0.0f;
        for (std::uint32_t si : b.shapes) {
            const auto& s = shapes[si];
            if (!s.props.enabled || s.props.isTrigger) continue;
            sum += (s.desc.localPose * s.offset).getOrigin() * s.volume;
            volume += s.volume;
        }
        b.com = volume > 0.0f ? sum / volume : btVector3(0, 0, 0);
    }

    // The child tree is what lets two compound bodies find their touching children.
    auto compound = std::make_unique<btCompoundShape>(true);
    // A second, temporary compound without the triggers, used only to compute the inertia, so that
    // a large trigger does not make the body harder to turn.
    btCompoundShape solid(false);
    for (std::uint32_t si : b.shapes) {
        ShapeRecord& s = shapes[si];
        if (!s.props.enabled) continue;
        // The child number and the position in children must stay equal, because ShapeIndexOf()
        // uses Bullet's child index to look up that list. That is why the three lines here go
        // together.
        s.childIndex = compound->getNumChildShapes();
        b.children.push_back(si);
        compound->addChildShape(ChildTransform(b, s), s.shape.get());
        if (!s.props.isTrigger) solid.addChildShape(ChildTransform(b, s), s.shape.get());
    }
    const float mass = std::max(b.mass, 1e-7f);
    if (solid.getNumChildShapes() > 0) {
        solid.calculateLocalInertia(mass, b.inertia);
    } else {
        b.inertia = btVector3(1, 1, 1) * (0.1f * mass); // a body with no solid shape still turns
    }
    // Bullet still points at the old shape until setCollisionShape() below, so it is held here for
    // now.
    std::unique_ptr<btCollisionShape> replaced = std::move(b.compound);
    if (compound->getNumChildShapes() > 0) {
        b.compound = std::move(compound);
    } else {
        b.compound = std::make_unique<btSphereShape>(0.0f); // keeps the body simulated, touches nothing
        static_cast<btSphereShape*>(b.compound.get())->setMargin(0.0f);
    }
    b.rb->setCollisionShape(b.compound.get());

    const bool kinematic = b.kind == PhysicsBodyKind::Kinematic;
    // Bullet reads zero mass as immovable. The real mass and inertia stay in the record, ready for
    // a change back to dynamic.
    b.rb->setMassProps(kinematic ? 0.0f : mass, kinematic ? btVector3(0, 0, 0) : b.inertia);
    b.rb->updateInertiaTensor();
    // The flags are read after setMassProps(), which itself sets or clears Bullet's static flag
    // according to the mass.
    int flags = b.rb->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.rb->setCollisionFlags(flags);
    if (kinematic) {
        // A kinematic body must not fall asleep, since game code can move it at any time.
        b.rb->setActivationState(DISABLE_DEACTIVATION);
    } else if (b.rb->getActivationState() == DISABLE_DEACTIVATION) {
        // setActivationState() refuses to leave DISABLE_DEACTIVATION, so the change back to
        // dynamic needs the forced version.
        b.rb->forceActivationState(ACTIVE_TAG);
    }
    btTransform t = pose;
    // The reverse of OwnerPose(), now with the new centre of mass.
    t.setOrigin(pose.getOrigin() + pose.getBasis() * b.com);
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    world->addRigidBody(b.rb.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // This must come after addRigidBody(), which gives a dynamic body the world's gravity, and
    // after setMassProps(), because Bullet stores gravity as a force that depends on the mass.
    b.rb->setGravity(b.useGravity ? gravity : btVector3(0, 0, 0));
    ApplyFactors(b);
    if (!kinematic) b.rb->activate(true);
    b.inWorld = true;
    // Cached pairs still name the old shape; they were dropped with the removal above.
    replaced.reset();
}

// ------------------------------------------------------------------------------------------------
// pair table

namespace {
// Sort() orders by this and CollectEvents() merges two sorted tables with it. Both need the same
// order, or the merge would miss equal pairs.
bool KeyLess(const Impl::PairKey& x, const Impl::PairKey& y) {
    if (x.first != y.first) return x.first < y.first;
    return x.second < y.second;
}
} // namespace

// The result is taken from the upper bits of the product, because its low bits depend only on the
// low bits of the input. Clashes cost only time, as Slot() compares whole keys.
std::size_t Impl::PairTable::Hash(const PairKey& key) {
    std::uint64_t h = (static_cast<std::uint64_t>(key.first.index) << 32) ^ key.second.index;
    h ^= (static_cast<std::uint64_t>(key.first.generation) << 48) ^ (static_cast<std::uint64_t>(key.second.generation) << 16);
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 20);
}

// Finds the slot of the key, or the empty slot where it belongs, by stepping on from the hash and
// wrapping at the end. Slots hold the entry number plus one, so 0 means empty. The mask needs a
// power-of-two size, and the loop ends only because Get() keeps at least half of the slots free.
// It must not run before the first Grow().
std::size_t Impl::PairTable::Slot(const PairKey& key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
        const std::uint32_t s = slots_[i];
        if (s == 0 || pool_[s - 1].key == key) return i;
    }
}

// Starts at 64 slots and doubles, which keeps the size a power of two. An entry's slot depends on
// the size, so all entries in use are placed again.
void Impl::PairTable::Grow() {
    slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), 0u);
    for (std::size_t e = 0; e < used_; ++e) slots_[Slot(pool_[e].key)] = static_cast<std::uint32_t>(e + 1);
}

// Returns the state of a pair and makes an empty one if the pair is new. A known pair comes back
// with what it has gathered so far, which is how contacts from several manifolds end up in one
// list. A new entry may grow the pool, so a reference should not be held across another call.
Impl::PairState& Impl::PairTable::Get(const PairKey& key) {
    // Keeps the table at most half full: with 64 slots the 33rd pair gives 66 > 64 and the table
    // grows first.
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t slot = Slot(key);
    if (slots_[slot] != 0) return pool_[slots_[slot] - 1].state;
    // Entries past used_ are left from earlier steps and are taken again with their contact
    // memory. The pool grows only when all of them are in use.
    if (used_ == pool_.size()) pool_.emplace_back().state.contacts.reserve(kContactRoom);
    Entry& e = pool_[used_];
    e.key = key;
    e.erased = false;
    e.state.trigger = false;
    e.state.relativeVelocity = btVector3(0, 0, 0);
    e.state.contacts.clear();
    slots_[slot] = static_cast<std::uint32_t>(++used_);
    return e.state;
}

// Only forgets the entries. The pool keeps them and their contact lists for reuse, and Get()
// resets each one when it hands it out.
void Impl::PairTable::Clear() {
    used_ = 0;
    std::fill(slots_.begin(), slots_.end(), 0u);
    order_.clear();
}

// Lists the entries in key order without moving them. Entries added later do not appear in the
// order until the next Sort().
void Impl::PairTable::Sort() {
    order_.clear();
    for (std::size_t e = 0; e < used_; ++e)
        if (!pool_[e].erased) order_.push_back(static_cast<std::uint32_t>(e));
    // Keys are unique, so an unstable sort gives the one order.
    std::sort(order_.begin(), order_.end(),
              [this](std::uint32_t x, std::uint32_t y) { return KeyLess(pool_[x].key, pool_[y].key); });
}

// Every pair the shape was part of ends now: the exits go out with the next step's events.
void Impl::EndPairsOf(PhysicsShapeId shape) {
    for (std::size_t i = 0; i < previous.SortedCount(); ++i) {
        // A pair that has already ended must not end twice, for example when a shape is disabled
        // and then removed before the next step.
        if (previous.ErasedAt(i)) continue;
        const PairKey& key = previous.KeyAt(i);
        if (key.first == shape || key.second == shape) {
            PhysicsPairEvent e;
            e.type = PhysicsEventType::Exit;
            e.trigger = previous.StateAt(i).trigger;
            e.a = key.first;
            e.b = key.second;
            pendingExits.push_back(std::move(e));
            // With the entry erased, CollectEvents() sends no second exit. If the shapes still
            // touch in the next step, the pair counts as new and enters again.
            previous.EraseAt(i);
        }
    }
}

// Runs on every manifold right after Bullet found it, before the solver: contacts between layers
// that do not collide vanish, trigger contacts become overlaps, the rest get our materials.
void Impl::FilterManifold(btPersistentManifold* m) {
    const auto* o0 = m->getBody0();
    const auto* o1 = m->getBody1();
    const BodyRecord* b0 = BodyOf(o0);
    const BodyRecord* b1 = BodyOf(o1);
    if (!b0 || !b1) return;
    const bool anyDynamic = b0->kind == PhysicsBodyKind::Dynamic || b1->kind == PhysicsBodyKind::Dynamic;
    // ShapeIndexOf for bodies already found.
    auto shapeOf = [](const BodyRecord& b, int childIndex) {
        if (b.kind == PhysicsBodyKind::Static) return b.shapes.empty() ? -1 : static_cast<int>(b.shapes.front());
        if (childIndex < 0 || childIndex >= static_cast<int>(b.children.size())) return -1;
        return static_cast<int>(b.children[childIndex]);
    };
    // The points of a manifold mostly name one pair of shapes: its state is looked up once for them.
    PairKey lastKey;
    // Points into the pool of current. Only current.Get() can move that pool, and here it is
    // called just where this pointer is replaced.
    PairState* last = nullptr;
    auto stateOf = [&](const PairKey& key) -> PairState& {
        if (!last || key != lastKey) {
            last = &current.Get(key);
            lastKey = key;
        }
        return *last;
    };
    // Counts down because removeContactPoint() fills the gap with the last point. Counting up
    // would skip that point.
    for (int i = m->getNumContacts() - 1; i >= 0; --i) {
        btManifoldPoint& pt = m->getContactPoint(i);
        const int i0 = shapeOf(*b0, pt.m_index0);
        const int i1 = shapeOf(*b1, pt.m_index1);
        if (i0 < 0 || i1 < 0) {
            m->removeContactPoint(i);
            continue;
        }
        const ShapeRecord& s0 = shapes[i0];
        const ShapeRecord& s1 = shapes[i1];
        if (!s0.props.enabled || !s1.props.enabled || !LayersCollide(s0.props.layer, s1.props.layer)) {
            m->removeContactPoint(i);
            continue;
        }
        const bool trigger = s0.props.isTrigger || s1.props.isTrigger;
        PhysicsShapeId id0 = ShapeIdOf(i0), id1 = ShapeIdOf(i1);
        // Puts the smaller id first, so that a pair has one key whichever way round Bullet reports
        // it. If body 0 has shape 9 and body 1 has shape 4, the key is (4, 9), and the relative
        // velocity and the normal are turned round to match.
        const bool swap = id1 < id0;
        const PairKey key = swap ? PairKey(id1, id0) : PairKey(id0, id1);
        // Both objects passed BodyOf(), so they are rigid bodies made by CreateBody() and the cast
        // holds. These are velocities of the centres of mass, without the part that comes from
        // spin.
        const btVector3 v0 = static_cast<const btRigidBody*>(o0)->getLinearVelocity();
        const btVector3 v1 = static_cast<const btRigidBody*>(o1)->getLinearVelocity();
        if (trigger) {
            // Bullet also reports points that are close but not yet touching, and only a real
            // overlap counts for a trigger. The point is removed in either case, so the solver
            // does not push on it.
            if (pt.getDistance() <= 0.0f) {
                PairState& st = stateOf(key);
                st.trigger = true;
                st.relativeVelocity = swap ? v1 - v0 : v0 - v1;
            }
            m->removeContactPoint(i);
            continue;
        }
        // Written again on every pass, so a changed material takes effect without a rebuild.
        pt.m_combinedFriction = Combine(s0.props.material.dynamicFriction, s0.props.material.frictionCombine,
                                        s1.props.material.dynamicFriction, s1.props.material.frictionCombine);
        pt.m_combinedRestitution = Combine(s0.props.material.bounciness, s0.props.material.bounceCombine,
                                           s1.props.material.bounciness, s1.props.material.bounceCombine);
        // A point farther apart than the offset stays in the manifold for the solver but is not
        // reported as a contact. Solid pairs without a dynamic body are not reported either.
        if (!anyDynamic || pt.getDistance() > contactOffset) continue;
        PairState& st = stateOf(key);
        st.trigger = false;
        st.relativeVelocity = swap ? v1 - v0 : v0 - v1;
        PhysicsContact c;
        // Bullet's normal is on body 1 pointing toward body 0; ours points from b toward a.
        c.point = pt.getPositionWorldOnB();
        c.normal = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        c.separation = pt.getDistance();
        st.contacts.push_back(c);
    }
}

// Turns the pairs found in this step and those of the last one into events, then makes this step's
// table the previous one. Exits queued by EndPairsOf() go out first, ahead of the sorted events.
void Impl::CollectEvents() {
    // Events reuse the last step's entries (and their contact lists) before taking new ones.
    std::size_t count = 0;
    // Hands out the next event to fill, from the last step's list, then from the spares, then a
    // new one. The caller must set every field, since a reused event still holds old values. A
    // later call may grow the list and move the event.
    auto next = [&]() -> PhysicsPairEvent& {
        if (count == events.size()) {
            if (spareEvents.empty()) {
                events.emplace_back().contacts.reserve(kContactRoom);
            } else {
                events.push_back(std::move(spareEvents.back()));
                spareEvents.pop_back();
            }
        }
        return events[count++];
    };
    for (const PhysicsPairEvent& exit : pendingExits) {
        PhysicsPairEvent& e = next();
        e.type = exit.type;
        e.trigger = exit.trigger;
        e.a = exit.a;
        e.b = exit.b;
        e.relativeVelocity = exit.relativeVelocity;
        CopyContacts(e.contacts, exit.contacts);
    }
    pendingExits.clear();
    auto emit = [&](PhysicsEventType type, const PairKey& key, const PairState& st) {
        PhysicsPairEvent& e = next();
        e.type = type;
        e.trigger = st.trigger;
        e.a = key.first;
        e.b = key.second;
        if (type != PhysicsEventType::Exit) {
            e.relativeVelocity = st.relativeVelocity;
            CopyContacts(e.contacts, st.contacts);
        } else {
            e.relativeVelocity = btVector3(0, 0, 0);
            e.contacts.clear();
        }
    };
    // Both tables in key order, walked together: the events come out sorted by pair, a pair that
    // changed kind with its exit before its entry.
    current.Sort();
    const std::size_t currentCount = current.SortedCount();
    const std::size_t previousCount = previous.SortedCount();
    std::size_t c = 0, p = 0;
    // A merge of two sorted lists. If the last step had pairs A and C and this one has A and B,
    // the events are stay A, enter B and exit C, unless C is kept because its bodies sleep.
    while (c < currentCount || p < previousCount) {
        if (p < previousCount && previous.ErasedAt(p)) {
            ++p;
            continue;
        }
        // Equal keys take this branch too, so that the previous entry is at hand for the test of
        // known and both sides move on together.
        const bool takeCurrent =
            c < currentCount && (p >= previousCount || !KeyLess(previous.KeyAt(p), current.KeyAt(c)));
        if (takeCurrent) {
            const PairKey& key = current.KeyAt(c);
            const PairState& st = current.StateAt(c);
            const bool known = p < previousCount && previous.KeyAt(p) == key;
            const bool kindChanged = known && previous.StateAt(p).trigger != st.trigger;
            if (kindChanged) emit(PhysicsEventType::Exit, key, previous.StateAt(p));
            emit(known && !kindChanged ? PhysicsEventType::Stay : PhysicsEventType::Enter, key, st);
            ++c;
            if (known) ++p;
            continue;
        }
        const PairKey& key = previous.KeyAt(p);
        const PairState& st = previous.StateAt(p);
        // A pair of sleeping bodies is not looked at by Bullet: it still touches.
        const ShapeRecord* s0 = Shape(key.first);
        const ShapeRecord* s1 = Shape(key.second);
        bool asleep = false;
        // A sleeping pair is kept only if it could still touch: a disabled shape or layers that
        // were set apart end it.
        if (s0 && s1 && s0->props.enabled && s1->props.enabled && LayersCollide(s0->props.layer, s1->props.layer)) {
            const BodyRecord& b0 = bodies[s0->body];
            const BodyRecord& b1 = bodies[s1->body];
            const bool trigger = s0->props.isTrigger || s1->props.isTrigger;
            // For example, a crate asleep inside a static trigger leaves no points in the table,
            // because trigger points are removed and not computed again. Neither body passes
            // OnCreate(), so the pair goes on as a stay with its old state.
            asleep = trigger == st.trigger && !OnCreate(b0) && !OnCreate(b1);
        }
        if (asleep) {
            // Puts the pair into this step's table so that the next step still knows it. The order
            // of current was made before the loop, so the added entry does not turn up in this
            // walk.
            PairState& kept = current.Get(key);
            kept.trigger = st.trigger;
            kept.relativeVelocity = st.relativeVelocity;
            CopyContacts(kept.contacts, st.contacts);
            emit(PhysicsEventType::Stay, key, st);
        } else {
            emit(PhysicsEventType::Exit, key, st);
        }
        ++p;
    }
    // Entries beyond this step's count keep their room for later steps.
    while (events.size() > count) {
        spareEvents.push_back(std::move(events.back()));
        events.pop_back();
    }
    std::swap(previous, current);
    // Sorted again, because sleeping pairs may have been added since the first sort, and both
    // EndPairsOf() and the next merge walk this order.
    previous.Sort();
    current.Clear();
}

// ------------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(btVector3 gravity) : impl_(std::make_unique<Impl>(gravity)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(btVector3 gravity) {
    impl_->gravity = gravity;
    impl_->world->setGravity(gravity);
    // Bullet's setGravity() also gives the new value to awake bodies, so those that do not use
    // gravity are set back to zero here, and sleeping bodies get theirs. Dynamic bodies are woken,
    // or a sleeping one would not react.
    for (auto& b : impl_->bodies) {
        if (!b.alive || b.kind == PhysicsBodyKind::Static) continue;
        b.rb->setGravity(b.useGravity ? gravity : btVector3(0, 0, 0));
        if (b.kind == PhysicsBodyKind::Dynamic) b.rb->activate(true);
    }
}
btVector3 PhysicsWorld::Gravity() const { return impl_->gravity; }

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) {
        Debug::LogError(std::string(kTag) + "IgnoreLayerCollision: layer numbers must be 0..31, got " +
                        std::to_string(layer1) + " and " + std::to_string(layer2));
        return;
    }
    // Keeps the matrix symmetric: ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row
    // 5.
    auto set = [&](int a, int b) {
        if (ignore) impl_->matrix[a] &= ~(1u << b);
        else impl_->matrix[a] |= 1u << b;
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Pairs of sleeping bodies are not computed, so without waking them they would not notice the
    // new rule.
    for (auto& b : impl_->bodies)
        if (b.alive && b.kind == PhysicsBodyKind::Dynamic) b.rb->activate(true);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (!ValidLayer(layer1) || !ValidLayer(layer2)) return false;
    return !impl_->LayersCollide(layer1, layer2);
}

std::uint32_t PhysicsWorld::LayerCollisionMask(int layer) const { return ValidLayer(layer) ? impl_->matrix[layer] : 0; }
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }
bool PhysicsWorld::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsWorld::SetContactOffset(float offset) { impl_->contactOffset = std::max(0.0f, offset); }
float PhysicsWorld::ContactOffset() const { return impl_->contactOffset; }

// Takes a freed slot if there is one. Static bodies enter Bullet only when they get a shape, while
// the others are simulated at once, even without shapes.
PhysicsBodyId PhysicsWorld::CreateBody(PhysicsBodyKind kind, const btTransform& pose, void* user) {
    std::uint32_t index;
    if (!impl_->freeBodies.empty()) {
        index = impl_->freeBodies.back();
        impl_->freeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(impl_->bodies.size());
        impl_->bodies.emplace_back();
    }
    auto& b = impl_->bodies[index];
    // Read before the record is reset. The higher number makes ids of the slot's former body
    // invalid: after generation 1, the new body gets 2.
    const std::uint32_t generation = b.generation + 1;
    b = Impl::BodyRecord{};
    b.generation = generation;
    b.alive = true;
    b.kind = kind;
    b.user = user;
    b.staticPose = pose;
    // The zero mass is only a start. Rebuild() sets the real one for bodies that move.
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, nullptr);
    b.rb = std::make_unique<btRigidBody>(info);
    b.rb->setUserIndex(static_cast<int>(index));
    b.rb->setWorldTransform(pose);
    b.rb->setSleepingThresholds(0.1f, 0.1f);
    // Bullet's damping stays off because Step() applies the drag itself.
    b.rb->setDamping(0.0f, 0.0f);
    if (kind != PhysicsBodyKind::Static) impl_->Rebuild(index);
    return {index, generation};
}

void PhysicsWorld::DestroyBody(PhysicsBodyId id) {
    auto* b = impl_->Body(id);
    if (!b) return;
    // Loops over a copy, since RemoveShape() erases from the body's own list. Going through
    // RemoveShape() also queues the exits of all touching pairs.
    for (std::uint32_t si : std::vector<std::uint32_t>(b->shapes)) RemoveShape(impl_->ShapeIdOf(si));
    impl_->joints.RemoveAllOf(id.index);
    // Each RemoveShape() ended in a rebuild that put a moving body back into the world, so the
    // removal has to come after the loop.
    if (b->inWorld) impl_->world->removeRigidBody(b->rb.get());
    b->inWorld = false;
    // The cached query lists hold plain pointers to Bullet objects, and this one is about to be
    // deleted.
    impl_->queryListsStale = true;
    b->rb.reset();
    b->compound.reset();
    b->alive = false;
    impl_->freeBodies.push_back(id.index);
}

bool PhysicsWorld::IsValid(PhysicsBodyId body) const { return impl_->Body(body) != nullptr; }
void* PhysicsWorld::BodyUser(PhysicsBodyId body) const {
    const auto* b = impl_->Body(body);
    return b ? b->user : nullptr;
}
// An unknown id also answers Static, so callers that care must ask IsValid() first.
PhysicsBodyKind PhysicsWorld::Kind(PhysicsBodyId body) const {
    const auto* b = impl_->Body(body);
    return b ? b->kind : PhysicsBodyKind::Static;
}

void PhysicsWorld::SetKinematic(PhysicsBodyId id, bool kinematic) {
    auto* b = impl_->Body(id);
    if (!b) return;
    if (b->kind == PhysicsBodyKind::Static) {
        Debug::LogError(std::string(kTag) + "SetKinematic: a static body cannot become kinematic or dynamic");
        return;
    }
    const PhysicsBodyKind kind = kinematic ? PhysicsBodyKind::Kinematic : PhysicsBodyKind::Dynamic;
    if (b->kind == kind) return;
    b->kind = kind;
    // A target set earlier must not be carried out after the body changes kind and back.
    b->hasKinematicTarget = false;
    if (kinematic) {
        b->rb->setLinearVelocity(btVector3(0, 0, 0));
        b->rb->setAngularVelocity(btVector3(0, 0, 0));
    }
    impl_->Rebuild(id.index);
}

btTransform PhysicsWorld::Pose(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b ? impl_->OwnerPose(*b) : btTransform::getIdentity();
}

// Places the body at once, without giving it a velocity from the jump. The velocity it already has
// is kept.
void PhysicsWorld::SetPose(PhysicsBodyId id, const btTransform& pose) {
    auto* b = impl_->Body(id);
    if (!b) return;
    if (b->kind == PhysicsBodyKind::Static) {
        // The pose is stored even while the body is out of the world, and Rebuild() uses it when a
        // shape brings it in.
        b->staticPose = pose;
        if (!b->inWorld) return;
        // A static body is in the world only with an enabled shape, so front() exists here.
        const auto& s = impl_->shapes[b->shapes.front()];
        b->rb->setWorldTransform(pose * impl_->ChildTransform(*b, s));
    } else {
        btTransform t = pose;
        t.setOrigin(pose.getOrigin() + pose.getBasis() * b->com);
        b->rb->setWorldTransform(t);
        b->hasKinematicTarget = false;
        if (b->kind == PhysicsBodyKind::Dynamic) b->rb->activate(true);
    }
    // Bullet derives a kinematic body's velocity from the difference between these two transforms.
    // Making them equal keeps a teleport from looking like fast motion.
    b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
    // The world does not refresh the bounds of resting objects each step, so a moved static body
    // would otherwise be found at its old place.
    if (b->inWorld) impl_->world->updateSingleAabb(b->rb.get());
}

// Only notes the target. The next Step() moves the body there with a matching velocity, and of
// several calls before it the last one counts. Bodies that are not kinematic are teleported.
void PhysicsWorld::MoveKinematic(PhysicsBodyId id, const btTransform& pose) {
    auto* b = impl_->Body(id);
    if (!b) return;
    if (b->kind != PhysicsBodyKind::Kinematic) {
        SetPose(id, pose);
        return;
    }
    b->hasKinematicTarget = true;
    b->kinematicTarget = pose;
}

float PhysicsWorld::Mass(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b ? b->mass : 0.0f;
}

void PhysicsWorld::SetMass(PhysicsBodyId id, float mass) {
    auto* b = impl_->Body(id);
    if (!b || b->kind == PhysicsBodyKind::Static) return;
    // Written as a negated comparison so that NaN is refused too.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Debug::LogWarning(std::string(kTag) + "SetMass: mass must be a positive number, got " + std::to_string(mass) +
                          "; kept " + std::to_string(b->mass));
        return;
    }
    b->mass = mass;
    impl_->Rebuild(id.index);
}

btVector3 PhysicsWorld::CenterOfMass(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b ? b->com : btVector3(0, 0, 0);
}

void PhysicsWorld::SetCenterOfMass(PhysicsBodyId id, btVector3 local) {
    auto* b = impl_->Body(id);
    if (!b || b->kind == PhysicsBodyKind::Static) return;
    // Set before the early return: a centre equal to the computed one still becomes fixed, and
    // later shape changes no longer move it.
    b->comSet = true;
    if (b->com == local) return;
    const btTransform pose = impl_->OwnerPose(*b);
    b->com = local;
    // Keep the owner's pose: only the point the body turns about moves.
    btTransform t = pose;
    t.setOrigin(pose.getOrigin() + pose.getBasis() * local);
    // Rebuild() works out the owner's pose from Bullet's transform and the new centre, so the two
    // must agree before the call. With the owner at y 1 and the centre going from 0 to -0.5,
    // Bullet's origin moves to 0.5, and 0.5 + 0.5 is again 1.
    b->rb->setWorldTransform(t);
    impl_->Rebuild(id.index);
    // Rebuild() subtracts and adds the centre again, which can round. This puts the exact
    // transform back.
    b->rb->setWorldTransform(t);
}

void PhysicsWorld::ResetCenterOfMass(PhysicsBodyId id) {
    auto* b = impl_->Body(id);
    if (!b || b->kind == PhysicsBodyKind::Static) return;
    b->comSet = false;
    impl_->Rebuild(id.index);
}

btVector3 PhysicsWorld::WorldCenterOfMass(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    if (!b) return btVector3(0, 0, 0);
    return impl_->OwnerPose(*b) * b->com;
}

btVector3 PhysicsWorld::InertiaTensor(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b ? b->inertia : btVector3(0, 0, 0);
}

btVector3 PhysicsWorld::LinearVelocity(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b && b->kind != PhysicsBodyKind::Static ? b->rb->getLinearVelocity() : btVector3(0, 0, 0);
}

// Works on dynamic bodies only, as Step() sets the velocity of kinematic ones. Frozen axes are
// dropped, and a zero velocity does not wake a sleeping body.
void PhysicsWorld::SetLinearVelocity(PhysicsBodyId id, btVector3 v) {
    auto* b = impl_->Body(id);
    if (!b || b->kind != PhysicsBodyKind::Dynamic) return;
    b->rb->setLinearVelocity(Hadamard(v, b->rb->getLinearFactor()));
    if (!v.isZero()) b->rb->activate(true);
}

btVector3 PhysicsWorld::AngularVelocity(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b && b->kind != PhysicsBodyKind::Static ? b->rb->getAngularVelocity() : btVector3(0, 0, 0);
}

void PhysicsWorld::SetAngularVelocity(PhysicsBodyId id, btVector3 w) {
    auto* b = impl_->Body(id);
    if (!b || b->kind != PhysicsBodyKind::Dynamic) return;
    w = Hadamard(w, b->rb->getAngularFactor());
    const float len = w.length();
    // Shortens the vector but keeps its direction: a limit of 7 turns (0, 14, 0) into (0, 7, 0).
    // The limit is not negative, so a longer vector is not zero and the division holds. Frozen
    // axes were removed before and do not use up the limit.
    if (len > b->maxAngularVelocity) w *= b->maxAngularVelocity / len;
    b->rb->setAngularVelocity(w);
    if (!w.isZero()) b->rb->activate(true);
}

btVector3 PhysicsWorld::PointVelocity(PhysicsBodyId id, btVector3 worldPoint) const {
    const auto* b = impl_->Body(id);
    if (!b || b->kind == PhysicsBodyKind::Static) return btVector3(0, 0, 0);
    // Despite its name the call takes an offset in world axes, measured from the centre of mass,
    // and adds the spin's part. A spin of (0, 2, 0) at offset (3, 0, 0) adds (0, 0, -6).
    return b->rb->getVelocityInLocalPoint(worldPoint - b->rb->getCenterOfMassPosition());
}

void PhysicsWorld::SetDrag(PhysicsBodyId id, float drag) {
    if (auto* b = impl_->Body(id)) b->drag = std::max(0.0f, drag);
}
float PhysicsWorld::Drag(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b ? b->drag : 0.0f;
}
void PhysicsWorld::SetAngularDrag(PhysicsBodyId id, float drag) {
    if (auto* b = impl_->Body(id)) b->angularDrag = std::max(0.0f, drag);
}
float PhysicsWorld::AngularDrag(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b ? b->angularDrag : 0.0f;
}
// Only stored. Step() and SetAngularVelocity() apply it, and a limit of 0 stops all turning at the
// next step of an awake body.
void PhysicsWorld::SetMaxAngularVelocity(PhysicsBodyId id, float w) {
    if (auto* b = impl_->Body(id)) b->maxAngularVelocity = std::max(0.0f, w);
}
float PhysicsWorld::MaxAngularVelocity(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b ? b->maxAngularVelocity : 0.0f;
}

void PhysicsWorld::SetUseGravity(PhysicsBodyId id, bool use) {
    auto* b = impl_->Body(id);
    if (!b || b->kind == PhysicsBodyKind::Static) return;
    b->useGravity = use;
    b->rb->setGravity(use ? impl_->gravity : btVector3(0, 0, 0));
    if (b->kind == PhysicsBodyKind::Dynamic) b->rb->activate(true);
}
bool PhysicsWorld::UseGravity(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b ? b->useGravity : false;
}

void PhysicsWorld::SetConstraints(PhysicsBodyId id, int constraints) {
    auto* b = impl_->Body(id);
    if (!b || b->kind == PhysicsBodyKind::Static) return;
    // Bits outside FreezeAll are dropped, so Constraints() returns only flags that have a meaning.
    b->constraints = constraints & PhysicsConstraintBits::FreezeAll;
    impl_->ApplyFactors(*b);
    // Frozen axes stop at once, not after the next solver pass.
    b->rb->setLinearVelocity(Hadamard(b->rb->getLinearVelocity(), b->rb->getLinearFactor()));
    b->rb->setAngularVelocity(Hadamard(b->rb->getAngularVelocity(), b->rb->getAngularFactor()));
}
int PhysicsWorld::Constraints(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b ? b->constraints : 0;
}

// Adds to sums that the next Step() applies and clears. A value that is not finite is ignored,
// because once in the velocity it would spread to everything the body touches.
void PhysicsWorld::AddForce(PhysicsBodyId id, btVector3 f, ForceMode mode) {
    auto* b = impl_->Body(id);
    if (!b || b->kind != PhysicsBodyKind::Dynamic || !std::isfinite(f.x()) || !std::isfinite(f.y()) ||
        !std::isfinite(f.z()))
        return;
    // With mass 2 and a step of 0.02 s, a Force of 10 adds 10 / 2 * 0.02 = 0.1 to the velocity,
    // while an Impulse of 10 adds 5 at once. The impulse is divided by the mass at the time of the
    // call, the force by the mass at the step.
    switch (mode) {
    case ForceMode::Force: b->force += f; break;
    case ForceMode::Acceleration: b->acceleration += f; break;
    case ForceMode::Impulse: b->velocityChange += f / std::max(b->mass, 1e-7f); break;
    case ForceMode::VelocityChange: b->velocityChange += f; break;
    }
}

void PhysicsWorld::AddTorque(PhysicsBodyId id, btVector3 t, ForceMode mode) {
    auto* b = impl_->Body(id);
    if (!b || b->kind != PhysicsBodyKind::Dynamic || !std::isfinite(t.x()) || !std::isfinite(t.y()) ||
        !std::isfinite(t.z()))
        return;
    switch (mode) {
    case ForceMode::Force: b->torque += t; break;
    case ForceMode::Acceleration: b->angularAcceleration += t; break;
    // An impulse uses the body's rotation at the time of the call. A torque in Force mode waits
    // and uses the rotation at the step.
    case ForceMode::Impulse: b->angularVelocityChange += b->rb->getInvInertiaTensorWorld() * t; break;
    case ForceMode::VelocityChange: b->angularVelocityChange += t; break;
    }
}

void PhysicsWorld::AddForceAtPosition(PhysicsBodyId id, btVector3 f, btVector3 worldPoint, ForceMode mode) {
    auto* b = impl_->Body(id);
    if (!b || b->kind != PhysicsBodyKind::Dynamic) return;
    AddForce(id, f, mode);
    // A force off the centre is the same force through the centre plus a torque: 10 upwards at 1 m
    // along x gives (0, 0, 10). In the two modes that ignore mass, the cross product is used
    // directly as an angular change, without the inertia.
    AddTorque(id, (worldPoint - b->rb->getCenterOfMassPosition()).cross(f), mode);
}

// A body that Bullet merely considers ready for sleep does not count yet.
bool PhysicsWorld::IsSleeping(PhysicsBodyId id) const {
    const auto* b = impl_->Body(id);
    return b && b->kind == PhysicsBodyKind::Dynamic && b->rb->getActivationState() == ISLAND_SLEEPING;
}

// Forces added before the next step are not cleared, so they wake the body again there.
void PhysicsWorld::Sleep(PhysicsBodyId id) {
    auto* b = impl_->Body(id);
    if (!b || b->kind != PhysicsBodyKind::Dynamic) return;
    b->rb->setLinearVelocity(btVector3(0, 0, 0));
    b->rb->setAngularVelocity(btVector3(0, 0, 0));
    b->rb->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(PhysicsBodyId id) {
    auto* b = impl_->Body(id);
    if (b && b->kind == PhysicsBodyKind::Dynamic) b->rb->activate(true);
}

// ------------------------------------------------------------------------------------------------
// shapes

namespace {

// Builds the Bullet shape of a description; false when the geometry is unusable.
bool BuildShape(Impl::ShapeRecord& s, bool convexOnly, std::string& error) {
    // Triangle meshes and height fields do not copy their data: Bullet reads it from this stored
    // description. It must stay unchanged for as long as the shape is in use.
    const PhysicsShapeDesc& d = s.desc;
    s.mesh.reset();
    s.offset = btTransform::getIdentity();
    const float pi = 3.14159265f;
    switch (d.type) {
    case PhysicsShapeType::Box: {
        // Negative sizes count by their absolute value, here and for the radius and height below.
        const btVector3 h(std::fabs(d.halfExtents.x()), std::fabs(d.halfExtents.y()), std::fabs(d.halfExtents.z()));
        auto box = std::make_unique<btBoxShape>(h);
        // Bullet keeps its margin inside the box; thin boxes need a thinner one.
        box->setMargin(std::min(0.04f, 0.5f * std::max(1e-4f, std::min({h.x(), h.y(), h.z()}))));
        s.shape = std::move(box);
        // The volume serves only as a weight for the centre of mass in Rebuild(). Half extents of
        // 0.5 give 1.
        s.volume = 8.0f * h.x() * h.y() * h.z();
        return true;
    }
    case PhysicsShapeType::Sphere: {
        const float r = std::max(1e-4f, std::fabs(d.radius));
        s.shape = std::make_unique<btSphereShape>(r);
        s.volume = 4.0f / 3.0f * pi * r * r * r;
        return true;
    }
    case PhysicsShapeType::Capsule: {
        const float r = std::max(1e-4f, std::fabs(d.radius));
        // Bullet wants the length between the centres of the caps, while the description gives the
        // whole length. Height 2 and radius 0.5 leave 1, and a height of 0.6 leaves 0, which is a
        // sphere.
        const float cylinder = std::max(0.0f, std::fabs(d.height) - 2.0f * r);
        if (d.direction == 0) s.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (d.direction == 2) s.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        else s.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        s.volume = pi * r * r * cylinder + 4.0f / 3.0f * pi * r * r * r;
        return true;
    }
    case PhysicsShapeType::ConvexMesh:
    case PhysicsShapeType::TriangleMesh: {
        if (d.vertices.size() < 3) {
            error = "a mesh needs at least 3 vertices, got " + std::to_string(d.vertices.size());
            return false;
        }
        // Moving bodies get the hull even for a triangle mesh, because Bullet's mesh shape works
        // only on bodies that do not move.
        if (d.type == PhysicsShapeType::ConvexMesh || convexOnly) {
            auto hull = std::make_unique<btConvexHullShape>();
            // The false puts off the update of the bounds, which is done once after the last point
            // and not for each one.
            for (const auto& v : d.vertices) hull->addPoint(v, false);
            hull->recalcLocalAabb();
            btVector3 mn, mx;
            hull->getAabb(btTransform::getIdentity(), mn, mx);
            const btVector3 e = mx - mn;
            // Uses the volume of the bounding box as the weight, not that of the hull itself.
            s.volume = std::max(0.0f, e.x() * e.y() * e.z());
            s.shape = std::move(hull);
            return true;
        }
        if (d.indices.size() < 3 || d.indices.size() % 3 != 0) {
            error = "a triangle mesh needs indices in threes, got " + std::to_string(d.indices.size());
            return false;
        }
        // Bullet follows these indices into the vertex array without a check, so one out of range
        // would read foreign memory.
        for (int i : d.indices)
            if (i < 0 || i >= static_cast<int>(d.vertices.size())) {
                error = "a triangle index is outside the vertex list: " + std::to_string(i);
                return false;
            }
        // Only a view of the arrays in s.desc, and the shape made from it points back at it, so
        // s.mesh has to live as long as the shape. The stride is a whole btVector3, which has a
        // fourth unused component.
        s.mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(d.indices.size() / 3), const_cast<int*>(d.indices.data()), 3 * static_cast<int>(sizeof(int)),
            static_cast<int>(d.vertices.size()), const_cast<btScalar*>(&d.vertices[0][0]),
            static_cast<int>(sizeof(btVector3)));
        s.shape = std::make_unique<btBvhTriangleMeshShape>(s.mesh.get(), true);
        // Only static bodies get this far, and they need neither a mass nor a centre.
        s.volume = 0.0f;
        return true;
    }
    case PhysicsShapeType::HeightField: {
        if (convexOnly) {
            error = "a height field can only be static";
            return false;
        }
        // The sample counts are widened before multiplying, so a large field cannot overflow an
        // int and match by accident.
        if (d.samplesX < 2 || d.samplesZ < 2 ||
            d.heights.size() != static_cast<std::size_t>(d.samplesX) * static_cast<std::size_t>(d.samplesZ)) {
            error = "a height field needs at least 2 × 2 samples and one height per sample";
            return false;
        }
        const auto [mn, mx] = std::minmax_element(d.heights.begin(), d.heights.end());
        // Bullet centres the heights between these two limits: heights from 1 to 3 become -1 to 1,
        // and the offset below adds 2 back. Sideways, 5 samples with a cell of 2 give an offset of
        // 4.
        auto field = std::make_unique<btHeightfieldTerrainShape>(d.samplesX, d.samplesZ, d.heights.data(), *mn, *mx, 1,
                                                                  false);
        field->setLocalScaling(btVector3(d.cellX, 1.0f, d.cellZ));
        // Bullet centres the field on its bounds; ours starts at the corner.
        s.offset.setOrigin(btVector3(0.5f * (d.samplesX - 1) * d.cellX, 0.5f * (*mn + *mx), 0.5f * (d.samplesZ - 1) * d.cellZ));
        s.shape = std::move(field);
        s.volume = 0.0f;
        return true;
    }
    }
    // Reached only by a value outside the enum, as every case above returns.
    error = "unknown shape type";
    return false;
}

} // namespace

// Returns an empty id and logs on any failure. The checks come before a slot is taken, and the
// body is changed only after the geometry was built.
PhysicsShapeId PhysicsWorld::AddShape(PhysicsBodyId bodyId, const PhysicsShapeDesc& desc, const PhysicsShapeProps& props) {
    auto* b = impl_->Body(bodyId);
    if (!b) {
        Debug::LogError(std::string(kTag) + "AddShape: the body does not exist");
        return {};
    }
    if (b->kind == PhysicsBodyKind::Static && !b->shapes.empty()) {
        Debug::LogError(std::string(kTag) + "AddShape: a static body holds one shape");
        return {};
    }
    if (!ValidLayer(props.layer)) {
        Debug::LogError(std::string(kTag) + "AddShape: layer must be 0..31, got " + std::to_string(props.layer));
        return {};
    }
    std::uint32_t index;
    if (!impl_->freeShapes.empty()) {
        index = impl_->freeShapes.back();
        impl_->freeShapes.pop_back();
    } else {
        index = static_cast<std::uint32_t>(impl_->shapes.size());
        impl_->shapes.emplace_back();
        b = impl_->Body(bodyId);
    }
    auto& s = impl_->shapes[index];
    const std::uint32_t generation = s.generation + 1;
    s = Impl::ShapeRecord{};
    s.generation = generation;
    // Stored before BuildShape(), which builds on the record's own copy and not on the caller's.
    s.desc = desc;
    s.props = props;
    s.body = bodyId.index;
    std::string error;
    if (!BuildShape(s, b->kind != PhysicsBodyKind::Static, error)) {
        Debug::LogError(std::string(kTag) + "AddShape: " + error);
        // The slot goes back empty but keeps its raised generation, so numbers are not used twice.
        s = Impl::ShapeRecord{};
        s.generation = generation;
        impl_->freeShapes.push_back(index);
        return {};
    }
    s.alive = true;
    b->shapes.push_back(index);
    impl_->Rebuild(bodyId.index);
    return {index, generation};
}

// Takes the shape off the body and frees its slot. The exits queued here go out with the next step
// and still carry this id, for which ShapeUser() returns null by then.
void PhysicsWorld::RemoveShape(PhysicsShapeId id) {
    auto* s = impl_->Shape(id);
    if (!s) return;
    impl_->EndPairsOf(id);
    auto& b = impl_->bodies[s->body];
    b.shapes.erase(std::remove(b.shapes.begin(), b.shapes.end(), id.index), b.shapes.end());
    s->alive = false;
    s->props.user = nullptr;
    // Must come before the geometry is freed, because until then the Bullet body still refers to
    // it.
    impl_->Rebuild(s->body);
    s->shape.reset();
    s->mesh.reset();
    s->desc = PhysicsShapeDesc{};
    impl_->freeShapes.push_back(id.index);
}

bool PhysicsWorld::IsValid(PhysicsShapeId shape) const { return impl_->Shape(shape) != nullptr; }
PhysicsBodyId PhysicsWorld::ShapeBody(PhysicsShapeId shape) const {
    const auto* s = impl_->Shape(shape);
    return s ? impl_->BodyIdOf(s->body) : PhysicsBodyId{};
}
void* PhysicsWorld::ShapeUser(PhysicsShapeId shape) const {
    const auto* s = impl_->Shape(shape);
    return s ? s->props.user : nullptr;
}
// The pointer leads into the shape storage, which AddShape() may grow, so it is for immediate use.
const PhysicsShapeProps* PhysicsWorld::Props(PhysicsShapeId shape) const {
    const auto* s = impl_->Shape(shape);
    return s ? &s->props : nullptr;
}

// Swaps the geometry but keeps the id and the pairs: if the shape still touches something after
// the change, that goes on as a stay.
void PhysicsWorld::SetShapeGeometry(PhysicsShapeId id, const PhysicsShapeDesc& desc) {
    auto* s = impl_->Shape(id);
    if (!s) return;
    const auto& b = impl_->bodies[s->body];
    // Built on a trial record first, so a bad description leaves the working shape as it is.
    Impl::ShapeRecord trial;
    trial.desc = desc;
    std::string error;
    if (!BuildShape(trial, b.kind != PhysicsBodyKind::Static, error)) {
        Debug::LogError(std::string(kTag) + "SetShapeGeometry: " + error + "; the old shape is kept");
        return;
    }
    // Take Bullet's shape out of use before the old one goes.
    auto& body = impl_->bodies[s->body];
    if (body.inWorld) {
        impl_->world->removeRigidBody(body.rb.get());
        body.inWorld = false;
        impl_->queryListsStale = true;
    }
    s->desc = std::move(trial.desc);
    std::string ignored;
    BuildShape(*s, body.kind != PhysicsBodyKind::Static, ignored); // rebuilt on the stored copy it views
    impl_->Rebuild(s->body);
}

void PhysicsWorld::SetShapeLayer(PhysicsShapeId id, int layer) {
    auto* s = impl_->Shape(id);
    if (!s) return;
    if (!ValidLayer(layer)) {
        Debug::LogError(std::string(kTag) + "SetShapeLayer: layer must be 0..31, got " + std::to_string(layer));
        return;
    }
    s->props.layer = layer;
    auto& b = impl_->bodies[s->body];
    // No rebuild is needed, since layers are not part of the Bullet shape. The summed bits do have
    // to follow, and waking the body has its pairs tested under the new layer.
    impl_->RefreshLayerBits(b);
    if (b.kind == PhysicsBodyKind::Dynamic) b.rb->activate(true);
}

void PhysicsWorld::SetShapeTrigger(PhysicsShapeId id, bool isTrigger) {
    auto* s = impl_->Shape(id);
    if (!s || s->props.isTrigger == isTrigger) return;
    // Ends the pairs in their old kind. Shapes that still touch enter again in the next step in
    // the new kind.
    impl_->EndPairsOf(id);
    s->props.isTrigger = isTrigger;
    impl_->Rebuild(s->body); // mass and centre come from solid shapes only
}

void PhysicsWorld::SetShapeEnabled(PhysicsShapeId id, bool enabled) {
    auto* s = impl_->Shape(id);
    if (!s || s->props.enabled == enabled) return;
    // Only disabling ends pairs. An enabled shape enters its contacts anew in the next step.
    if (!enabled) impl_->EndPairsOf(id);
    s->props.enabled = enabled;
    impl_->Rebuild(s->body);
}

// Friction and bounce are read from here for each contact point found, so there is nothing to
// rebuild.
void PhysicsWorld::SetShapeMaterial(PhysicsShapeId id, const PhysicsMaterialValues& material) {
    if (auto* s = impl_->Shape(id)) s->props.material = material;
}

// Computed from the stored shape and the owner's pose, so it also works for a disabled shape. An
// unknown id gives an empty box at the origin.
void PhysicsWorld::ShapeBounds(PhysicsShapeId id, btVector3& mn, btVector3& mx) const {
    mn = mx = btVector3(0, 0, 0);
    const auto* s = impl_->Shape(id);
    if (!s) return;
    const auto& b = impl_->bodies[s->body];
    const btTransform t = impl_->OwnerPose(b) * s->desc.localPose * s->offset;
    s->shape->getAabb(t, mn, mx);
}

// ------------------------------------------------------------------------------------------------
// step

void PhysicsWorld::Step(float dt) {
    // Also refuses NaN, for which a plain dt <= 0 test would be false.
    if (!(dt > 0.0f)) return;
    Impl& w = *impl_;
    for (auto& b : w.bodies) {
        if (!b.alive || !b.inWorld || b.kind == PhysicsBodyKind::Static) continue;
        btRigidBody& rb = *b.rb;
        if (b.kind == PhysicsBodyKind::Kinematic) {
            if (b.hasKinematicTarget) {
                btTransform target = b.kinematicTarget;
                target.setOrigin(target.getOrigin() + target.getBasis() * b.com);
                btVector3 linear, angular;
                // The body gets the velocity that covers the way in one step, so that things
                // standing on it are carried and hit correctly: 0.1 m in 0.02 s is 5 m/s.
                btTransformUtil::calculateVelocity(rb.getWorldTransform(), target, dt, linear, angular);
                rb.setLinearVelocity(linear);
                rb.setAngularVelocity(angular);
                // Keeps the old pose here, so that the velocity Bullet itself derives between the
                // two transforms agrees with the one just set.
                rb.setInterpolationWorldTransform(rb.getWorldTransform());
                rb.setWorldTransform(target);
                b.hasKinematicTarget = false;
            } else {
                // Without a target the body stands still, and the velocity of its last move must
                // not keep pushing others.
                rb.setLinearVelocity(btVector3(0, 0, 0));
                rb.setAngularVelocity(btVector3(0, 0, 0));
            }
            continue;
        }
        const bool pushed = !b.force.isZero() || !b.acceleration.isZero() || !b.velocityChange.isZero() ||
                            !b.torque.isZero() || !b.angularAcceleration.isZero() ||
                            !b.angularVelocityChange.isZero();
        // A push has to wake the body first, as the block below skips sleeping ones.
        if (pushed) rb.activate(true);
        if (rb.isActive()) {
            btVector3 v = rb.getLinearVelocity();
            btVector3 av = rb.getAngularVelocity();
            v += Hadamard((b.force / std::max(b.mass, 1e-7f) + b.acceleration) * dt + b.velocityChange,
                          rb.getLinearFactor());
            av += Hadamard((rb.getInvInertiaTensorWorld() * b.torque + b.angularAcceleration) * dt +
                               b.angularVelocityChange,
                           rb.getAngularFactor());
            // A drag of 0.5 with a step of 0.02 s leaves 0.99 of the velocity. The lower limit
            // matters for a high drag: 100 would give 1 - 2 = -1 and turn the motion round. Bullet
            // adds gravity only later, inside stepSimulation().
            v *= std::max(0.0f, 1.0f - b.drag * dt);
            av *= std::max(0.0f, 1.0f - b.angularDrag * dt);
            const float len = av.length();
            if (len > b.maxAngularVelocity && len > 0.0f) av *= b.maxAngularVelocity / len;
            rb.setLinearVelocity(v);
            rb.setAngularVelocity(av);
        }
        // Cleared for sleeping and awake bodies alike: what was added lasts for one step.
        b.force = b.acceleration = b.velocityChange = btVector3(0, 0, 0);
        b.torque = b.angularAcceleration = b.angularVelocityChange = btVector3(0, 0, 0);
    }
    // FilterManifold() fills this table during stepSimulation(), so it must be empty before and is
    // read by CollectEvents() after.
    w.current.Clear();
    // With zero substeps Bullet takes a single step of dt and does not save up time of its own.
    w.world->stepSimulation(dt, 0, dt);
    w.CollectEvents();
    ++w.stepCount;
}

// The list is refilled in place by the next Step(), so a caller that may step again while reading
// needs its own copy.
const std::vector<PhysicsPairEvent>& PhysicsWorld::Events() const { return impl_->events; }
std::uint64_t PhysicsWorld::StepCount() const { return impl_->stepCount; }

} // namespace Engine
