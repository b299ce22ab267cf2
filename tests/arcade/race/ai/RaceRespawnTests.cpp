#include <gtest/gtest.h>

#include "arcade/race/ai/CarRaceVehicle.h"
#include "arcade/race/hud/LapCounter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// A car penalised at the line (it crossed it the wrong way) is sent back by the race's respawn: its
// lap badge is free again afterwards, so its next crossing counts.
TEST(RaceRespawn, ThePenalisedCarsLapBadgeIsFreedWhenTheRaceRespawnsIt) {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& body = world.CreateObject("Body");
    auto& vehicle = body.AddComponent<CarRaceVehicle>();
    Engine::SceneObject& badgeObj = world.CreateObject("LapBadge");
    badgeObj.GetTransform().SetParent(&body.GetTransform(), false);
    auto& badge = badgeObj.AddComponent<LapCounterBadge>();
    world.StepFrame();
    badge.isRespawnInProgress = true; // as the wrong-way penalty leaves it
    badge.Lock = true;
    vehicle.StartRespawn();
    world.StepFrames(6);
    EXPECT_FALSE(badge.isRespawnInProgress);
    EXPECT_FALSE(badge.Lock);
    EXPECT_EQ(vehicle.respawns, 1);
}

} // namespace
} // namespace Arcade::Testing
