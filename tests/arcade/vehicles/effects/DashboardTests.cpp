// The dashboard: gear labels, speed text with halves to even, the countdown's zero, the needle's
// range and which dashboards a car collects.
#include <gtest/gtest.h>

#include "arcade/menus/core/LanguageManager.h"
#include "arcade/vehicles/audio/AudioCarEngine.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/effects/Dashboard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// Builds a car with a dashboard that shows its gear, speed and needle, and checks the texts and
// the angle after stepping frames. DashRig sets the inputs directly: body velocity, direction,
// engine gear and rpm. The display component collects the dashboard tagged for its car's player
// during the rig's first frame, then refreshes the texts and needle as frames go by. The race
// links are shared beyond one rig, so the destructor resets them.
struct DashRig {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& car = world.CreateObject("Car");
    Engine::Rigidbody& rb = car.AddComponent<Engine::Rigidbody>();
    VehicleInfo& info = car.AddComponent<VehicleInfo>();
    CarState& state = car.AddComponent<CarState>();
    CarController& controller = car.AddComponent<CarController>();
    AudioCarEngine& engine = car.AddComponent<AudioCarEngine>();
    DisplayGearRPMAndSpeed& dash = car.AddComponent<DisplayGearRPMAndSpeed>();
    CurrentText* gear = nullptr;
    CurrentText* speed = nullptr;
    Engine::Transform* needle = nullptr;

    // Takes the player of the dashboard and of the car separately, so a test can make them differ.
    explicit DashRig(int dashboardPlayer = 0, int carPlayer = 0) {
        // With the state and the engine audio switched off, the direction, gear and rpm stay as a
        // test writes them.
        state.SetEnabled(false);
        engine.SetEnabled(false);
        controller.autoInit = false;
        controller.vehicleInfo = Engine::Ref<VehicleInfo>(&info);
        info.playerNumber = carPlayer;
        info.b_InitDone = true;
        rb.SetUseGravity(false);
        // Without gravity and with a kinematic body, no force alters the velocity that a test sets
        // for the speed text.
        rb.SetIsKinematic(true);
        engine.gearSpeed = {40.0f, 80.0f, 120.0f};
        dash.carController = Engine::Ref<CarController>(&controller);
        dash.carState = Engine::Ref<CarState>(&state);
        dash.rb = Engine::Ref<Engine::Rigidbody>(&rb);
        dash.CarEngine = Engine::Ref<AudioCarEngine>(&engine);
        Engine::SceneObject& board = world.CreateObject("Dashboard");
        auto& tag = board.AddComponent<CanvasRPMTag>();
        tag.PlayerID = dashboardPlayer;
        Engine::SceneObject& g = world.CreateObject("Gear");
        g.AddComponent<Engine::Text>();
        gear = &g.AddComponent<CurrentText>();
        Engine::SceneObject& s = world.CreateObject("Speed");
        s.AddComponent<Engine::Text>();
        speed = &s.AddComponent<CurrentText>();
        needle = &world.CreateObject("Needle").GetTransform();
        tag.TxtGear = Engine::Ref<CurrentText>(gear);
        tag.TxtSpeed = Engine::Ref<CurrentText>(speed);
        tag.Needle = Engine::Ref<Engine::Transform>(needle);
        // Everything above must be wired before this step, in which the display looks for its
        // dashboard.
        world.StepFrame();
    }
    // Runs before the members are destroyed, and also when a failed assertion leaves the test
    // early, so a countdown set by one test cannot reach the next.
    ~DashRig() { RaceLinks::Reset(); }
};

