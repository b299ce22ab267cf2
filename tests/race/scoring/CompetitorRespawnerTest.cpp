// A car that lies on its side is put back on the track; after a reset it stays a ghost until it has
// been clear of other cars for the reset duration.
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "race/RaceCompetitor.h"
#include "race/scoring/CompetitorRespawner.h"
#include "race/scene/Sensor.h"
#include "tests/support/PhysicsTestContext.h"

namespace {

class RespawnerTest : public ::testing::Test {
protected:
    RespawnerTest() {
        Engine::LayerMask::SetLayerName(8, "Vehicle");
        Engine::LayerMask::SetLayerName(9, "IgnoreCollision");
        car = &MakeCar("Car", {0.0f, 5.0f, 0.0f});
        respawner = &car->AddComponent<CompetitorRespawner>();
        respawner->flipResetTimer = 5.0f;
        respawner->resetDuration = 3.0f;
        target = &ctx.CreateObject("ResetPoint").GetTransform();
        target->SetPosition({40.0f, 5.0f, 0.0f});
        ctx.SimulateSingleStep();
    }
    ~RespawnerTest() override { Engine::LayerMask::ResetLayerNames(); }

    Engine::SceneObject& MakeCar(const std::string& name, Engine::Vector3 at) {
        auto& go = ctx.CreateObject(name);
        go.SetLayer(8);
        go.GetTransform().SetPosition(at);
        auto& body = go.AddComponent<Engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetIsKinematic(true);
        go.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 1.5f, 4.5f});
        go.AddComponent<RaceCompetitor>();
        return go;
    }

    Engine::Testing::PhysicsTestContext ctx;
    Engine::SceneObject* car = nullptr;
    CompetitorRespawner* respawner = nullptr;
    Engine::Transform* target = nullptr;
};

TEST_F(RespawnerTest, TheFirstFrameBuildsTheSensor) {
    Sensor* sensor = respawner->respawnSensor.Get();
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(sensor->layers, (std::vector<int>{8, 9}));
    EXPECT_EQ(sensor->GetSceneObject().Name(), "RespawnSensor");
    EXPECT_EQ(&sensor->GetTransform().Parent()->GetSceneObject(), car);
    EXPECT_TRUE(sensor->GetComponent<Engine::BoxCollider>()->IsTrigger());
}

TEST_F(RespawnerTest, OnlyACarOnItsSideCountsAsFlipped) {
    const struct {
        float roll;
        bool flipped;
    } cases[] = {{0.0f, false}, {75.0f, false}, {85.0f, true}, {180.0f, true}, {279.0f, true}, {285.0f, false}};
    for (const auto& k : cases) {
        car->GetTransform().SetRotation(Engine::Quaternion::Euler(0.0f, 0.0f, k.roll));
        ctx.SimulateSingleStep();
        EXPECT_EQ(respawner->flippedOver, k.flipped) << k.roll;
    }
}

TEST_F(RespawnerTest, AResetMakesAGhostThatEndsOnlyOnceClearOfOthers) {
    respawner->ResetAt(*target);
    EXPECT_TRUE(respawner->respawningNow);
    EXPECT_FLOAT_EQ(car->GetTransform().Position().x, 40.0f);
    EXPECT_EQ(car->Layer(), 9);

    // A second reset during the ghost phase is ignored.
    Engine::Transform& elsewhere = ctx.CreateObject("Elsewhere").GetTransform();
    elsewhere.SetPosition({-40.0f, 5.0f, 0.0f});
    respawner->ResetAt(elsewhere);
    EXPECT_FLOAT_EQ(car->GetTransform().Position().x, 40.0f);

    // Another car sits on the reset point: the ghost time does not run.
    Engine::SceneObject& other = MakeCar("Other", {40.0f, 5.0f, 1.0f});
    ctx.Simulate(4.0f);
    EXPECT_TRUE(respawner->respawningNow);
    EXPECT_FALSE(respawner->safe);
    EXPECT_LT(respawner->GhostTime(), 0.1f);

    other.GetTransform().SetPosition({100.0f, 5.0f, 0.0f});
    ctx.Simulate(2.0f);
    EXPECT_TRUE(respawner->respawningNow);
    ctx.Simulate(1.5f);
    EXPECT_FALSE(respawner->respawningNow);
    // Without a race manager nothing says the cars collide, so the car stays a ghost.
    EXPECT_EQ(car->Layer(), 9);
}

} // namespace
