// The test ground's fence as the description wires it: a fast car knocks it over, its reactions
// sound the crash by the car's speed and swap its colliders a second later.
#include <gtest/gtest.h>

#include "arcade/SceneDescription.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/effects/PropReactions.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioSource.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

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
    ASSERT_EQ(prop->rbList.size(), 2u);
    Engine::AudioSource* sound = world.GetWorld().Find("FenceSound")->GetComponent<Engine::AudioSource>();
    Engine::SceneObject* solid = world.GetWorld().Find("FenceSolid");
    auto* assistant = fence->GetComponent<DestructibleAssistant>();
    ASSERT_NE(assistant, nullptr);
    EXPECT_FALSE(assistant->switchCollider[1]->ActiveSelf());

    prop->Explosion(fence->GetTransform().Position(), 15.0f); // too slow
    EXPECT_FALSE(prop->isAlreadyUsed);
    EXPECT_FALSE(sound->IsPlaying());
    prop->Explosion(fence->GetTransform().Position(), 30.0f);
    EXPECT_TRUE(prop->isAlreadyUsed);
    EXPECT_FALSE(prop->rbList[0]->IsKinematic());
    EXPECT_FALSE(prop->objCollider->Enabled());
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_FLOAT_EQ(sound->Volume(), 0.75f);
    world.StepSeconds(0.5);
    EXPECT_TRUE(solid->ActiveSelf());
    world.StepSeconds(0.6);
    EXPECT_FALSE(solid->ActiveSelf());
    ASSERT_EQ(assistant->switchCollider.size(), 2u);
    EXPECT_TRUE(assistant->switchCollider[1]->ActiveSelf());
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

} // namespace
} // namespace Arcade::Testing
