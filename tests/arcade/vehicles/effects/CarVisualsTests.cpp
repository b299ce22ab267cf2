// Reflection probes near the players, brake lights with their hold, trails around a respawn, and
// the prop reactions and damage gauge.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/effects/CarVisuals.h"
#include "arcade/vehicles/effects/PropReactions.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// Runs the car effect components in a small simulated world and reads back what they switched,
// coloured or played. A test creates objects, wires the references between components by hand,
// steps frames so the components start, and then changes an input or raises an event. The brake
// light tests share LightRig, while the others build their own world inside the test. Order
// matters throughout: subscriptions and lookups happen when a component starts, so wiring comes
// before the first step and events come after it. The damage gauge is the exception, as it is
// called directly with no frame stepped.
TEST(CarReflectionProbeManager, ComputerCarsProbesFollowTheDistanceToThePlayersCar) {
    Engine::Testing::TestWorld world;
    InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
    auto& spawner = world.CreateObject("Vehicles").AddComponent<VehiclesRef>();
    std::vector<Engine::SceneObject*> probes;
    // Distances from car 0 at the origin: 20 and 29.9 fall inside the limit of 30 and 40 falls
    // outside. Car 4 is near at 5 but gets no probe, so it checks the list size and not the
    // switching.
    const float xs[] = {0.0f, 20.0f, 40.0f, 29.9f, 5.0f};
    for (int i = 0; i < 5; ++i) {
        Engine::SceneObject& car = world.CreateObject("Car" + std::to_string(i));
        car.GetTransform().SetPosition({xs[i], 0.0f, 0.0f});
        auto& info = car.AddComponent<VehicleInfo>();
        info.playerNumber = i;
        spawner.listVehicles.emplace_back(&info);
        if (i == 4) continue; // a car without a probe keeps its place in the list
        Engine::SceneObject& probe = world.CreateObject("Probe");
        // Keeping the local pose puts the probe on its car, so moving the car later carries the
        // probe along.
        probe.GetTransform().SetParent(&car.GetTransform(), false);
        // The intensity differs per car (0.5, 1.5, 2.5, 3.5), so a reference value stored under
        // the wrong index would show up below.
        probe.AddComponent<Engine::ReflectionProbe>().SetIntensity(0.5f + static_cast<float>(i));
        probes.push_back(&probe);
    }
    // Car 0 is at distance zero from itself, so a manager that treated its probe like the others
    // would switch it on. Starting it off makes that visible.
    probes[0]->SetActive(false);
    auto& manager = world.CreateObject("Probes").AddComponent<CarReflectionProbeManager>();
    world.StepFrames(3);
    EXPECT_FALSE(manager.isInitDone) << "it waits for the cars";
    spawner.b_InitDone = true;
    world.StepFrames(2);
    ASSERT_TRUE(manager.isInitDone);
    ASSERT_EQ(manager.vehicleList.size(), 5u);
    EXPECT_FLOAT_EQ(manager.intensityRefList[2], 2.5f);
    // With one human player the vehicles to switch begin at index 1.
    EXPECT_EQ(manager.firstVehicleCheck, 1);
    EXPECT_FALSE(probes[0]->ActiveSelf()) << "the player's own probe is never switched";
    EXPECT_TRUE(probes[1]->ActiveSelf());
    EXPECT_FALSE(probes[2]->ActiveSelf());
    EXPECT_TRUE(probes[3]->ActiveSelf());
    // Car 2 comes in from 40 to 10 and car 1 goes out from 20 to 30. One frame has to be enough to
    // switch both, and the limit itself counts as too far.
    probes[2]->GetTransform().Parent()->SetPosition({10.0f, 0.0f, 0.0f});
    probes[1]->GetTransform().Parent()->SetPosition({30.0f, 0.0f, 0.0f}); // exactly 30: off
    world.StepFrame();
    EXPECT_TRUE(probes[2]->ActiveSelf());
    EXPECT_FALSE(probes[1]->ActiveSelf());
}

