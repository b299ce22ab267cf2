/*
 * Feeds a simulated car with input, lamps and time-of-day settings and checks what arrives after
 * whole physics steps. Values set on the input source pass through the input service to
 * PlayerVehicleInput, which writes the pedals, steer, nitro, lights and gears; the race state
 * decides whether that happens. The lights and time-of-day tests work without the input service
 * and read material intensities and the shared scene environment. Most checks follow the same
 * order: write the values, run a step, then read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/InputSource.h"
#include "engine/io/Preferences.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "race/RaceManager.h"
#include "race/scene/PlayerVehicleInput.h"
#include "race/scene/StandardInputManager.h"
#include "race/scene/TimeOfDayManager.h"
#include "race/scene/VehicleLights.h"
#include "race/vehicle/Nitro.h"
#include "race/vehicle/TestCar.h"
#include "race/vehicle/VehicleController.h"
#include "tests/support/PhysicsTestContext.h"
#include "tests/support/TempFolder.h"

using namespace Client;
using Engine::Vector3;

namespace {

// The player's test car with lights and nitro, the input service and a race in the Race state.
struct DriveRig {
    // Declared first, so it exists before the constructor writes a preference and is removed after
    // the other members are gone.
    Engine::Testing::TempFolder folder;
    Engine::Testing::PhysicsTestContext ctx;
    Engine::InputSource source{ctx.Loop()};
    RaceManager* race = nullptr;
    VehicleController* car = nullptr;
    VehicleLights* lights = nullptr;
    Nitro* nitro = nullptr;
    PlayerVehicleInput* input = nullptr;

    // A negative transmissionPreference leaves the key unwritten, which is a case of its own. With
    // withRace false the race pointer stays null, so such tests must not use it.
    explicit DriveRig(bool withRace = true, int transmissionPreference = -1) {
        if (transmissionPreference >= 0) Engine::Preferences::SetInt("TransmissionType", transmissionPreference);
        ctx.CreateObject("Input").AddComponent<StandardInputManager>();
        if (withRace) {
            auto& raceObject = ctx.CreateObject("Race");
            raceObject.SetActive(false);
            race = &raceObject.AddComponent<RaceManager>();
            raceObject.SetActive(true);
            // Both fields are set after the activation, so nothing done during it can replace
            // them.
            race->raceState = RaceState::Race;
            race->enableVehicleInput = true;
        }
        TestCarOptions options;
        options.nitro = true;
        car = &TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, 0), Engine::Quaternion::identity, options);
        lights = &car->GetSceneObject().AddComponent<VehicleLights>();
        nitro = car->GetComponent<Nitro>();
        input = &car->GetSceneObject().AddComponent<PlayerVehicleInput>();
        // Gives the new components one step before the test body starts to change the car.
        ctx.SimulateSingleStep();
    }
};

} // namespace

// The pedals are clamped to 0..1 and copied at once: 1.5 arrives as 1 and -0.5 as 0. The steer
// moves towards its target at 5 per second, so one 0.02 s step takes it from -1 to -0.9.
TEST(PlayerVehicleInput, CopiesPedalsAndApproachesTheSteer) {
    DriveRig rig;
    rig.source.SetAxis("Throttle", 1.5f);
    rig.source.SetAxis("Brake", -0.5f);
    rig.source.SetAxis("Handbrake", 0.4f);
    rig.source.SetAxis("Steer", 1.0f);
    rig.car->setSteerInput(-1.0f);
    rig.ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(rig.car->throttleInput(), 1.0f);
    EXPECT_FLOAT_EQ(rig.car->brakeInput(), 0.0f);
    EXPECT_FLOAT_EQ(rig.car->handbrakeInput(), 0.4f);
    EXPECT_NEAR(rig.car->steerInput(), -1.0f + 5.0f * 0.02f, 1e-4f);
    // The step before has covered 0.1 of the distance of 2; the remaining 1.9 at 5 per second
    // needs 0.38 s.
    rig.ctx.Simulate(0.38f); // -1 to 1 takes 0.4 s
    EXPECT_NEAR(rig.car->steerInput(), 1.0f, 1e-4f);
    // Held at the line until the race releases the cars.
    rig.race->enableVehicleInput = false;
    // The source still gives 0.4 for the handbrake, so the 1 shows that the hold overrides the
    // player's axis.
    rig.ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(rig.car->handbrakeInput(), 1.0f);
}

TEST(PlayerVehicleInput, OutsideTheRaceStateNothingIsWritten) {
    for (RaceState state : {RaceState::PreRace, RaceState::Pause, RaceState::PostRace, RaceState::Replay}) {
        DriveRig rig;
        rig.race->raceState = state;
        // A throttle of 0.25 is neither the 1 from the source nor a reset to 0, so finding it
        // unchanged rules out both kinds of write.
        rig.car->setThrottleInput(0.25f);
        rig.source.SetAxis("Throttle", 1.0f);
        rig.source.PressButton("Nitro");
        rig.ctx.Simulate(0.1f);
        EXPECT_FLOAT_EQ(rig.car->throttleInput(), 0.25f) << static_cast<int>(state);
        EXPECT_FALSE(rig.nitro->nitroActive);
    }
}

TEST(PlayerVehicleInput, ButtonsToggleLightsHoldNitroAndShiftAManualBox) {
    // There is no race here and input still gets through, so the state check applies only when a
    // race exists. The stored 1 selects the manual gearbox.
    DriveRig rig(false, 1);
    EXPECT_EQ(rig.car->transmissionType, TransmissionType::Manual);
    rig.source.PressButton("Headlights");
    rig.source.PressButton("Nitro");
    rig.ctx.SimulateSingleStep();
    EXPECT_TRUE(rig.lights->headlightsOn);
    EXPECT_TRUE(rig.nitro->nitroActive);
    rig.ctx.SimulateSingleStep(); // still held: no second toggle
    EXPECT_TRUE(rig.lights->headlightsOn);
    rig.source.ReleaseButton("Nitro");
    rig.source.ReleaseButton("Headlights");
    rig.ctx.SimulateSingleStep();
    EXPECT_FALSE(rig.nitro->nitroActive);
    const int gear = rig.car->currentGear;
    rig.source.PressButton("ShiftUp");
    // The button stays down for the whole half second, yet the gear rises by just one: a shift
    // answers the press, not the hold.
    rig.ctx.Simulate(0.5f);
    EXPECT_EQ(rig.car->currentGear, gear + 1);
}

TEST(PlayerVehicleInput, WithoutTheTransmissionPreferenceTheCarKeepsItsGearbox) {
    // The rig writes no preference, so the gearbox the car was built with must survive the start
    // of the input component.
    DriveRig rig(false);
    EXPECT_EQ(rig.car->transmissionType, TransmissionType::Automatic);
    const int gear = rig.car->currentGear;
    rig.source.PressButton("ShiftUp");
    rig.ctx.SimulateSingleStep();
    EXPECT_EQ(rig.car->currentGear, gear); // an automatic ignores the shift buttons
}

namespace {
// The starting 0.5 differs from each intensity the test below expects, so a matching value must
// have been written by the lights.
std::shared_ptr<Engine::Material> Glow(float value = 0.5f) {
    auto m = Engine::Material::Create();
    m->SetFloat("_Intensity", value);
    return m;
}
} // namespace

TEST(VehicleLights, GlowsFollowTheCarAndDisablingDarkensEverything) {
    Engine::Testing::PhysicsTestContext ctx;
    auto& car = TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, 0));
    auto& lights = car.GetSceneObject().AddComponent<VehicleLights>();
    auto& lamp = ctx.CreateObject("Lamp").AddComponent<Engine::Light>();
    lights.headLights.emplace_back(&lamp);
    auto head = Glow(), brake = Glow(), reverse = Glow(), shared = Glow();
    // Each entry holds a material, its intensity when off and its intensity when on.
    lights.headLightMaterials = {{head, 0.1f, 2.0f}};
    // The material named shared is in both the brake and the tail list, so the two updates compete
    // for one value. The null entry in the tail list has to be skipped.
    lights.brakeLightMaterials = {{brake, 0.2f, 3.0f}, {shared, 0.2f, 3.0f}};
    lights.tailLightMaterials = {{shared, 0.3f, 1.5f}, {nullptr, 0.0f, 1.0f}};
    lights.reverseLightMaterials = {{reverse, 0.0f, 1.0f}};
    ctx.SimulateSingleStep();
    EXPECT_FALSE(lights.headlightsOn); // day
    EXPECT_FALSE(lamp.Enabled());
    EXPECT_FLOAT_EQ(head->GetFloat("_Intensity"), 0.1f);
    // With both lights off the tail value 0.3 stands, not the brake value 0.2: the tail update has
    // the last word when the car is not braking.
    EXPECT_FLOAT_EQ(shared->GetFloat("_Intensity"), 0.3f);
    lights.headlightsOn = true;
    car.setBrakeInput(1.0f);
    ctx.SimulateSingleStep();
    EXPECT_TRUE(lamp.Enabled());
    EXPECT_FLOAT_EQ(head->GetFloat("_Intensity"), 2.0f);
    EXPECT_FLOAT_EQ(brake->GetFloat("_Intensity"), 3.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Intensity"), 3.0f); // the tail update skips braking frames
    car.setBrakeInput(0.0f);
    // Gear 0 is what lights the reverse glow here, taking it from 0 to 1.
    car.currentGear = 0;
    ctx.SimulateSingleStep();
    EXPECT_FLOAT_EQ(shared->GetFloat("_Intensity"), 1.5f);
    EXPECT_FLOAT_EQ(reverse->GetFloat("_Intensity"), 1.0f);
    // Disabling acts without a further step and writes 0, not the off intensities, which would
    // leave a faint glow of 0.1 to 0.3.
    lights.SetEnabled(false);
    for (const auto& m : {head, brake, reverse, shared}) EXPECT_FLOAT_EQ(m->GetFloat("_Intensity"), 0.0f);
}

TEST(TimeOfDay, NightSetsTheSceneAndSwitchesHeadlightsOn) {
    Engine::Testing::PhysicsTestContext ctx;
    // The environment is one shared object, so it is reset here and again at the end to keep other
    // tests independent of this one.
    SceneEnvironment::Current() = SceneEnvironment{};
    auto& manager = ctx.CreateObject("Time of Day").AddComponent<TimeOfDayManager>();
    auto& sunObject = ctx.CreateObject("Sun");
    sunObject.GetTransform().SetEulerAngles(Vector3(10, 40, 0));
    auto& sun = sunObject.AddComponent<Engine::Light>();
    manager.directionalLight = &sun;
    manager.timeOfDay = TimeOfDay::Night;
    auto sky = Engine::Material::Create("Skybox/Procedural");
    manager.nightTimeSettings.skyboxMaterial = sky;
    manager.nightTimeSettings.ambientIntensity = 0.2f;
    manager.nightTimeSettings.directionalLightIntensity = 0.1f;
    // Only the pitch is replaced: x goes from 10 to -20, which reads back as 340, while the y of
    // 40 is kept.
    manager.nightTimeSettings.directionalLightRotation = -20.0f;
    manager.nightTimeSettings.useFog = true;
    manager.nightTimeSettings.fogDensity = 0.05f;
    manager.nightTimeSettings.fogMode = FogMode::Exponential;
    auto& car = TestCar::Build(ctx.GetWorld(), Vector3(0, 0.6f, 0));
    auto& lights = car.GetSceneObject().AddComponent<VehicleLights>();
    ctx.SimulateSingleStep();
    EXPECT_TRUE(lights.headlightsOn);
    // A reference, not a copy, so the checks after the change to day read the new state through
    // it.
    const SceneEnvironment& env = SceneEnvironment::Current();
    EXPECT_EQ(env.skybox, sky);
    EXPECT_FLOAT_EQ(env.ambientIntensity, 0.2f);
    EXPECT_TRUE(env.fog);
    EXPECT_FLOAT_EQ(env.fogDensity, 0.05f);
    EXPECT_EQ(env.fogMode, FogMode::Exponential);
    EXPECT_FLOAT_EQ(sun.Intensity(), 0.1f);
    EXPECT_NEAR(sunObject.GetTransform().EulerAngles().x, 340.0f, 1e-3f);
    EXPECT_NEAR(sunObject.GetTransform().EulerAngles().y, 40.0f, 1e-3f);
    // Day without fog leaves the fog settings and an empty sky alone.
    manager.SetTimeOfDay(TimeOfDaySettings{});
    // The change applies without a step. Turning the fog off leaves its density at 0.05, and
    // settings without a skybox keep the night sky.
    EXPECT_EQ(env.skybox, sky);
    EXPECT_FALSE(env.fog);
    EXPECT_FLOAT_EQ(env.fogDensity, 0.05f);
    SceneEnvironment::Current() = SceneEnvironment{};
}
