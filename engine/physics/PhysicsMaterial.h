#pragma once
// Surface values of a collider: friction and bounciness with how they merge with the other side's.
// An asset shared by reference between colliders; the game also tells surfaces apart by it.
#include <string>

#include "engine/core/Object.h"
#include "engine/physics/PhysicsCommon.h"

namespace Engine {

class PhysicsMaterial final : public Object {
public:
    explicit PhysicsMaterial(std::string name = {}) : Object(std::move(name)) {}

    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;

    PhysicsMaterialValues Values() const {
        return {dynamicFriction, staticFriction, bounciness, frictionCombine, bounceCombine};
    }
};

} // namespace Engine
