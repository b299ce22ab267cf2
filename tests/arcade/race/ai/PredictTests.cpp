/*
 * Checks two helpers that watch what lies ahead of a car: a predictor that moves a trigger box to
 * where the car will soon be, and a border ray that pushes the car away from walls. A shared scene
 * sets one car facing one wall, and the tests vary speed, layer and whether the obstacle is a
 * destructible prop. A moved pose is seen by the physics world only after a step, and that step
 * also moves the car. The tests therefore put position and velocity back before the step they
 * measure.
 */
#include <gtest/gtest.h>

#include "arcade/race/ai/PredictNextPosition.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include <cmath>
#include <cstdio>
#include "engine/physics/BoxCollider.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "tests/arcade/race/ai/DriverFixture.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;

// Members are initialised in declaration order: the track must come first, because both the car
// and the wall are created in its context. The predictor is wired in the constructor body, once
// the car exists.
struct Predicted {
    HandTrack t{DenseSquare(400, 20)};
    DriverCar d = AddDriverCar(t, 1, {0, 0, 0});
    PredictNextPosition* predict = nullptr;
    Engine::SceneObject& wall = t.ctx.CreateBox("Wall", {0, 0, 3}, {10, 2, 1});
    Predicted() {
        wall.SetLayer(14);
        auto& pose = t.ctx.CreateObject("PredictedPose");
        auto& boxObj = t.ctx.CreateObject("PredictedBox");
        boxObj.GetTransform().SetParent(&pose.GetTransform(), false);
        // With a unit collider the box reaches 2 ahead of its pose, while the wall, 1 thick and
        // centred at 3, begins at 2.5. The gap of 0.5 keeps a standing car clear, and the
        // look-ahead at 30 or 40 closes it.
        boxObj.GetTransform().SetLocalScale({2, 1, 4});
        // As a trigger the box can overlap the wall without a physical contact that would disturb
        // the car.
        boxObj.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
        boxObj.SetLayer(2);
        predict = &d.obj->AddComponent<PredictNextPosition>();
        predict->controller = Engine::Ref<CarController>(d.car);
        predict->predictionList = {Engine::Ref<Engine::Transform>(&pose.GetTransform())};
        predict->layerList = {14};
        d.state->carPlayerType = CarState::CarPlayerType::Human; // no driver: only the predictor acts
        // The layer list is filled before this first step. A test that changes the list afterwards
        // calls Start() again.
        t.ctx.SimulateSingleStep();
    }
    // A border ray on the car that pushes it away from what it sees on the walls' layer.
    AutoTurn& AddBorderRay() {
        // The ray object is a child of the car and also serves as its own ForcePos, so it moves
        // and turns with the car. The caller must step the world once before relying on the ray.
        auto& rayObj = t.ctx.CreateObject("BorderRay");
        rayObj.GetTransform().SetParent(&d.obj->GetTransform(), false);
        AutoTurn& turn = rayObj.AddComponent<AutoTurn>();
        turn.CarControl = Engine::Ref<CarController>(d.car);
        turn.layerMaskList = {14};
        turn.ForcePos = Engine::Ref<Engine::Transform>(&rayObj.GetTransform());
        return turn;
    }
};

TEST(PredictedPose, AWallAheadBrakesAFastCarByATenthEachStepAndRaisesTheFlag) {
    struct Case {
        float speed, after;
    };
    // At 40 one braking step leaves 40 × 0.9 = 36. At 30 the flag still rises but the speed stays,
    // so detection and braking are separate outcomes.
    for (const Case& c : {Case{40, 36}, Case{30, 30}}) {
        Predicted p;
        p.d.rb->SetVelocity({0, 0, c.speed});
        p.predict->PredictPosition();
        // Two steps ahead at this speed: the box's front passes the wall's face.
        EXPECT_NEAR(p.predict->predictionList[0]->Position().z, c.speed * 2.0f * Engine::Time::fixedDeltaTime(), 1e-4f);
        p.t.ctx.SimulateSingleStep(); // the box's new pose reaches the physics world
        // The step above moved the car, and may have slowed it, so the starting state is restored
        // before the measured step.
        p.d.obj->GetTransform().SetPosition({0, 0, 0});
        p.d.rb->SetVelocity({0, 0, c.speed});
        p.t.ctx.SimulateSingleStep();
        EXPECT_TRUE(p.predict->collisionDetected) << c.speed;
        EXPECT_NEAR(p.d.rb->Velocity().Magnitude(), c.after, 0.05f) << c.speed;
        // Standing, the box stays clear of the wall and the flag drops.
        p.d.rb->SetVelocity({0, 0, 0});
        p.d.obj->GetTransform().SetPosition({0, 0, 0});
        // Two steps are needed again: one for the pose to come back to the standing car, one for
        // the overlap to be seen as gone.
        p.t.ctx.SimulateSingleStep();
        p.t.ctx.SimulateSingleStep();
        EXPECT_FALSE(p.predict->collisionDetected);
    }
}

