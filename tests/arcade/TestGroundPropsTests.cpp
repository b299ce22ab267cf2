// The test ground's props as the description wires them: a fast car knocks the fence over, its
// reactions sound the crash by the car's speed and swap its colliders a second later; a car at the
// swing gate's latch unlatches it, and the gate swings open on its hinge.
#include <cmath>

#include <gtest/gtest.h>

#include "arcade/SceneDescription.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/effects/PropReactions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Hinge.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioSource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// Explosion is called by hand with a chosen speed, so no real collision has to be simulated. The
// order matters: the prop is used up by the first call that succeeds, so the call that must fail
// comes first, and the timed checks count from the one that succeeds.
TEST(TestGroundFence, AFastCarKnocksTheFenceOverWithItsWiredReactions) {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Engine::PhysicsScene::Install(world.Loop());
    const SceneBuildResult built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/ArcadeTestGround.json", world.GetWorld());
    ASSERT_TRUE(built.ok) << built.error;
    world.StepFrame();
    Engine::SceneObject* fence = world.GetWorld().Find("Fence");
    ASSERT_NE(fence, nullptr);
    auto* prop = fence->GetComponent<DestructiblePropsTag>();
    ASSERT_NE(prop, nullptr);
    // This stops the test early, because the list is indexed further down.
    ASSERT_EQ(prop->rbList.size(), 2u);
    Engine::AudioSource* sound = world.GetWorld().Find("FenceSound")->GetComponent<Engine::AudioSource>();
    Engine::SceneObject* solid = world.GetWorld().Find("FenceSolid");
    auto* assistant = fence->GetComponent<DestructibleAssistant>();
    ASSERT_NE(assistant, nullptr);
    EXPECT_FALSE(assistant->switchCollider[1]->ActiveSelf());

    // At 15 nothing may change, neither the used flag nor the sound, so the same prop can still
    // react to the next call. Together the two calls show that the threshold lies between 15 and
    // 30.
    prop->Explosion(fence->GetTransform().Position(), 15.0f); // too slow
    EXPECT_FALSE(prop->isAlreadyUsed);
    EXPECT_FALSE(sound->IsPlaying());
    prop->Explosion(fence->GetTransform().Position(), 30.0f);
    EXPECT_TRUE(prop->isAlreadyUsed);
    // The hit hands the fence to the physics: its body stops being kinematic, and the prop's own
    // collider is switched off.
    EXPECT_FALSE(prop->rbList[0]->IsKinematic());
    EXPECT_FALSE(prop->objCollider->Enabled());
    EXPECT_TRUE(sound->IsPlaying());
    // The volume belongs to the speed of 30 passed above, so changing that speed means working out
    // this number again.
    EXPECT_FLOAT_EQ(sound->Volume(), 0.75f);
    // The swap is bracketed from both sides: after 0.5 s the solid fence must still be there, and
    // after 0.5 + 0.6 = 1.1 s it must be gone. A delay of one second fits between the two checks.
    world.StepSeconds(0.5);
    EXPECT_TRUE(solid->ActiveSelf());
    world.StepSeconds(0.6);
    EXPECT_FALSE(solid->ActiveSelf());
    ASSERT_EQ(assistant->switchCollider.size(), 2u);
    EXPECT_TRUE(assistant->switchCollider[1]->ActiveSelf());
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

// The phases build on each other: pushed while latched, freed by the ram, pushed again, then
// broken off. Each starts from the state the last one left, so they can't be reordered.
TEST(TestGroundGate, TheLatchFreesTheGateWhichSwingsOnItsHingeUntilTheHingeBreaks) {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Engine::PhysicsScene::Install(world.Loop());
    const SceneBuildResult built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/ArcadeTestGround.json", world.GetWorld());
    ASSERT_TRUE(built.ok) << built.error;
    world.StepFrame();
    Engine::SceneObject* gate = world.GetWorld().Find("SwingGate");
    Engine::SceneObject* latch = world.GetWorld().Find("SwingGateLatch");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(latch, nullptr);
    auto* assistant = gate->GetComponent<HingeAssistant>();
    auto* hinge = gate->GetComponent<Engine::Hinge>();
    auto* body = gate->GetComponent<Engine::Rigidbody>();
    ASSERT_NE(assistant, nullptr);
    ASSERT_NE(body, nullptr);
    // The assistant must hold the very hinge found on the gate, since the test breaks it through
    // the assistant and reads the result through this pointer.
    ASSERT_EQ(assistant->Hing.Get(), hinge);
    ASSERT_TRUE(hinge->IsConnected());
    // Pushes at local x 2, the end away from the hinge at x -2, along the gate's own z axis. Both
    // are converted to world space anew in each pass, so the force stays square to the gate as it
    // turns. Sixty frames count as a second: push(0.5f) runs 30 frames.
    const auto push = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            body->AddForceAtPosition(gate->GetTransform().TransformDirection({0.0f, 0.0f, 0.3f}),
                                     gate->GetTransform().TransformPoint({2.0f, 0.0f, 0.0f}));
            world.StepFrame();
        }
    };

    // The hinge end's place in the world before any push, kept for comparison after the swing.
    const Engine::Vector3 post = gate->GetTransform().TransformPoint({-2.0f, 0.0f, 0.0f});
    // Latched, the gate barely gives.
    push(0.5f);
    EXPECT_LT(std::abs(hinge->Angle()), 3.0f);
    // Something entering the latch runs its wiring: the hinge's limits open wide.
    auto& ram = world.CreateObject("Ram");
    ram.SetLayer(9);
    ram.GetTransform().SetPosition(latch->GetTransform().Position());
    ram.AddComponent<Engine::BoxCollider>();
    // Without gravity the ram stays where it was put instead of dropping away from the latch.
    ram.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
    // Two frames pass before the limits are read, which leaves time for the overlap to be noticed
    // and the wiring to act on it.
    world.StepFrame();
    world.StepFrame();
    EXPECT_FLOAT_EQ(hinge->Limits().min, -100.0f);
    EXPECT_FLOAT_EQ(hinge->Limits().max, 100.0f);
    // The force is the same as in the latched push, so going from under 3 degrees to over 30 comes
    // from the wider limits and the longer push.
    push(1.0f);
    EXPECT_GT(std::abs(hinge->Angle()), 30.0f);
    // This is the same local point as the post above, so any distance between the two is drift of
    // the hinge.
    const Engine::Vector3 hingePoint = gate->GetTransform().TransformPoint({-2.0f, 0.0f, 0.0f});
    EXPECT_LT((hingePoint - post).Magnitude(), 0.05f) << "held at its post";

    // Broken off its hinge it stops, then falls.
    assistant->ManuallyBreakHingJoint();
    EXPECT_FALSE(hinge->IsConnected());
    EXPECT_EQ(body->Velocity().Magnitude(), 0.0f);
    // The break disconnects the hinge at once, but the component is only required to be gone after
    // a frame. From here on the old hinge pointer must not be used.
    world.StepFrame();
    EXPECT_EQ(gate->GetComponent<Engine::Hinge>(), nullptr);
    // Free fall covers about 0.44 m in 0.3 s under normal gravity, so a required drop of 0.2 m
    // leaves room while still ruling out a gate that hangs in place.
    const float height = gate->GetTransform().Position().y;
    world.StepSeconds(0.3);
    EXPECT_LT(gate->GetTransform().Position().y, height - 0.2f);
    // Without a hinge the limit operations do nothing.
    assistant->NewlimitMax(5.0f);
    assistant->ManuallyBreakHingJoint();
    // The two calls above ran on a gate without a hinge, so this also shows that they log no
    // error.
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

} // namespace
} // namespace Arcade::Testing
