#pragma once
// Joints of a PhysicsWorld behind handles; part of its inside, not for use outside engine/physics.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

class btHingeConstraint;

namespace Engine {

class PhysicsJoints {
public:
    explicit PhysicsJoints(PhysicsWorld::Impl& world) : world_(world) {}
    ~PhysicsJoints();
    PhysicsJoints(const PhysicsJoints&) = delete;
    PhysicsJoints& operator=(const PhysicsJoints&) = delete;

    PhysicsJointId AddHinge(std::uint32_t body, std::unique_ptr<btHingeConstraint> hinge);
    btHingeConstraint* Hinge(PhysicsJointId id) const;
    void Remove(PhysicsJointId id);
    // Before a body goes: a joint must never outlive either of its bodies.
    void RemoveAllOf(std::uint32_t body);

private:
    struct Record {
        std::uint32_t generation = 0;
        std::uint32_t body = 0;
        std::unique_ptr<btHingeConstraint> hinge; // null when the slot is free
    };
    void Drop(Record& r, std::uint32_t index);

    PhysicsWorld::Impl& world_;
    std::vector<Record> records_;
    std::vector<std::uint32_t> free_;
    std::size_t live_ = 0;
};

} // namespace Engine