TEST(BorderPush, OnceTheRayHitsItIsCastEveryStepUntilItMisses) {
    Predicted p;
    AutoTurn& turn = p.AddBorderRay();
    turn.predictNextPosition = Engine::Ref<PredictNextPosition>(p.predict);
    p.t.ctx.SimulateSingleStep();
    ASSERT_TRUE(turn.isInitDone);
    for (int i = 0; i < 4; ++i) p.t.ctx.SimulateSingleStep(); // one of these is the car's frame
    EXPECT_TRUE(turn.hitDectected);
    turn.GetTransform().SetLocalEulerAngles({0, 180, 0}); // now looking away from the wall
    p.t.ctx.SimulateSingleStep(); // the hit keeps it casting on the very next step
    EXPECT_FALSE(turn.hitDectected);
}

TEST(PredictedPose, APropAheadIsKnockedOverAndOnceDownIsAWallOnlyOnTheWallsLayerAndNeverBrakes) {
    struct Case {
        bool used;
        int layer;
        bool exploded, flag;
    };
    // An upright prop is knocked over and raises no flag. One already down raises it on layer 14
    // but not on 16, though both layers are in the list.
    for (const Case& c : {Case{false, 14, true, false}, Case{true, 14, false, true}, Case{true, 16, false, false}}) {
        Predicted p;
        p.predict->layerList = {14, 16};
        p.predict->Start();
        // The shared wall is moved out of reach, so that only the fence can raise the flag or
        // brake the car.
        p.wall.GetTransform().SetPosition({0, 0, 100});
        Engine::SceneObject& fence = p.t.ctx.CreateBox("Fence", {0, 0, 3}, {10, 2, 1});
        fence.SetLayer(c.layer);
        auto& prop = fence.AddComponent<DestructiblePropsTag>();
        prop.isAlreadyUsed = c.used;
        p.t.ctx.SimulateSingleStep();
        p.d.obj->GetTransform().SetPosition({0, 0, 0});
        p.d.rb->SetVelocity({0, 0, 40});
        p.predict->PredictPosition();
        p.t.ctx.SimulateSingleStep();
        p.d.obj->GetTransform().SetPosition({0, 0, 0});
        p.d.rb->SetVelocity({0, 0, 40});
        // Taken just before the measured step: a changed impact value afterwards shows that the
        // prop was hit in that very step.
        const float carImpact = prop.carImpactMag;
        p.t.ctx.SimulateSingleStep();
        EXPECT_EQ(prop.carImpactMag != carImpact, c.exploded) << c.used << " " << c.layer;
        // Holds in all three cases: the first prop becomes used through the hit, the other two
        // start that way.
        EXPECT_TRUE(prop.isAlreadyUsed);
        EXPECT_EQ(p.predict->collisionDetected, c.flag) << c.used << " " << c.layer;
        // A wall at this speed would have left 36, well outside the tolerance.
        EXPECT_NEAR(p.d.rb->Velocity().Magnitude(), 40.0f, 0.05f) << "a prop never brakes the car";
    }
}

TEST(BorderPush, APropSeenByTheRayIsNoBorderToPushAwayFrom) {
    float speedAfter[2] = {0, 0};
    for (int prop = 0; prop < 2; ++prop) {
        Predicted p;
        // Marking the prop as used beforehand leaves the knock-over out of it, so the two runs
        // differ only in the tag on the same wall.
        if (prop) p.wall.AddComponent<DestructiblePropsTag>().isAlreadyUsed = true;
        AutoTurn& turn = p.AddBorderRay();
        p.t.ctx.SimulateSingleStep();
        p.d.obj->GetTransform().SetPosition({0, 0, 0});
        p.d.rb->SetVelocity({0, 0, 10});
        turn.hitDectected = true; // casting on this very step
        p.t.ctx.SimulateSingleStep();
        // The prop still counts as a hit for the ray; only the push is withheld.
        EXPECT_TRUE(turn.hitDectected) << prop;
        speedAfter[prop] = p.d.rb->Velocity().z;
    }
    // The wall pushes the car along the ray's axis; the prop leaves it as it was.
    EXPECT_GT(std::fabs(speedAfter[0] - 10.0f), 0.05f);
    // The bound is relative: whatever small drift the prop run shows must stay under a tenth of
    // the change the wall causes.
    EXPECT_LT(std::fabs(speedAfter[1] - 10.0f), std::fabs(speedAfter[0] - 10.0f) / 10.0f);
}

} // namespace
} // namespace Arcade::Testing
