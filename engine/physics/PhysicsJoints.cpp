#include "engine/physics/PhysicsJoints.h"

#include <cmath>
#include <string>

#include "engine/log/Debug.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace Engine {

namespace {
constexpr const char* kTag = "[Physics] ";
}

PhysicsJoints::~PhysicsJoints() {
    for (std::uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].hinge) Drop(records_[i], i);
}

PhysicsJointId PhysicsJoints::AddHinge(std::uint32_t body, std::unique_ptr<btHingeConstraint> hinge) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[index];
    r.generation += 1;
    r.body = body;
    r.hinge = std::move(hinge);
    world_.world->addConstraint(r.hinge.get(), true);
    ++live_;
    return {index, r.generation};
}

btHingeConstraint* PhysicsJoints::Hinge(PhysicsJointId id) const {
    if (!id.IsValid() || id.index >= records_.size()) return nullptr;
    const Record& r = records_[id.index];
    return r.generation == id.generation ? r.hinge.get() : nullptr;
}

void PhysicsJoints::Remove(PhysicsJointId id) {
    if (!Hinge(id)) return;
    Drop(records_[id.index], id.index);
}

void PhysicsJoints::RemoveAllOf(std::uint32_t body) {
    if (live_ == 0) return;
    for (std::uint32_t i = 0; i < records_.size(); ++i)
        if (records_[i].hinge && records_[i].body == body) Drop(records_[i], i);
}

void PhysicsJoints::Drop(Record& r, std::uint32_t index) {
    world_.world->removeConstraint(r.hinge.get());
    r.hinge.reset();
    free_.push_back(index);
    --live_;
}

// ------------------------------------------------------------------------------------------------
// the world's side

PhysicsJointId PhysicsWorld::AddHinge(PhysicsBodyId id, btVector3 worldAnchor, btVector3 worldAxis) {
    Impl::BodyRecord* b = impl_->Body(id);
    if (!b || b->kind == PhysicsBodyKind::Static) {
        Debug::LogError(std::string(kTag) + "AddHinge: the body is gone or static");
        return {};
    }
    if (!(worldAxis.length2() > 1e-12f) || !std::isfinite(worldAxis.length2())) {
        Debug::LogError(std::string(kTag) + "AddHinge: the axis has no direction");
        return {};
    }
    // The hinge turns about the z axis of its frame, given in the body's centre-of-mass frame.
    const btVector3 z = worldAxis.normalized();
    btVector3 x, y;
    btPlaneSpace1(z, x, y);
    btTransform frame(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()), worldAnchor);
    const btTransform local = b->rb->getCenterOfMassTransform().inverse() * frame;
    // Held by Bullet's shared fixed body, with the world side given in full: the one-body form keeps
    // only the anchor of the world side and would take the body's local axes as world axes.
    auto hinge = std::make_unique<btHingeConstraint>(*b->rb, btTypedConstraint::getFixedBody(), local, frame);
    b->rb->activate(true);
    return impl_->joints.AddHinge(id.index, std::move(hinge));
}

void PhysicsWorld::SetHingeLimits(PhysicsJointId joint, bool limited, float minAngle, float maxAngle) {
    btHingeConstraint* h = impl_->joints.Hinge(joint);
    if (!h) return;
    if (limited) {
        // Hard from the limit itself, and a firm return: a latched door is back within its few
        // degrees in a handful of steps after a knock.
        h->setLimit(minAngle, maxAngle, 1.0f, 0.5f, 1.0f);
    } else {
        h->setLimit(1.0f, -1.0f); // low above high: free
    }
    h->getRigidBodyA().activate(true);
}

float PhysicsWorld::HingeAngle(PhysicsJointId joint) const {
    btHingeConstraint* h = impl_->joints.Hinge(joint);
    return h ? h->getHingeAngle() : 0.0f;
}

void PhysicsWorld::RemoveJoint(PhysicsJointId joint) {
    if (btHingeConstraint* h = impl_->joints.Hinge(joint)) {
        h->getRigidBodyA().activate(true);
        impl_->joints.Remove(joint);
    }
}

bool PhysicsWorld::IsValid(PhysicsJointId joint) const { return impl_->joints.Hinge(joint) != nullptr; }

} // namespace Engine
