#pragma once
// The bones of a seated humanoid figure that inverse kinematics moves, and the goals of one
// inverse-kinematics pass. Bones are designer data; a limb is moved only when its three bones are set.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Client {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
enum class AvatarIKHint { LeftKnee, RightKnee, LeftElbow, RightElbow };

struct HumanoidRig {
    Engine::Ref<Engine::Transform> leftUpperArm, leftLowerArm, leftHand;
    Engine::Ref<Engine::Transform> rightUpperArm, rightLowerArm, rightHand;
    Engine::Ref<Engine::Transform> leftUpperLeg, leftLowerLeg, leftFoot;
    Engine::Ref<Engine::Transform> rightUpperLeg, rightLowerLeg, rightFoot;
    Engine::Ref<Engine::Transform> head;

    // Every bone is there.
    bool IsHuman() const {
        return leftUpperArm && leftLowerArm && leftHand && rightUpperArm && rightLowerArm && rightHand &&
               leftUpperLeg && leftLowerLeg && leftFoot && rightUpperLeg && rightLowerLeg && rightFoot && head;
    }
};

// What one pass asks of the rig; everything starts at weight 0 each pass.
struct HumanoidIKGoals {
    struct Goal {
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };
    struct Hint {
        float weight = 0.0f;
        Engine::Vector3 position;
    };

    Goal goals[4];
    Hint hints[4];
    float lookAtWeight = 0.0f;
    Engine::Vector3 lookAtPosition;

    Goal& operator[](AvatarIKGoal g) { return goals[static_cast<int>(g)]; }
    const Goal& operator[](AvatarIKGoal g) const { return goals[static_cast<int>(g)]; }
    Hint& operator[](AvatarIKHint h) { return hints[static_cast<int>(h)]; }
    const Hint& operator[](AvatarIKHint h) const { return hints[static_cast<int>(h)]; }
};

} // namespace Client
