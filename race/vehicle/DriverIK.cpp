/*
 * Poses a driver figure: Update places it and eases the look target towards the steering, then
 * LateUpdate solves the limbs and head towards their targets and copies finger rotations from the
 * reference hands. Start must run first, because it finds the animator and vehicle controller and
 * builds the paired bone lists. The IK targets pass through goals_, which is emptied and refilled
 * on each pass, so a target that disappears no longer pulls its limb.
 */
#include "race/vehicle/DriverIK.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Animator.h"
#include "race/vehicle/LimbIK.h"
#include "race/vehicle/VehicleController.h"

namespace Client {

namespace {
// The bone and all transforms below it, depth first in sibling order. Inactive bones count too, so
// that a hidden finger never shifts the indexes of the ones after it.
std::vector<Engine::Ref<Engine::Transform>> BoneTree(Engine::Transform& root) {
    std::vector<Engine::Ref<Engine::Transform>> bones;
    for (Engine::Transform* t : root.GetComponentsInChildren<Engine::Transform>(true)) bones.emplace_back(t);
    return bones;
}
} // namespace

void DriverIK::Start() {
    anim = GetComponent<Engine::Animator>();
    vehicleController = GetComponentInParent<VehicleController>();
    // The resting place is taken before Update starts to move the target; read later, it would
    // include the steering offset.
    if (Engine::Transform* look = lookTarget.Get()) {
        const Engine::Vector3 local = look->LocalPosition();
        defaultLookPosition = Engine::Vector2(local.x, local.y);
    }
    // The figure and reference lists are built independently. If either stays empty, CopyFingers
    // has no common bones and does nothing.
    if (anim && rig.IsHuman()) {
        Lfingers = BoneTree(*rig.leftHand);
        Rfingers = BoneTree(*rig.rightHand);
    }
    if (leftHandReference && rightHandReference) {
        LfingersReference = BoneTree(*leftHandReference);
        RfingersReference = BoneTree(*rightHandReference);
    }
}

void DriverIK::Update() {
    Engine::Transform& self = GetTransform();
    // Written on every update, so changes to driverPosition and driverRotation show at once and
    // other changes to the local pose are overwritten.
    self.SetLocalPosition(driverPosition);
    self.SetLocalEulerAngles(driverRotation);
    if (Engine::Transform* look = lookTarget.Get()) {
        // A figure outside a car looks straight ahead.
        const float steer = vehicleController ? vehicleController->steerInput() : 0.0f;
        const Engine::Vector3 current = look->LocalPosition();
        // Only x follows the steering, measured from the resting x so that offsets do not build
        // up: a rest of 0.2 with steer 0.5 aims at 0.7.
        const Engine::Vector3 rest(defaultLookPosition.x + steer, current.y, current.z);
        // The fraction of the remaining gap closed in this frame; the clamp keeps a long frame
        // from overshooting.
        const float t = Engine::Math::Clamp01(Engine::Time::deltaTime() * headLookSpeed);
        look->SetLocalPosition(Engine::Vector3::Lerp(current, rest, t));
    }
}

void DriverIK::LateUpdate() {
    OnAnimatorIK(0);
    if (leftHandReference && rightHandReference) {
        // Finger rotations are local to their parent bones, so they hold whatever pose the IK step
        // gave the hand.
        CopyFingers(Lfingers, LfingersReference);
        CopyFingers(Rfingers, RfingersReference);
    }
}

void DriverIK::CopyFingers(const std::vector<Engine::Ref<Engine::Transform>>& figure,
                           const std::vector<Engine::Ref<Engine::Transform>>& reference) {
    // Hands of different shapes would read past the shorter list; only the common bones are copied.
    // Index 0, the hand itself, is left to the animation.
    const std::size_t count = std::min(figure.size(), reference.size());
    for (std::size_t i = 1; i < count; ++i) {
        Engine::Transform* bone = figure[i].Get();
        const Engine::Transform* pose = reference[i].Get();
        if (bone && pose) bone->SetLocalRotation(pose->LocalRotation());
    }
}

void DriverIK::OnAnimatorIK(int layerIndex) {
    (void)layerIndex;
    // Cleared before the early return, so a disabled or missing animator leaves no goals from the
    // previous pass.
    goals_ = {};
    if (!anim || !enableIK) return;
    SetGoal(AvatarIKGoal::LeftHand, leftHandTarget.Get());
    SetGoal(AvatarIKGoal::RightHand, rightHandTarget.Get());
    SetGoal(AvatarIKGoal::LeftFoot, leftFootTarget.Get());
    SetGoal(AvatarIKGoal::RightFoot, rightFootTarget.Get());
    // Hints are set for the elbows only; the knees keep the cleared state.
    if (const Engine::Transform* elbow = leftElbowTarget.Get())
        goals_[AvatarIKHint::LeftElbow] = {1.0f, elbow->Position()};
    if (const Engine::Transform* elbow = rightElbowTarget.Get())
        goals_[AvatarIKHint::RightElbow] = {1.0f, elbow->Position()};
    if (const Engine::Transform* look = lookTarget.Get()) {
        goals_.lookAtWeight = 1.0f;
        goals_.lookAtPosition = look->Position();
    }
    ApplyGoals();
}

void DriverIK::SetGoal(AvatarIKGoal goal, const Engine::Transform* target) {
    // A missing target leaves its goal as cleared, while a present one gets full position and
    // rotation weight.
    if (target == nullptr) return;
    goals_[goal] = {1.0f, 1.0f, target->Position(), target->Rotation()};
}

void DriverIK::ApplyGoals() {
    struct Limb {
        AvatarIKGoal goal;
        AvatarIKHint hint;
        const Engine::Ref<Engine::Transform>& upper;
        const Engine::Ref<Engine::Transform>& lower;
        const Engine::Ref<Engine::Transform>& end;
    };
    // Each row ties a goal and its bend hint to the three bones of one limb; the bones are
    // references into rig, not copies.
    const Limb limbs[] = {
        {AvatarIKGoal::LeftFoot, AvatarIKHint::LeftKnee, rig.leftUpperLeg, rig.leftLowerLeg, rig.leftFoot},
        {AvatarIKGoal::RightFoot, AvatarIKHint::RightKnee, rig.rightUpperLeg, rig.rightLowerLeg, rig.rightFoot},
        {AvatarIKGoal::LeftHand, AvatarIKHint::LeftElbow, rig.leftUpperArm, rig.leftLowerArm, rig.leftHand},
        {AvatarIKGoal::RightHand, AvatarIKHint::RightElbow, rig.rightUpperArm, rig.rightLowerArm, rig.rightHand},
    };
    for (const Limb& limb : limbs) {
        const HumanoidIKGoals::Goal& goal = goals_[limb.goal];
        // One positive weight is enough to solve the limb, so a goal with rotation only still
        // counts.
        if (goal.positionWeight <= 0.0f && goal.rotationWeight <= 0.0f) continue;
        // The solver takes all three bones by reference, so an incomplete limb must be skipped
        // before they are dereferenced.
        if (!limb.upper || !limb.lower || !limb.end) continue;
        const HumanoidIKGoals::Hint& hint = goals_[limb.hint];
        LimbIK::Solve(*limb.upper, *limb.lower, *limb.end, goal.position, goal.positionWeight, goal.rotation,
                      goal.rotationWeight,
                      hint.weight > 0.0f ? std::optional<Engine::Vector3>(hint.position) : std::nullopt, hint.weight);
    }
    // The head needs only its own bone, so it can follow the look target even when limbs were
    // skipped.
    if (goals_.lookAtWeight > 0.0f && rig.head) LimbIK::LookAt(*rig.head, goals_.lookAtPosition, goals_.lookAtWeight);
}

} // namespace Client
