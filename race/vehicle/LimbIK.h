#pragma once
// Analytic inverse kinematics on engine transforms: a two-bone limb (upper, lower, end) reaching
// for a goal with a bend hint, and a bone turning its forward (+Z) towards a point.
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Transform;
}

namespace Client {

class LimbIK {
public:
    // Moves `end` towards `goal` (blended by `positionWeight` from where it is) by turning `upper` and
    // `lower`; a goal out of reach straightens the limb towards it. The limb bends towards `hint`
    // when given (blended by `hintWeight` from the current bend), else keeps its current bend plane.
    // Then `end` turns towards `goalRotation` by `rotationWeight`. A limb with a bone of no length, or
    // a goal on the upper bone's own joint, keeps its pose (the rotation is still applied).
    static void Solve(Engine::Transform& upper, Engine::Transform& lower, Engine::Transform& end,
                      Engine::Vector3 goal, float positionWeight, Engine::Quaternion goalRotation,
                      float rotationWeight, std::optional<Engine::Vector3> hint = std::nullopt, float hintWeight = 1.0f);

    // Turns `bone` so that its forward points at `target`, by `weight` of the way.
    static void LookAt(Engine::Transform& bone, Engine::Vector3 target, float weight);
};

} // namespace Client
