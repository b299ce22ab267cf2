// The race-end assistant: the hand-over to the computer driver, the music and the congratulation.
#include <gtest/gtest.h>

#include "arcade/vehicles/car/CarRaceEndedAssistant.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

struct EndRig {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& car = world.CreateObject("Car");
    Engine::Rigidbody& rb = car.AddComponent<Engine::Rigidbody>();
    CarState& state = car.AddComponent<CarState>();
    VehicleInfo& info = car.AddComponent<VehicleInfo>();
    CarRaceEndedAssistant& end = car.AddComponent<CarRaceEndedAssistant>();
    EndRig() {
        state.SetEnabled(false);
        rb.SetUseGravity(false);
        rb.SetIsKinematic(true);
        rb.SetVelocity({0.0f, 0.0f, 30.0f});
        state.carDrift = CarState::CarDrift::Drift;
    }
    ~EndRig() { RaceLinks::Reset(); }
};

// A racing driver moves its obstacle speed every step: the hand-over waits one frame for it, never
// for the value to read back (it would never come).
TEST(CarRaceEndedAssistant, TheComputerTakesOverAFrameAfterItIsGivenTheCarsSpeed) {
    EndRig rig;
    float obstacle = 0.0f, asked = -1.0f;
    int stops = 0;
    RaceLinks::Current().computerDriver = [&](Engine::SceneObject&, ComputerDriver& d) {
        d.setObstacleSpeed = [&](float s) { asked = s; obstacle = s + 0.5f; };
        d.obstacleSpeed = [&] { return obstacle; };
        d.stopAIIfTrackNotLooped = [&] { ++stops; };
        return true;
    };
    rig.end.DrivedByAI();
    EXPECT_FLOAT_EQ(asked, 30.0f);
    EXPECT_EQ(rig.state.carPlayerType, CarState::CarPlayerType::Human);
    rig.world.StepFrame();
    EXPECT_EQ(rig.state.carPlayerType, CarState::CarPlayerType::AI);
    EXPECT_EQ(rig.state.carDrift, CarState::CarDrift::NoDrift);
    EXPECT_EQ(stops, 1);
}

TEST(CarRaceEndedAssistant, MusicIdsOutsideTheListAreIgnoredAndCongratulationsGoToTheCarsPlayer) {
    EndRig rig;
    FakeVehicleSide side;
    rig.end.PlayMusic(3); // as many clips as the list holds
    rig.end.PlayMusic(-2);
    EXPECT_TRUE(side.log.empty());
    rig.end.PlayMusic(1);
    rig.end.PlayMusic(-1);
    ASSERT_EQ(side.log.size(), 2u);
    EXPECT_EQ(side.log[0], "crossfade Race at -1");
    EXPECT_EQ(side.log[1], "fadeout");
    std::vector<int> congratulated;
    RaceLinks::Current().congratulate = [&](int p) { congratulated.push_back(p); };
    rig.info.playerNumber = 1;
    rig.end.CongratulationSeq();
    EXPECT_EQ(congratulated, std::vector<int>{1});
}

} // namespace
} // namespace Arcade::Testing
