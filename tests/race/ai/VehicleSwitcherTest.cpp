/*
 * Checks that switching cars moves the player's input and the telemetry to the selected car,
 * clears old inputs and wraps at both ends, and that a reset levels the selected car.
 */
#include <gtest/gtest.h>

#include "race/ai/VehicleSwitcher.h"
#include "race/ai/VehicleTelemetry.h"
#include "race/scene/PlayerVehicleInput.h"
#include "race/vehicle/VehicleController.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(VehicleSwitcherTest, OnlyTheSelectedCarKeepsThePlayersInputAndTheIndexWraps) {
    Engine::Testing::TestWorld world;
    auto& root = world.CreateObject("Cars");
    auto& telemetry = world.CreateObject("Telemetry").AddComponent<Client::VehicleTelemetry>();
    std::vector<Client::VehicleController*> cars;
    std::vector<Client::PlayerVehicleInput*> inputs;
    for (int k = 0; k < 3; ++k) {
        auto& car = world.CreateObject("Car");
        car.GetTransform().SetParent(&root.GetTransform());
        cars.push_back(&car.AddComponent<Client::VehicleController>());
        inputs.push_back(&car.AddComponent<Client::PlayerVehicleInput>());
    }
    auto& switcher = root.AddComponent<Client::VehicleSwitcher>();
    switcher.telemetry = &telemetry;
    // The cars must hang below the root by now: the test never fills the switcher's list itself,
    // yet expects three entries after this frame.
    world.StepFrame();
    ASSERT_EQ(3u, switcher.vehicles.size());

    struct Step {
        int dir, wantIndex;
    };
    // Starts from index 0 and wraps both ways: 2 + 1 gives 0, and 0 - 1 gives 2.
    const Step steps[] = {{1, 1}, {1, 2}, {1, 0}, {-1, 2}, {-1, 1}, {-1, 0}, {-1, 2}};
    for (const Step& s : steps) {
        // Set again before each switch, so the zeros below show that the switch cleared them, even
        // on the car just selected.
        cars[0]->setThrottleInput(1.0f);
        cars[2]->setSteerInput(-1.0f);
        switcher.SwitchVehicle(s.dir);
        EXPECT_EQ(s.wantIndex, switcher.index);
        EXPECT_EQ(cars[static_cast<std::size_t>(s.wantIndex)], telemetry.vehicle.Get());
        for (int k = 0; k < 3; ++k) EXPECT_EQ(k == s.wantIndex, inputs[static_cast<std::size_t>(k)]->Enabled());
        EXPECT_EQ(0.0f, cars[0]->throttleInput());
        EXPECT_EQ(0.0f, cars[2]->steerInput());
    }

    // Reset: upright on the same heading.
    Engine::Transform& t = cars[2]->GetTransform();
    // The last step left index 2 selected, hence cars[2]. Pitch 30 and roll 45 must go, while yaw
    // 90 stays.
    t.SetLocalEulerAngles({30.0f, 90.0f, 45.0f});
    switcher.ResetVehicle();
    EXPECT_NEAR(0.0f, t.LocalEulerAngles().x, 1e-3f);
    EXPECT_NEAR(90.0f, t.LocalEulerAngles().y, 1e-3f);
    EXPECT_NEAR(0.0f, t.LocalEulerAngles().z, 1e-3f);
}

} // namespace
