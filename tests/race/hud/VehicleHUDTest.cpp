// The driving display: numbers, gear letters, needles, bars and the player lookup.
#include "tests/race/hud/HudFixture.h"

#include "engine/ui/Image.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/CarEngine.h"
#include "platform/vehiclekit/Gearbox.h"
#include "platform/vehiclekit/Stability.h"
#include "race/hud/RaceHudBuilder.h"
#include "race/hud/VehicleHUD.h"
#include "race/vehicle/Nitro.h"

namespace HudTest {
namespace {

using Platform::VehicleKit::CarController;

// Checks the driving display in two ways. Most tests fill a ZarvekReadings by hand and pass it to
// DrawZarvek, which turns it into texts, colours, fills and needle angles without a car in the
// world. The last test builds a tagged car from its components and lets the display find it and
// read it on a frame step. Hud() steps once after building, so settings the display takes over at
// start must be made before the call.
class VehicleHUDTest : public HudFixture {
protected:
    VehicleHUD& Hud() {
        VehicleHUD& hud = RaceHudBuilder::BuildVehicleHUD();
        world.StepFrame();
        return hud;
    }
};

TEST_F(VehicleHUDTest, SpeedTextRoundsHalvesToEvenAfterTheUnit) {
    // Set before Hud(), as the unit label is already expected after the first frame. Later the
    // test changes the unit on the display itself.
    race->speedUnit = SpeedUnit::MPH;
    VehicleHUD& hud = Hud();
    EXPECT_EQ("MPH", TextOf(hud.speedUnitText));
    // 100 × 0.6214 = 62.1 gives 62, and 104.8 × 0.6214 = 65.1 gives 65.
    const std::pair<float, const char*> mph[] = {{100.0f, "62"}, {104.8f, "65"}};
    for (const auto& [kmh, shown] : mph) {
        ZarvekReadings car;
        car.speedKmh = kmh;
        hud.DrawZarvek(car);
        EXPECT_EQ(shown, TextOf(hud.speedText)) << kmh;
    }
    hud.speedUnit = SpeedUnit::KPH;
    // Both are exact halves in a float, so they show the rounding rule: 42.5 goes down to 42 and
    // 43.5 up to 44. Rounding halves up would give 43 for the first.
    const std::pair<float, const char*> kph[] = {{42.5f, "42"}, {43.5f, "44"}};
    for (const auto& [kmh, shown] : kph) {
        ZarvekReadings car;
        car.speedKmh = kmh;
        hud.DrawZarvek(car);
        EXPECT_EQ(shown, TextOf(hud.speedText)) << kmh;
    }
}

TEST_F(VehicleHUDTest, GearLettersAndRevLimitColour) {
    VehicleHUD& hud = Hud();
    hud.rpmGearTextColor = true;
    // Gears count from zero, so gear 3 shows "4". Neutral wins over a forward gear, and "R"
    // appears when the car is neither forward nor neutral. 6700 of 7000 rpm is about 96 % and
    // turns the text red; the row after it checks that the colour goes back to white.
    struct Case {
        int gear;
        bool forward, neutral;
        float rpm;
        const char* shown;
        bool red;
    } cases[] = {{0, true, false, 1000, "1", false},
                 {3, true, false, 6700, "4", true},
                 {0, false, false, 1000, "R", false},
                 {2, true, true, 1000, "N", false}};
    for (const Case& c : cases) {
        ZarvekReadings car;
        car.gear = c.gear;
        car.forward = c.forward;
        car.neutral = c.neutral;
        car.rpm = c.rpm;
        car.maxRpm = 7000;
        hud.DrawZarvek(car);
        EXPECT_EQ(c.shown, TextOf(hud.gearText));
        EXPECT_EQ(c.red ? Engine::Color(1, 0, 0, 1) : Engine::Color(1, 1, 1, 1), hud.gearText->GetColor());
    }
}

TEST_F(VehicleHUDTest, NeedlesClampAndBarsFill) {
    AnalogDial dial;
    dial.minNeedleAngle = 20;
    dial.maxNeedleAngle = 260;
    dial.maxReading = 8000;
    dial.needleOffset = 1;
    EXPECT_FLOAT_EQ(-20.0f, dial.AngleFor(0));
    // Half the reading gives half the sweep: 20 + 0.5 × (260 - 20) = 140, negated. 12000 is beyond
    // the maximum and is held at 260.
    EXPECT_FLOAT_EQ(-140.0f, dial.AngleFor(4000));
    EXPECT_FLOAT_EQ(-260.0f, dial.AngleFor(12000));
    // A maximum of zero must not be divided by: the needle rests at its minimum angle, here scaled
    // by the offset, -20 × 0.5 = -10.
    dial.maxReading = 0;
    dial.needleOffset = 0.5f;
    EXPECT_FLOAT_EQ(-10.0f, dial.AngleFor(5000));

    VehicleHUD& hud = Hud();
    ZarvekReadings car;
    car.rpm = 4000;
    car.maxRpm = 8000;
    car.throttle = 0.75f;
    car.brake = 0.25f;
    car.tractionControl = true;
    hud.digitalTachometer.minFill = 0.2f;
    hud.digitalTachometer.maxFill = 0.8f;
    hud.DrawZarvek(car);
    // 4000 of 8000 rpm is half way, and the middle between fills 0.2 and 0.8 is 0.5.
    EXPECT_FLOAT_EQ(0.5f, hud.digitalTachometer.image->FillAmount());
    EXPECT_FLOAT_EQ(0.75f, hud.throttleBar->FillAmount());
    EXPECT_FLOAT_EQ(0.25f, hud.brakeBar->FillAmount());
    EXPECT_TRUE(hud.tcs->ActiveSelf());
    EXPECT_FALSE(hud.abs->ActiveSelf());
    EXPECT_EQ("4000", TextOf(hud.rpmText));
    // Euler angles are read back from 0 to 360, so a needle turned to -135 reads as 225.
    EXPECT_NEAR(360.0f - 135.0f, hud.analogTachometer.needle->LocalEulerAngles().z, 0.01f);
}

TEST_F(VehicleHUDTest, FindsThePlayersCarWhenEnabled) {
    VehicleHUD& lonely = Hud();
    EXPECT_FALSE(lonely.zarvek);

    Engine::SceneObject& car = world.CreateObject("PlayerCar");
    car.SetTag("Player");
    auto& engine = car.AddComponent<Platform::VehicleKit::CarEngine>();
    auto& box = car.AddComponent<Platform::VehicleKit::Gearbox>();
    car.AddComponent<Platform::VehicleKit::Stability>().abs = false;
    auto& controller = car.AddComponent<CarController>();
    auto& nitro = car.AddComponent<Client::Nitro>();
    engine.engineRPM = 3200;
    box.currentGear = 2;
    controller.throttleInput = 1.0f;
    nitro.capacity = 0.4f;

    // The player is looked up on enabling, so a car added later is found only after the display is
    // switched off and on. The controller is expected at once, before any frame; the values drawn
    // from it need the step that follows.
    lonely.GetSceneObject().SetActive(false);
    lonely.GetSceneObject().SetActive(true);
    ASSERT_EQ(&controller, lonely.zarvek.Get());
    world.StepFrame();
    EXPECT_EQ("3", TextOf(lonely.gearText));
    EXPECT_EQ("3200", TextOf(lonely.rpmText));
    EXPECT_FLOAT_EQ(0.4f, lonely.nitroBar.image->FillAmount());
    EXPECT_TRUE(lonely.tcs->ActiveSelf());
    EXPECT_FALSE(lonely.abs->ActiveSelf());
    EXPECT_FLOAT_EQ(1.0f, lonely.throttleBar->FillAmount());
}

} // namespace
} // namespace HudTest