TEST(Dashboard, GearLabelsFollowDirectionAndTheGearTable) {
    DashRig rig;
    // The direction comes before the gear. At 20 m/s in gear 2 the label is 2 going forward and R
    // going backward, and a stopped car shows N although its engine is in gear 1.
    const struct { float ms; CarState::CarDirection dir; int engineGear; const char* shown; } cases[] = {
        {0.0f, CarState::CarDirection::Stop, 1, "N"},   {5.0f, CarState::CarDirection::Forward, 1, "1"},
        {20.0f, CarState::CarDirection::Forward, 2, "2"}, {20.0f, CarState::CarDirection::Backward, 2, "R"},
        {40.0f, CarState::CarDirection::Forward, 3, "3"}};
    for (const auto& c : cases) {
        rig.rb.SetVelocity({0.0f, 0.0f, c.ms});
        rig.state.carDirection = c.dir;
        rig.engine.currentGear = c.engineGear;
        rig.world.StepFrame();
        EXPECT_EQ(rig.gear->Shown(), c.shown) << c.ms;
    }
}

TEST(Dashboard, SpeedTextsRoundHalvesToEvenAndShowZeroDuringTheCountdown) {
    DashRig rig;
    rig.world.StepFrame();
    // 15.5 m/s times 3.6 is 55.8 and rounds to 56. The custom multiplier of 1 leaves exact halves:
    // 2.5 goes down to 2 and 3.5 goes up to 4, both to the even neighbour. 10 m/s is about 22.4
    // miles per hour, so 22. The multiplier of 0 in the other rows shows that it counts for the
    // custom type alone.
    const struct { DisplayGearRPMAndSpeed::SpeedType type; float multiplier, ms; const char* shown; } cases[] = {
        {DisplayGearRPMAndSpeed::SpeedType::KmH, 0.0f, 15.5f, "56 km/h"},
        {DisplayGearRPMAndSpeed::SpeedType::Custom, 1.0f, 2.5f, "2 km/h"},
        {DisplayGearRPMAndSpeed::SpeedType::Custom, 1.0f, 3.5f, "4 km/h"},
        {DisplayGearRPMAndSpeed::SpeedType::MPH, 0.0f, 10.0f, "22 km/h"}};
    for (const auto& c : cases) {
        rig.dash.speedType = c.type;
        rig.dash.customSpeedMultiplier = c.multiplier;
        // The car moves sideways here, so the speed has to be the length of the velocity and not
        // its forward part.
        rig.rb.SetVelocity({c.ms, 0.0f, 0.0f});
        rig.world.StepFrame();
        EXPECT_EQ(rig.speed->Shown(), c.shown) << c.ms;
    }
    // The body still has the 10 m/s of the last case, so the zero comes from the countdown.
    RaceLinks::Current().countdownRunning = [] { return true; };
    rig.world.StepFrame();
    EXPECT_EQ(rig.speed->Shown(), "0 km/h");
}

// The needle runs from 150 degrees at rpm 0 to -90 at rpm 1. Half way is 150 - 0.5 * 240 = 30, and
// 1.6 and -1 stop at the two ends. Two seconds give it time to settle.
TEST(Dashboard, TheNeedleStaysBetweenItsAngles) {
    DashRig rig;
    rig.engine.rpm = 1.6f;
    rig.world.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(rig.dash.needleZ, -90.0f);
    rig.engine.rpm = 0.5f;
    rig.world.StepSeconds(2.0);
    EXPECT_NEAR(rig.dash.needleZ, 30.0f, 1e-3f);
    rig.engine.rpm = -1.0f;
    rig.world.StepSeconds(2.0);
    EXPECT_FLOAT_EQ(rig.dash.needleZ, 150.0f);
}

TEST(Dashboard, ADashboardOfPlayerTwoIsNotPlayerOnesAndAnUnknownCockpitFollowsItsPlayerId) {
    DashRig other(1, 0);
    other.rb.SetVelocity({0.0f, 0.0f, 10.0f});
    other.world.StepFrame();
    EXPECT_TRUE(other.dash.TxtSpeedList.empty());
    // The first rig is still alive and its dashboard also belongs to player 1, yet one entry is
    // collected.
    DashRig mine(1, 1);
    EXPECT_EQ(mine.dash.TxtSpeedList.size(), 1u);
}

} // namespace
} // namespace Arcade::Testing