// A car with one brake lamp and its on and off events. The members are initialised in the order
// they are declared, so the world must stay first and the body must come before the components
// added to it.
struct LightRig {
    Engine::Testing::TestWorld world;
    PauseManager& pause = world.CreateObject("Pause").AddComponent<PauseManager>();
    Engine::SceneObject& body = world.CreateObject("Body");
    CarState& state = body.AddComponent<CarState>();
    CarController& car = body.AddComponent<CarController>();
    Engine::SceneObject& lamp = world.CreateObject("TailLight");
    Engine::MeshRenderer& renderer = lamp.AddComponent<Engine::MeshRenderer>();
    KQ::Generics::VehicleLights* lights = nullptr;
    LightRig() {
        // The state and the controller are kept from running their own setup and updates, so the
        // directions and the acceleration a test writes are what the lights read.
        state.SetEnabled(false);
        car.autoInit = false;
        renderer.SetSharedMaterials({Engine::Material::Create("Paint"), Engine::Material::Create("Lamp")});
        lights = &body.AddComponent<KQ::Generics::VehicleLights>();
        // The 1 is the material slot of the lamp. Slot 0 is the paint, and Emission() reads slot 1
        // to match.
        lights->brakeLightsList.push_back({Engine::Ref<Engine::MeshRenderer>(&renderer), 1});
        // The same call is built for both events and differs only in the method name. Comparing
        // the list's address tells which of the two is being filled.
        for (auto* event : {&lights->brakeLightOnEvent, &lights->brakeLightOffEvent}) {
            MethodsList call;
            call.obj = Engine::Ref<Engine::SceneObject>(&body);
            call.scriptRef = "VehicleLights";
            call.methodInfoName = event == &lights->brakeLightOnEvent ? "BrakeLightOn" : "BrakeLightOff";
            event->push_back(call);
        }
        // Lets the components start before a test changes anything, so the first step in a test is
        // already an ordinary update.
        world.StepFrame();
    }
    Engine::Color Emission() { return renderer.GetMaterials()[1]->GetColor("_EmissionColor"); }
};

// Braking by acceleration and pushing against the car's direction reach the lamp in different
// ways. The first locks the light for a quarter of a second after a change, and the second
// switches it back on the very next frame.
TEST(VehicleLights, ABrakeLightsForAQuarterSecondAtLeastAndReversingFollowsThePushAtOnce) {
    LightRig rig;
    rig.car.acceleration = -1.0f;
    rig.world.StepFrame();
    EXPECT_TRUE(rig.lights->isBrakeLightOn);
    EXPECT_FLOAT_EQ(rig.Emission().r, 1.0f);
    // Counts from the frame that lit the lamp, because the hold runs from the change to lit and
    // not from the release of the brake.
    int framesLit = 1;
    for (; framesLit < 6; ++framesLit) rig.world.StepFrame(); // 0.1 s of braking
    rig.car.acceleration = 0.0f;
    // Continues the same count and includes the frame in which the light goes out. The limit of 60
    // stops the loop if the light never does.
    for (; rig.lights->isBrakeLightOn && framesLit < 60; ++framesLit) rig.world.StepFrame();
    // A quarter of a second is 15 frames. The tolerance of 2.5 frames accepts totals from 13 to
    // 17, which leaves room for the lighting frame and the frame that ends the hold.
    EXPECT_NEAR(static_cast<float>(framesLit) / 60.0f, 0.25f, 2.5f / 60.0f) << "held for a quarter of a second";
    EXPECT_FLOAT_EQ(rig.Emission().r, 0.0f);
    EXPECT_FLOAT_EQ(rig.Emission().a, 1.0f);
    // Going out is a change too and starts a hold of its own. After 0.1 s the lamp is still dark
    // although the brake is pressed, and after 0.35 s in total it is lit.
    rig.car.acceleration = -1.0f; // braking again within the next hold
    rig.world.StepSeconds(0.1);
    EXPECT_FALSE(rig.lights->isBrakeLightOn);
    rig.world.StepSeconds(0.25);
    EXPECT_TRUE(rig.lights->isBrakeLightOn);

    LightRig reverse;
    // The car rolls backward while the driver pushes forward, which counts as braking without any
    // negative acceleration.
    reverse.state.carDirection = CarState::CarDirection::Backward;
    reverse.state.moveDir = CarMoveDirection::forward;
    reverse.world.StepFrame();
    EXPECT_TRUE(reverse.lights->isBrakeLightOn);
    reverse.state.moveDir = CarMoveDirection::center;
    reverse.world.StepFrame();
    // One frame after the push ends the lamp is dark, with no quarter second to wait.
    EXPECT_FALSE(reverse.lights->isBrakeLightOn);
}

