#pragma once
// The driver figure seated in a car: pinned to its seat, hands, elbows and feet placed on cockpit
// targets by inverse kinematics, the head turned towards a look target that swings with the
// steering, and the finger poses of two reference hands copied onto the figure's hands.
//
// The animator carries no rig of its own here, so the figure's bones are listed in `rig`; the
// inverse-kinematics pass runs after the frame's updates, before the fingers are copied.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "race/vehicle/HumanoidRig.h"

namespace Engine {
class Animator;
class Transform;
} // namespace Engine

namespace Client {

class VehicleController;

class DriverIK : public Engine::Component {
public:
    DriverIK() = default;
    DriverIK(const DriverIK&) = default;

    bool enableIK = true;
    Engine::Ref<Engine::Transform> leftHandTarget, rightHandTarget;
    Engine::Ref<Engine::Transform> leftElbowTarget, rightElbowTarget;
    Engine::Ref<Engine::Transform> leftFootTarget, rightFootTarget;
    Engine::Ref<Engine::Transform> lookTarget;
    Engine::Vector3 driverPosition;
    Engine::Vector3 driverRotation; // degrees
    float headLookSpeed = 10.0f;
    Engine::Vector2 defaultLookPosition;
    Engine::Ref<Engine::Transform> leftHandReference, rightHandReference;
    // Each hand bone first, then everything below it in hierarchy order; equal indexes name
    // matching bones of the figure and of the reference hands.
    std::vector<Engine::Ref<Engine::Transform>> Lfingers, Rfingers;
    std::vector<Engine::Ref<Engine::Transform>> LfingersReference, RfingersReference;
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<VehicleController> vehicleController;
    HumanoidRig rig;

    // The goals the last pass asked for (all at weight 0 when the pass was skipped).
    const HumanoidIKGoals& IKGoals() const { return goals_; }

    // The inverse-kinematics pass: sets this frame's goals, then moves the rig to them.
    void OnAnimatorIK(int layerIndex);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SetGoal(AvatarIKGoal goal, const Engine::Transform* target);
    void ApplyGoals();
    void CopyFingers(const std::vector<Engine::Ref<Engine::Transform>>& figure,
                     const std::vector<Engine::Ref<Engine::Transform>>& reference);

    HumanoidIKGoals goals_;
};

} // namespace Client
