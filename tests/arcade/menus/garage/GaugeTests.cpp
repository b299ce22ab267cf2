// Gauges over the in-game vehicle list, and the scroll follower.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/garage/Gauges.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

// Sets up a gauge as the child of a bar 200 wide, over a list of vehicles. The gauge changes the
// width of its parent, and the tests read that width or BarShare().
struct Gauges {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& root = world.CreateObject("AllScenes");
    DataRef& data = root.AddComponent<DataRef>();
    InfoPlayerKQ& gate = root.AddComponent<InfoPlayerKQ>();
    InfoVehicle& vehicles = root.AddComponent<InfoVehicle>();
    Engine::SceneObject& barObj = world.CreateObject("Bar");
    Engine::RectTransform& bar = barObj.AddComponent<Engine::RectTransform>();
    Engine::SceneObject& gaugeObj = world.CreateObject("Gauge");
    GaugeScale& gauge = gaugeObj.AddComponent<GaugeScale>();
    CurrentText* number = nullptr;

    explicit Gauges(std::vector<float> speeds) {
        for (float s : speeds) {
            VehicleGlobalData::CarParameters car;
            car.speed = s;
            // The cooldown is a tenth of the speed, so one list of speeds serves both statistic 1,
            // the speed, and statistic 4, the cooldown.
            car.boosterCooldown = s / 10.0f;
            data.vehicleGlobalData.carParametersList.push_back(car);
            vehicles.vehicleParametersInGameList.push_back(car);
        }
        bar.SetSizeDelta({200.0f, 20.0f});
        gaugeObj.GetTransform().SetParent(&barObj.GetTransform());
        auto& text = world.CreateObject("Number");
        text.AddComponent<Engine::Text>();
        number = &text.AddComponent<CurrentText>();
        gauge.txtInfo = Engine::Ref<CurrentText>(number);
        world.StepFrame();
    }
    // The bar grows over time, so one second is stepped before the result is read. A paused race
    // stops that growth, as one test below uses.
    void Show(int vehicle, float statistic) {
        vehicles.currentVehicleDisplayedInTheGarage = vehicle;
        gauge.NewScaleUsingCarParams(statistic);
        world.StepSeconds(1.0);
    }
};

TEST(GaugeScale, RangeFromAllVehiclesAndTheNumberRoundedToOneDecimal) {
    Gauges g({100.0f, 150.0f, 200.0f});
    g.Show(1, 1.0f);
    // The lower end is the smallest speed times 0.7, so the weakest vehicle still gets a visible
    // bar. For 150 the share is (150 - 70) / (200 - 70) = 0.615, a width of about 123, and on a
    // scale of five 3.08, shown as 3.1.
    EXPECT_FLOAT_EQ(g.gauge.minValue, 70.0f);
    EXPECT_FLOAT_EQ(g.gauge.maxValue, 200.0f);
    EXPECT_NEAR(g.bar.SizeDelta().x, 200.0f * 80.0f / 130.0f, 0.01f);
    EXPECT_FLOAT_EQ(g.bar.SizeDelta().y, 20.0f);
    EXPECT_EQ(g.number->Shown(), "3.1");
    g.Show(2, 1.0f);
    EXPECT_NEAR(g.gauge.BarShare(), 1.0f, 1e-5f);
    EXPECT_EQ(g.number->Shown(), "5");
    EXPECT_FALSE(g.gate.b_IsPageCustomPartInProcess);
}

TEST(GaugeScale, InvertedGaugesGiveTheSmallestValueTheLongestBar) {
    Gauges g({100.0f, 150.0f, 200.0f});
    g.gauge.bInvert = true;
    // Inverting works on reciprocals: 10, 15 and 20 become 0.1, 0.067 and 0.05. The lower end is
    // 0.05 * 0.7 = 0.035, so the cooldown of 20 gets 0.015 / 0.065, about 0.23 of the bar.
    g.Show(0, 4.0f); // boost cooldowns 10, 15, 20
    EXPECT_NEAR(g.gauge.BarShare(), 1.0f, 1e-5f);
    g.Show(2, 4.0f);
    const float longest = 0.1f, shortest = 0.05f * 0.7f;
    EXPECT_NEAR(g.gauge.BarShare(), (0.05f - shortest) / (longest - shortest), 1e-4f);
}

TEST(GaugeScale, AStatisticEqualForEveryVehicleDrawsAFullBar) {
    for (float statistic : {0.0f, 42.0f}) { // every category 0; a number outside the table
        Gauges g({100.0f, 150.0f});
        // With a ratio of 1 the lower end equals the upper one when all values are the same. The
        // range is then zero, and the share must come out as full instead of a division by zero.
        g.gauge.minRatio = 1.0f;
        g.Show(1, statistic);
        EXPECT_NEAR(g.gauge.BarShare(), 1.0f, 1e-5f) << statistic;
        EXPECT_EQ(g.number->Shown(), "5");
    }
}

TEST(GaugeScale, TheGrowthStandsStillWhileTheRaceIsPaused) {
    Gauges g({100.0f, 200.0f});
    auto& pause = g.root.AddComponent<PauseManager>();
    g.world.StepFrame();
    pause.Bool_IsGamePaused = true;
    g.Show(1, 1.0f);
    EXPECT_FLOAT_EQ(g.gauge.t, 0.0f);
    EXPECT_FLOAT_EQ(g.bar.SizeDelta().x, 0.0f);
    pause.Bool_IsGamePaused = false;
    // The growth is only held back, not dropped: the same change completes after the pause without
    // another call to show it.
    g.world.StepSeconds(1.0);
    EXPECT_NEAR(g.gauge.BarShare(), 1.0f, 1e-5f);
}

TEST(GaugeScale, PicksTheGarageOrAPlayersVehicle) {
    Gauges g({100.0f, 150.0f, 200.0f});
    g.vehicles.currentVehicleDisplayedInTheGarage = 2;
    g.vehicles.listSelectedVehicles = {0, 1};
    struct Case {
        int who;
        float speed;
    };
    // 0 means the car in the garage, 1 and 2 the first and second player's selected vehicle. A
    // number beyond the players, such as 7, falls back to vehicle 0 with its speed of 100, and so
    // does player 2 when the list is empty.
    for (const Case c : {Case{0, 200.0f}, Case{1, 100.0f}, Case{2, 150.0f}, Case{7, 100.0f}}) {
        g.gauge.vehicleToSelect = c.who;
        EXPECT_FLOAT_EQ(g.gauge.ReturnVehicleValue(1.0f), c.speed) << c.who;
    }
    g.vehicles.listSelectedVehicles = {};
    g.gauge.vehicleToSelect = 2;
    EXPECT_FLOAT_EQ(g.gauge.ReturnVehicleValue(1.0f), 100.0f);
    // Vehicle 9 does not exist among the three, and its value is 0 instead of a read past the
    // list.
    EXPECT_FLOAT_EQ(GaugeScale::ReturnParamValue(9, 1.0f), 0.0f);
}

} // namespace
} // namespace Arcade