// A brake tapped for one frame: how many frames the light stays on, by what happens during the hold.
TEST(VehicleLights, TheHoldCountsTheFramesAfterTheChangeAndEndsEarlyWhenTheGameIsNotRunning) {
    int quarter = 0; // frames after the change until their times reach a quarter of a second
    // Adding up frame times in float, instead of dividing, lets the rounding of the running total
    // decide the count, as it does for a timer that grows frame by frame.
    for (float held = 0.0f; held < 0.25f; ++quarter) held += static_cast<float>(Engine::Testing::TestWorld::kFrame);
    struct Case {
        const char* what;
        int pauseAtFrame;  // frames after the change; -1 never
        bool noPauseManager;
        bool switchOffObject;
        int framesLit;     // -1: still lit after a second
    };
    // The number is the frame after the change in which the light goes out. A full hold uses up
    // its frames and the light goes out in the next one, hence quarter + 1. A pause set before
    // frame 3 ends the hold in frame 3 and the light goes out in frame 4. With no hold at all the
    // first frame is enough, giving 1.
    const Case cases[] = {
        {"a running game holds a quarter second", -1, false, false, quarter + 1},
        {"a pause ends the hold that frame", 3, false, false, 4},
        {"paused from the start: no hold", 0, false, false, 1},
        {"without a pause manager: no hold", -1, true, false, 1},
        {"the object switched off mid-hold drops it unfinished", -1, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LightRig rig;
        // Clearing the static instance hides the manager that the rig has created.
        if (c.noPauseManager) PauseManager::instance = {};
        // Paused before the brake is pressed, so the hold finds the game stopped from its first
        // check.
        if (c.pauseAtFrame == 0) rig.pause.Bool_IsGamePaused = true;
        rig.car.acceleration = -1.0f;
        rig.world.StepFrame();
        ASSERT_TRUE(rig.lights->isBrakeLightOn);
        // Released after a single frame, so from here on the hold alone keeps the light on.
        rig.car.acceleration = 0.0f;
        int lit = 0;
        for (int frame = 1; frame <= 60 && rig.lights->isBrakeLightOn; ++frame) {
            // Frames count from 1, so the table's 0 and -1 never match here.
            if (frame == c.pauseAtFrame) rig.pause.Bool_IsGamePaused = true;
            if (c.switchOffObject && frame == 3) {
                // Switching an object off stops its running routines and switching it on again
                // does not resume them. The step that would allow the next change is lost, so the
                // light stays lit.
                rig.body.SetActive(false);
                rig.body.SetActive(true);
            }
            rig.world.StepFrame();
            // Overwritten in each pass: -1 while the light is on, then the number of the frame
            // that put it out, which also ends the loop.
            lit = rig.lights->isBrakeLightOn ? -1 : frame;
        }
        EXPECT_EQ(lit, c.framesLit);
    }

    // A copy of the car made mid-hold (the ghost copies the car) carries the held flag but no hold.
    LightRig rig;
    rig.car.acceleration = -1.0f;
    rig.world.StepFrame();
    rig.car.acceleration = 0.0f;
    // The brake is already released when the copy is made, so a light that still shows on the copy
    // comes from the copied flags and not from braking.
    auto* copy = Engine::Object::Instantiate(rig.body).GetComponent<KQ::Generics::VehicleLights>();
    rig.world.StepSeconds(1.0);
    EXPECT_FALSE(rig.lights->isBrakeLightOn);
    EXPECT_TRUE(copy->isBrakeLightOn);
    // With this flag false the light may not change. The original's hold sets it again after a
    // quarter of a second, while the copy has no routine to do so.
    EXPECT_FALSE(copy->allowBrakeLightChangeState);
}

// Two conditions must both hold before the trails return after a respawn: the car may move and its
// body is no longer kinematic. The test meets them one at a time.
TEST(VehicleTrail, TrailsHideAtTheExplosionAndShowOnceTheRespawnedCarIsReleased) {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& body = world.CreateObject("Body");
    auto& rb = body.AddComponent<Engine::Rigidbody>();
    rb.SetUseGravity(false);
    auto& info = body.AddComponent<VehicleInfo>();
    auto& damage = body.AddComponent<VehicleDamage>();
    Engine::SceneObject& streak = world.CreateObject("Streak");
    auto& trail = body.AddComponent<VehicleTrail>();
    trail.vehicleDamage = Engine::Ref<VehicleDamage>(&damage);
    trail.vehicleInfo = Engine::Ref<VehicleInfo>(&info);
    trail.trailsList.emplace_back(&streak);
    // The trail subscribes to the damage events in this step, so an explosion raised earlier would
    // pass it by.
    world.StepFrame();
    damage.VehicleExplosionAction.Invoke();
    EXPECT_FALSE(streak.ActiveSelf());
    // Both blocks are set before the second respawn part is raised, so the wait that it starts
    // finds neither condition met.
    info.b_IsVehicleAvailableToMove = false;
    rb.SetIsKinematic(true);
    damage.VehicleRespawnPart2.Invoke();
    world.StepFrames(5);
    info.b_IsVehicleAvailableToMove = true;
    world.StepFrames(5);
    EXPECT_FALSE(streak.ActiveSelf()) << "still kinematic on the grid";
    rb.SetIsKinematic(false);
    // Hiding happened inside the event call, but showing comes from a wait that runs with the
    // frames, so it needs steps.
    world.StepFrames(2);
    EXPECT_TRUE(streak.ActiveSelf());

}

TEST(VehicleTrail, TrailsComeBackAfterARespawnThatEndsInsideTheExplosion) {
    // Without a screen fade the respawn, subscribed first, raises its second part before the
    // trail hears of the explosion.
    Engine::Testing::TestWorld world;
    Engine::SceneObject& body = world.CreateObject("Body");
    body.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
    auto& info = body.AddComponent<VehicleInfo>();
    auto& damage = body.AddComponent<VehicleDamage>();
    // Added before the trail starts, so it runs ahead of the trail's own explosion handler. The
    // respawn part therefore arrives nested inside the explosion, before the hiding.
    damage.VehicleExplosionAction.Add([&damage] { damage.VehicleRespawnPart2.Invoke(); });
    Engine::SceneObject& streak = world.CreateObject("Streak");
    auto& trail = body.AddComponent<VehicleTrail>();
    trail.vehicleDamage = Engine::Ref<VehicleDamage>(&damage);
    trail.vehicleInfo = Engine::Ref<VehicleInfo>(&info);
    trail.trailsList.emplace_back(&streak);
    world.StepFrame();
    damage.VehicleExplosionAction.Invoke();
    // The hiding comes last within the call and wins for the moment. The wait begun by the nested
    // respawn must outlive it to show the trail two frames later.
    EXPECT_FALSE(streak.ActiveSelf());
    world.StepFrames(2);
    EXPECT_TRUE(streak.ActiveSelf());
}

// Covers four reactions of a prop in a row: the impact sound, the wires of a pole line, the
// delayed swap of colliders and the stopping of a waving flag.
TEST(DestructibleAssistant, TheImpactSoundIsLouderForFasterCarsAndTheWiresAndCollidersSwitch) {
    Engine::Testing::TestWorld world;
    struct Case {
        float mag, volume;
    };
    // The volumes fit the impact over 40 with a ceiling of one: 20 / 40 = 0.5, 30 / 40 = 0.75, and
    // 55 / 40 = 1.375 is cut to 1.
    for (const Case c : {Case{20.0f, 0.5f}, Case{30.0f, 0.75f}, Case{55.0f, 1.0f}}) {
        Engine::SceneObject& prop = world.CreateObject("Prop");
        auto& tag = prop.AddComponent<DestructiblePropsTag>();
        auto& assistant = prop.AddComponent<DestructibleAssistant>();
        world.StepFrame();
        tag.carImpactMag = c.mag;
        Engine::SceneObject& speaker = world.CreateObject("Speaker");
        auto& source = speaker.AddComponent<Engine::AudioSource>();
        assistant.PlayAudioClipFromListRandomly(&speaker);
        EXPECT_FALSE(source.IsPlaying()) << "an empty list plays nothing";
        assistant.audioClipList = {Engine::AudioClip::Create("Crash", 1.0f)};
        assistant.PlayAudioClipFromListRandomly(&speaker);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_FLOAT_EQ(source.Volume(), c.volume);
    }

    // Poles under one line: each pole's first child is its wire.
    Engine::SceneObject& line = world.CreateObject("Line");
    std::vector<Engine::SceneObject*> wires;
    Engine::SceneObject* hit = nullptr;
    for (int i = 0; i < 3; ++i) {
        Engine::SceneObject& pole = world.CreateObject("Pole");
        pole.GetTransform().SetParent(&line.GetTransform());
        Engine::SceneObject& wire = world.CreateObject("Wire");
        // The wire must be attached before the mast to become the pole's first child, which is how
        // it is found.
        wire.GetTransform().SetParent(&pole.GetTransform());
        wires.push_back(&wire);
        Engine::SceneObject& mast = world.CreateObject("Mast");
        mast.GetTransform().SetParent(&pole.GetTransform());
        Engine::SceneObject& piece = world.CreateObject("Piece");
        piece.GetTransform().SetParent(&mast.GetTransform());
        // The struck piece sits under the mast of the middle pole, so the search for the wires has
        // to climb through mast and pole up to the line.
        if (i == 1) hit = &piece;
    }
    auto& poleAssistant = hit->AddComponent<DestructibleAssistant>();
    Engine::SceneObject& solid = world.CreateObject("Solid");
    Engine::SceneObject& broken = world.CreateObject("Broken");
    broken.SetActive(false);
    poleAssistant.switchCollider = {Engine::Ref<Engine::SceneObject>(&solid), Engine::Ref<Engine::SceneObject>(&broken)};
    // Takes down the wire of the struck pole and of the pole before it, so 0 and 1 go and 2 stays.
    poleAssistant.DisableWireUtilityPole();
    EXPECT_FALSE(wires[0]->ActiveSelf());
    EXPECT_FALSE(wires[1]->ActiveSelf());
    EXPECT_TRUE(wires[2]->ActiveSelf());
    PauseManager& pause = world.CreateObject("Pause").AddComponent<PauseManager>();
    poleAssistant.DisabledObjectAfterOneSecond();
    // The second is made of 0.5 s before the pause and 0.6 s after it, 1.1 s of running time. The
    // full second spent paused in between would have been enough by itself if it counted.
    world.StepSeconds(0.5);
    pause.Bool_IsGamePaused = true;
    world.StepSeconds(1.0);
    EXPECT_TRUE(solid.ActiveSelf()) << "paused time does not count";
    pause.Bool_IsGamePaused = false;
    world.StepSeconds(0.6);
    EXPECT_FALSE(solid.ActiveSelf());
    EXPECT_TRUE(broken.ActiveSelf());

    Engine::SceneObject& flag = world.CreateObject("Flag");
    auto& cloth = flag.AddComponent<Engine::MeshRenderer>();
    auto material = Engine::Material::Create("Cloth");
    // Starts above zero, so a reading of 0 afterwards proves that the call wrote to the material.
    material->SetFloat("SinusSpeed", 3.0f);
    cloth.SetSharedMaterial(material);
    poleAssistant.StopFlagOscillation(&flag);
    EXPECT_FLOAT_EQ(cloth.GetMaterials()[0]->GetFloat("SinusSpeed"), 0.0f);
    EXPECT_FLOAT_EQ(cloth.GetMaterials()[0]->GetFloat("SinusFrequency"), 0.0f);
}

// The gradient is read backwards, at 1 - value / 100. A value of 0 lands on the key at 1.0, which
// is red, and 100 lands on the key at 0.0, which is green.
TEST(CanvasDamage, TheGaugeColoursFromTheGradientsEndAtZeroToItsStartAtAHundred) {
    Engine::Testing::TestWorld world;
    auto& gauge = world.CreateObject("Gauge").AddComponent<CanvasDamage>();
    auto& image = world.CreateObject("Bar").AddComponent<Engine::Image>();
    auto& text = world.CreateObject("Value").AddComponent<Engine::Text>();
    CanvasDamage::DamageParams entry;
    entry.Im = Engine::Ref<Engine::Image>(&image);
    entry.Txt = Engine::Ref<Engine::Text>(&text);
    entry.ColorGradient.SetKeys({{Engine::Color(0, 1, 0, 1), 0.0f}, {Engine::Color(1, 0, 0, 1), 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    gauge.DamageList.push_back(entry);
    gauge.UpdateValue(0, 0);
    EXPECT_FLOAT_EQ(image.GetColor().r, 1.0f);
    EXPECT_EQ(text.GetText(), "0");
    gauge.UpdateValue(0, 100);
    EXPECT_FLOAT_EQ(image.GetColor().g, 1.0f);
    EXPECT_EQ(text.GetText(), "100");
    // The list holds one entry, so index 3 is out of range and the call must leave the existing
    // text alone.
    gauge.UpdateValue(3, 50); // no such entry
    EXPECT_EQ(text.GetText(), "100");
}

} // namespace
} // namespace Arcade::Testing
