/*
 * Builds a seated figure in a test car and checks, step by step, what its driver component does to
 * it: seat pose, look target, limb solving, head turn and finger copying. The tests share the
 * Cockpit fixture, which creates the skeleton, two reference hands and the cockpit targets and
 * wires them into the driver. A test then alters a target, a switch or the steering, runs physics
 * steps through the context and reads bones and goal weights back. Changes have no visible effect
 * until a step has run, so the assertions follow a simulate call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "race/vehicle/DriverIK.h"
#include "race/vehicle/TestCar.h"
#include "race/vehicle/VehicleController.h"
#include "tests/support/PhysicsTestContext.h"

using namespace Client;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;

namespace {

// Compares axis by axis, so the tolerance limits each component and not the length of the
// difference. The checks are EXPECTs: a miss on x still reports y and z, and the calling test goes
// on.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A seated figure in a car: arms of 0.3 + 0.3 m, legs of 0.45 + 0.45 m, each hand with two
// two-bone fingers, and cockpit targets the test places.
struct Cockpit {
    // Declared first because the constructor creates the car, figure and bones through it. The raw
    // pointers below refer to objects in its world and own nothing.
    Engine::Testing::PhysicsTestContext ctx;
    VehicleController* car = nullptr;
    Engine::SceneObject* figure = nullptr;
    DriverIK* driver = nullptr;
    Transform* leftHandTarget = nullptr;
    Transform* leftElbowTarget = nullptr;
    Transform* rightFootTarget = nullptr;
    Transform* lookTarget = nullptr;
    Transform* leftReference = nullptr;
    Transform* rightReference = nullptr;

    // The parent is set before the local position, so the offset counts from the parent's frame.
    // The returned reference lets a call serve as the parent of the next bone.
    Transform& Bone(const std::string& name, Transform& parent, Vector3 local) {
        Transform& t = ctx.CreateObject(name).GetTransform();
        t.SetParent(&parent, false);
        t.SetLocalPosition(local);
        return t;
    }
    // A hand with fingers "<prefix>Index" and "<prefix>Thumb", each with a tip.
    void Fingers(const std::string& prefix, Transform& hand) {
        // The inner call creates the finger, the outer one hangs its tip under it. With prefix "L"
        // the path from the hand is "LIndex/LTip1", the form the tests pass to Find.
        Bone(prefix + "Tip1", Bone(prefix + "Index", hand, {0, 0, 0.05f}), {0, 0, 0.03f});
        Bone(prefix + "Tip2", Bone(prefix + "Thumb", hand, {0.02f, 0, 0.02f}), {0, 0, 0.03f});
    }
    // Targets hang under the car even when the figure does not, so their positions are in car
    // space, the same space as driverPosition for a seated figure.
    Transform& Target(const std::string& name, Vector3 local) {
        return Bone(name, car->GetTransform(), local);
    }

    // Both switches remove one precondition each: withAnimator false leaves out the Animator,
    // inCar false leaves the figure at the scene root beside the car.
    explicit Cockpit(bool withAnimator = true, bool inCar = true) {
        car = &TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, 0));
        figure = &ctx.CreateObject("Driver");
        if (inCar) figure->GetTransform().SetParent(&car->GetTransform(), false);
        if (withAnimator) figure->AddComponent<Engine::Animator>();
        // The component is added before its rig, references and targets are filled in. The
        // constructor asks for no step after this, so a test's first step finds them set.
        driver = &figure->AddComponent<DriverIK>();
        Transform& hips = Bone("Hips", figure->GetTransform(), {0, 0, 0});
        HumanoidRig& rig = driver->rig;
        // Bones are created without rotation, arms and legs hanging straight down. An untouched
        // forearm or hand therefore keeps local position (0, -0.3, 0), which later tests read as
        // "not moved by IK".
        rig.leftUpperArm = &Bone("LeftUpperArm", hips, {-0.2f, 0.5f, 0});
        rig.leftLowerArm = &Bone("LeftLowerArm", *rig.leftUpperArm, {0, -0.3f, 0});
        rig.leftHand = &Bone("LeftHand", *rig.leftLowerArm, {0, -0.3f, 0});
        rig.rightUpperArm = &Bone("RightUpperArm", hips, {0.2f, 0.5f, 0});
        rig.rightLowerArm = &Bone("RightLowerArm", *rig.rightUpperArm, {0, -0.3f, 0});
        rig.rightHand = &Bone("RightHand", *rig.rightLowerArm, {0, -0.3f, 0});
        rig.leftUpperLeg = &Bone("LeftUpperLeg", hips, {-0.1f, 0, 0});
        rig.leftLowerLeg = &Bone("LeftLowerLeg", *rig.leftUpperLeg, {0, -0.45f, 0});
        rig.leftFoot = &Bone("LeftFoot", *rig.leftLowerLeg, {0, -0.45f, 0});
        rig.rightUpperLeg = &Bone("RightUpperLeg", hips, {0.1f, 0, 0});
        rig.rightLowerLeg = &Bone("RightLowerLeg", *rig.rightUpperLeg, {0, -0.45f, 0});
        rig.rightFoot = &Bone("RightFoot", *rig.rightLowerLeg, {0, -0.45f, 0});
        rig.head = &Bone("Head", hips, {0, 0.7f, 0});
        Fingers("L", *rig.leftHand);
        Fingers("R", *rig.rightHand);

        // The reference hands are not part of the figure or the car. Their place in the world is
        // irrelevant to the tests, which compare local rotations.
        leftReference = &ctx.CreateObject("LeftReference").GetTransform();
        rightReference = &ctx.CreateObject("RightReference").GetTransform();
        Fingers("RefL", *leftReference);
        Fingers("RefR", *rightReference);
        driver->leftHandReference = leftReference;
        driver->rightHandReference = rightReference;

        driver->driverPosition = Vector3(-0.4f, 0.2f, 0.1f);
        driver->driverRotation = Vector3(0, 10, 0);
        // Within reach: with the seat pose applied the left shoulder sits near (-0.6, 0.7, 0.1) in
        // car space, less than 0.45 m from this point, against an arm of 0.6 m.
        leftHandTarget = &Target("WheelLeft", {-0.55f, 0.4f, 0.35f});
        leftElbowTarget = &Target("ElbowLeft", {-1.5f, 0.3f, 0});
        rightFootTarget = &Target("Pedal", {-0.3f, -0.2f, 0.6f});
        lookTarget = &Target("Look", {0.2f, 0.9f, 5});
        driver->leftHandTarget = leftHandTarget;
        driver->leftElbowTarget = leftElbowTarget;
        driver->rightFootTarget = rightFootTarget;
        driver->lookTarget = lookTarget;
    }
};

} // namespace

TEST(DriverIK, PinsTheSeatAndSwingsTheLookTargetWithTheSteering) {
    Cockpit c;
    c.ctx.SimulateSingleStep();
    // The first step records where the look target started; steering offsets are later added to
    // this x, not to the current one, so they do not pile up.
    EXPECT_FLOAT_EQ(c.driver->defaultLookPosition.x, 0.2f);
    EXPECT_FLOAT_EQ(c.driver->defaultLookPosition.y, 0.9f);
    // Knocks the figure off its seat. The next step has to write position and rotation again,
    // which shows that the pose is applied repeatedly and not just at the start.
    c.figure->GetTransform().SetLocalPosition(Vector3(3, 3, 3));
    c.ctx.SimulateSingleStep();
    ExpectNear(c.figure->GetTransform().LocalPosition(), c.driver->driverPosition);
    ExpectNear(c.figure->GetTransform().LocalEulerAngles(), c.driver->driverRotation);

    // Steering straight: the look target stays at its start x.
    c.ctx.Simulate(1.0f);
    ExpectNear(c.lookTarget->LocalPosition(), Vector3(0.2f, 0.9f, 5));

    // Full right lock: one unit sideways, a fraction 0.2 of the way each 0.02 s step.
    c.car->setSteerInput(1.0f);
    c.ctx.SimulateSingleStep();
    // The goal is 0.2 + 1 = 1.2, and the first step covers 0.2 of the gap: 0.2 + 0.2 × (1.2 - 0.2)
    // = 0.4.
    ExpectNear(c.lookTarget->LocalPosition(), Vector3(0.4f, 0.9f, 5));
    c.ctx.Simulate(1.0f);
    // Each step leaves 0.8 of the gap. After 50 more steps about 0.8 × 0.8^50, or 0.00001,
    // remains, far inside the tolerance.
    ExpectNear(c.lookTarget->LocalPosition(), Vector3(1.2f, 0.9f, 5));
}

TEST(DriverIK, AFigureOutsideACarLooksStraightAhead) {
    Cockpit c(true, false);
    c.ctx.Simulate(0.5f);
    // The car exists in the scene but is no ancestor of the figure, so it is not picked up. The
    // step must cope with the null controller and leave the look target at its start.
    EXPECT_EQ(c.driver->vehicleController.Get(), nullptr);
    ExpectNear(c.lookTarget->LocalPosition(), Vector3(0.2f, 0.9f, 5));
}

TEST(DriverIK, PlacesHandsAndFeetOnTheirTargetsAndTurnsTheHead) {
    Cockpit c;
    // A turned target separates the two halves of a hand goal: the hand has to match the rotation
    // as well as the position.
    c.leftHandTarget->SetLocalRotation(Quaternion::Euler(20, 30, 40));
    c.ctx.SimulateSingleStep();
    const HumanoidRig& rig = c.driver->rig;

    ExpectNear(rig.leftHand->Position(), c.leftHandTarget->Position());
    EXPECT_EQ(rig.leftHand->Rotation(), c.leftHandTarget->Rotation());
    ExpectNear(rig.rightFoot->Position(), c.rightFootTarget->Position());
    EXPECT_EQ(rig.rightFoot->Rotation(), c.rightFootTarget->Rotation());
    // The bones keep their lengths.
    EXPECT_NEAR((rig.leftLowerArm->Position() - rig.leftUpperArm->Position()).Magnitude(), 0.3f, 1e-4f);
    EXPECT_NEAR((rig.leftHand->Position() - rig.leftLowerArm->Position()).Magnitude(), 0.3f, 1e-4f);
    // The elbow bends out towards its hint, on the far side of the shoulder-to-hand line.
    const Vector3 shoulder = rig.leftUpperArm->Position();
    const Vector3 axis = (rig.leftHand->Position() - shoulder).Normalized();
    // Removes the part of the offset that runs along the shoulder-to-hand axis. What remains
    // points straight out from that line, so a positive dot product of two such vectors means
    // elbow and hint lie less than 90 degrees apart around it.
    const auto across = [&](Vector3 p) {
        const Vector3 v = p - shoulder;
        return v - axis * Vector3::Dot(v, axis);
    };
    EXPECT_GT(Vector3::Dot(across(rig.leftLowerArm->Position()), across(c.leftElbowTarget->Position())), 0.0f);
    // The head faces the look target.
    const Vector3 toLook = (c.lookTarget->Position() - rig.head->Position()).Normalized();
    ExpectNear(rig.head->Forward(), toLook);
    // Limbs without a target follow the animation alone.
    ExpectNear(rig.rightHand->LocalPosition(), Vector3(0, -0.3f, 0));
    EXPECT_EQ(rig.rightUpperArm->LocalRotation(), Quaternion::identity);

    // The weights mirror the targets: a limb or hint with a target gets 1, the right hand without
    // one gets 0 and so stays with the animation.
    const HumanoidIKGoals& goals = c.driver->IKGoals();
    EXPECT_FLOAT_EQ(goals[AvatarIKGoal::LeftHand].positionWeight, 1.0f);
    EXPECT_FLOAT_EQ(goals[AvatarIKGoal::RightHand].positionWeight, 0.0f);
    EXPECT_FLOAT_EQ(goals[AvatarIKHint::LeftElbow].weight, 1.0f);
    EXPECT_FLOAT_EQ(goals.lookAtWeight, 1.0f);
}

TEST(DriverIK, AGoalOutOfReachStraightensTheLimbTowardsIt) {
    Cockpit c;
    // The shoulder is near z = 0.1 in car space, so the target is about 2.9 m away and the 0.6 m
    // arm cannot reach it.
    c.leftHandTarget->SetLocalPosition(Vector3(-0.6f, 0.7f, 3));
    c.ctx.SimulateSingleStep();
    const HumanoidRig& rig = c.driver->rig;
    const Vector3 shoulder = rig.leftUpperArm->Position();
    const Vector3 toTarget = (c.leftHandTarget->Position() - shoulder).Normalized();
    // Hand at 0.6 m and elbow at 0.3 m on the same line: the arm is fully stretched, and the elbow
    // hint, though still set, cannot bend it.
    ExpectNear(rig.leftHand->Position(), shoulder + toTarget * 0.6f);
    ExpectNear(rig.leftLowerArm->Position(), shoulder + toTarget * 0.3f);
}

TEST(DriverIK, WithoutIKOrAnimatorTheLimbsKeepTheirPoseWhileTheRestGoesOn) {
    for (const bool withAnimator : {true, false}) {
        SCOPED_TRACE(withAnimator ? "IK switched off" : "no animator");
        Cockpit c(withAnimator);
        // Each pass breaks one condition alone: with an animator IK is off, without one IK stays
        // on.
        c.driver->enableIK = !withAnimator;
        Transform* refTip = c.leftReference->Find("RefLIndex/RefLTip1");
        ASSERT_NE(refTip, nullptr);
        refTip->SetLocalRotation(Quaternion::Euler(0, 0, 30));
        c.car->setSteerInput(1.0f);
        c.ctx.Simulate(1.0f);
        const HumanoidRig& rig = c.driver->rig;
        ExpectNear(rig.leftHand->LocalPosition(), Vector3(0, -0.3f, 0));
        EXPECT_EQ(rig.leftUpperArm->LocalRotation(), Quaternion::identity);
        EXPECT_EQ(rig.head->LocalRotation(), Quaternion::identity);
        // The goal weight is 0 although the left hand still has its target, so the goals report
        // what was applied and not what was assigned.
        EXPECT_FLOAT_EQ(c.driver->IKGoals()[AvatarIKGoal::LeftHand].positionWeight, 0.0f);
        // Seat pinning and the look target depend on neither the animator nor the IK switch.
        ExpectNear(c.figure->GetTransform().LocalPosition(), c.driver->driverPosition);
        ExpectNear(c.lookTarget->LocalPosition(), Vector3(1.2f, 0.9f, 5));
        if (withAnimator) {
            // Fingers are found only on a rigged figure, and still copied with IK off.
            EXPECT_EQ(rig.leftHand->Find("LIndex/LTip1")->LocalRotation(), refTip->LocalRotation());
        } else {
            EXPECT_TRUE(c.driver->Lfingers.empty());
        }
    }
}

TEST(DriverIK, CopiesFingerPosesButLeavesTheHandToTheAnimation) {
    Cockpit c;
    // Turns the root of the reference hand. It must not reach the driver's hand, whose rotation
    // belongs to the animation or to the hand goal.
    c.leftReference->SetLocalRotation(Quaternion::Euler(45, 0, 0));
    c.leftReference->Find("RefLThumb")->SetLocalRotation(Quaternion::Euler(0, 25, 0));
    c.rightReference->Find("RefRThumb/RefRTip2")->SetLocalRotation(Quaternion::Euler(10, 0, 0));
    c.driver->leftHandTarget = nullptr; // so the left hand's own rotation is the animation's
    c.ctx.SimulateSingleStep();

    // Five entries: the hand itself, two fingers and their two tips. Entry 0 is the hand, which is
    // why the comparison below starts at 1.
    ASSERT_EQ(c.driver->Lfingers.size(), 5u);
    ASSERT_EQ(c.driver->LfingersReference.size(), 5u);
    EXPECT_EQ(c.driver->Lfingers[0].Get(), c.driver->rig.leftHand.Get());
    EXPECT_EQ(c.driver->rig.leftHand->LocalRotation(), Quaternion::identity);
    for (std::size_t i = 1; i < 5; ++i) {
        // Bones are paired by index, so both lists must walk their hierarchies in the same order.
        EXPECT_EQ(c.driver->Lfingers[i]->LocalRotation(), c.driver->LfingersReference[i]->LocalRotation()) << i;
        EXPECT_EQ(c.driver->Rfingers[i]->LocalRotation(), c.driver->RfingersReference[i]->LocalRotation()) << i;
    }
    EXPECT_EQ(c.driver->rig.rightHand->Find("RThumb/RTip2")->LocalRotation(), Quaternion::Euler(10, 0, 0));
}

TEST(DriverIK, HandsOfDifferentShapesCopyOnlyTheirCommonBones) {
    Cockpit c;
    // The first step fills the finger lists, so they can be shortened only after it. The next step
    // must use the shortened lists: a rebuilt one would give left entry 4 the unrotated reference
    // pose.
    c.ctx.SimulateSingleStep();
    // A reference hand that lost a finger, and a right hand list longer than its reference.
    c.driver->LfingersReference.resize(3);
    c.driver->RfingersReference.resize(2);
    c.driver->LfingersReference[2]->SetLocalRotation(Quaternion::Euler(0, 0, 15));
    c.driver->RfingersReference[1]->SetLocalRotation(Quaternion::Euler(0, 0, 20));
    // Entry 4 lies beyond the three reference entries left, so nothing is copied onto it and this
    // rotation must survive the step.
    c.driver->Lfingers[4]->SetLocalRotation(Quaternion::Euler(5, 0, 0));
    c.ctx.SimulateSingleStep();
    EXPECT_EQ(c.driver->Lfingers[2]->LocalRotation(), Quaternion::Euler(0, 0, 15));
    EXPECT_EQ(c.driver->Lfingers[4]->LocalRotation(), Quaternion::Euler(5, 0, 0));
    EXPECT_EQ(c.driver->Rfingers[1]->LocalRotation(), Quaternion::Euler(0, 0, 20));
}
