// The car's contact sounds: the surface entry by road type, skid and brake volumes, impacts and the
// fade around a respawn.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/audio/CarAudio.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/AudioClip.h"
#include "engine/render/AudioSource.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using Engine::AudioClip;
using Engine::AudioSource;

// Drives the car's contact sounds on a hand-wired car and reads the results back from four audio
// sources. AudioRig builds the car, links the audio component to it and steps one frame. The tests
// then write a road type, skid, brake or player state into the neighbouring components, step the
// world and check clip, volume or playing state. The world is declared first because the later
// members refer to objects it creates. No physics contact is needed, since the tests set the
// velocity and invoke the collision and respawn events themselves.
struct AudioRig {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& car = world.CreateObject("Car");
    Engine::Rigidbody& rb = car.AddComponent<Engine::Rigidbody>();
    VehicleInfo& info = car.AddComponent<VehicleInfo>();
    CarState& state = car.AddComponent<CarState>();
    CarController& controller = car.AddComponent<CarController>();
    VehicleDamage& damage = car.AddComponent<VehicleDamage>();
    OnTriggerFeedback& feedback = car.AddComponent<OnTriggerFeedback>();
    AudioImpactSfx& impacts = car.AddComponent<AudioImpactSfx>();
    SurfaceData& table = world.CreateObject("Surfaces").AddComponent<SurfaceData>();
    CarAudio& audio = car.AddComponent<CarAudio>();
    AudioSource& skid = Source("Skid");
    AudioSource& brake = Source("Brake");
    AudioSource& impact = Source("Impact");
    AudioSource& surface = Source("Surface");

    AudioRig() {
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
        // The state and damage components stay disabled and the controller does not initialise
        // itself, so the tests supply their fields and events by hand.
        state.SetEnabled(false);
        damage.SetEnabled(false);
        controller.autoInit = false;
        controller.vehicleInfo = Engine::Ref<VehicleInfo>(&info);
        controller.surfaceData = Engine::Ref<SurfaceData>(&table);
        rb.SetUseGravity(false);
        rb.SetIsKinematic(true);
        // Listed out of road-type order: entry 1 is not road type 1.
        for (RoadType t : {RoadType::Dust, RoadType::Asphalt, RoadType::Ice}) {
            // Each clip name carries its road type, so a test can tell from the name which entry
            // was chosen. Dust comes first and is therefore the expected fallback.
            SurfaceData::SurfaceParams p(t, 1.0f, 1.0f);
            const std::string name = RoadTypeName(t);
            p.aSkidmark = AudioClip::Create("Skid " + name, 1.0f);
            p.aBrake = AudioClip::Create("Brake " + name, 1.0f);
            p.aSurface = AudioClip::Create("Roll " + name, 1.0f);
            table.surfaceList.push_back(p);
        }
        audio.carController = Engine::Ref<CarController>(&controller);
        audio.carState = Engine::Ref<CarState>(&state);
        audio.rb = Engine::Ref<Engine::Rigidbody>(&rb);
        audio.vehicleDamage = Engine::Ref<VehicleDamage>(&damage);
        audio.audioImpactSfx = Engine::Ref<AudioImpactSfx>(&impacts);
        // With a single clip in the list the impact test can expect Bang however the clip is
        // picked.
        impacts.acImpactList = {AudioClip::Create("Bang", 0.5f)};
        audio.Skid = Engine::Ref<AudioSource>(&skid);
        audio.brake = Engine::Ref<AudioSource>(&brake);
        audio.impact = Engine::Ref<AudioSource>(&impact);
        audio.surface = Engine::Ref<AudioSource>(&surface);
        controller.averageSurface = static_cast<int>(RoadType::Asphalt);
        // The links must be in place before this frame, the first one the audio component sees.
        world.StepFrame();
    }
    AudioSource& Source(const std::string& name) {
        auto& s = world.CreateObject(name).AddComponent<AudioSource>();
        s.SetPlayOnAwake(false);
        // The brake test runs for about 1.3 seconds on a 1-second clip. Without looping the clip
        // would run out by itself, and the final check for silence would prove nothing about the
        // fade.
        s.SetLoop(true);
        return s;
    }
};

TEST(CarAudio, TheSurfaceEntryIsFoundByItsRoadTypeWithTheFirstAsFallback) {
    AudioRig rig;
    const struct { RoadType type; const char* clip; } cases[] = {
        {RoadType::Asphalt, "Roll Asphalt"}, {RoadType::Ice, "Roll Ice"}, {RoadType::Dust, "Roll Dust"}, {RoadType::Mud, "Roll Dust"}};
    for (const auto& c : cases) {
        rig.controller.averageSurface = static_cast<int>(c.type);
        ASSERT_NE(rig.audio.CurrentSurface(), nullptr);
        EXPECT_EQ(rig.audio.CurrentSurface()->aSurface->Name(), c.clip);
    }
    rig.controller.averageSurface = static_cast<int>(RoadType::Ice);
    rig.world.StepFrame();
    EXPECT_EQ(rig.surface.ClipName(), "Roll Ice");
    EXPECT_EQ(rig.skid.ClipName(), "Skid Ice");
    rig.table.surfaceList.clear();
    EXPECT_EQ(rig.audio.CurrentSurface(), nullptr);
    // The road type changes after the table is emptied, so the frame meets a new surface with no
    // entry for it, not even the fallback.
    rig.controller.averageSurface = static_cast<int>(RoadType::Asphalt);
    rig.world.StepFrame(); // nothing to play, nothing breaks
}

TEST(CarAudio, TheSkidGrowsWithSidewaysSpeedAndIsQuieterForTheComputer) {
    // The volume has a floor of 0.15, still in force at 7 m/s, and a ceiling of 0.85, already
    // reached at 40. The computer's car gets 0.6 of the result: 0.85 * 0.6 = 0.51.
    const struct { float lateral; bool ai; float volume; } cases[] = {
        {5.0f, false, 0.15f}, {7.0f, false, 0.15f}, {40.0f, false, 0.85f}, {60.0f, false, 0.85f}, {40.0f, true, 0.51f}};
    for (const auto& c : cases) {
        AudioRig rig;
        rig.state.carSkid = CarState::CarSkid::Skid;
        rig.state.carPlayerType = c.ai ? CarState::CarPlayerType::AI : CarState::CarPlayerType::Human;
        rig.rb.SetVelocity({c.lateral, 0.0f, 0.0f});
        rig.world.StepFrames(2);
        EXPECT_TRUE(rig.skid.IsPlaying());
        EXPECT_NEAR(rig.skid.Volume(), c.volume, 1e-4f) << c.lateral;
    }
}

TEST(CarAudio, HeldBrakesRiseAfterTheirFloorAndFadeAfterRelease) {
    AudioRig rig;
    rig.state.carForceApply = CarState::CarForceApply::Brake;
    rig.world.StepFrame();
    EXPECT_TRUE(rig.brake.IsPlaying());
    EXPECT_NEAR(rig.brake.Volume(), 0.15f * 1.25f, 1e-4f);
    rig.world.StepSeconds(0.3);
    EXPECT_NEAR(rig.brake.Volume(), 0.15f * 1.25f, 1e-4f); // below 18.75 the floor holds
    rig.world.StepSeconds(0.4);
    // About 0.7 seconds into the hold the volume has risen above the floor, to 0.2 * 1.25 = 0.25.
    EXPECT_NEAR(rig.brake.Volume(), 0.2f * 1.25f, 1e-3f);
    rig.state.carForceApply = CarState::CarForceApply::Nothing;
    rig.world.StepSeconds(0.6);
    EXPECT_FALSE(rig.brake.IsPlaying());
}

TEST(CarAudio, ImpactsSoundForPlayersOnlyAndNeverOnMarkedObjects) {
    AudioRig rig;
    Engine::SceneObject& wall = rig.world.CreateObject("Wall");
    Engine::SceneObject& quiet = rig.world.CreateObject("Quiet");
    rig.world.CreateObject("Marker").GetTransform().SetParent(&quiet.GetTransform(), false);
    // The tag sits on a child, not on the object that was hit, so the search has to include
    // children.
    quiet.GetTransform().GetChild(0)->GetSceneObject().AddComponent<TagDontUseCarImpactSfx>();
    Engine::Collision hit;
    hit.gameObject = &quiet;
    hit.relativeVelocity = {0.0f, 0.0f, 30.0f};
    rig.feedback.CarOnCollisionEnterAction.Invoke(hit);
    EXPECT_FALSE(rig.impact.IsPlaying());
    rig.state.carPlayerType = CarState::CarPlayerType::AI;
    hit.gameObject = &wall;
    rig.feedback.CarOnCollisionEnterAction.Invoke(hit);
    EXPECT_FALSE(rig.impact.IsPlaying());
    rig.state.carPlayerType = CarState::CarPlayerType::Human;
    // This is the same hit as the one before; the switch from AI to Human alone makes it sound.
    rig.feedback.CarOnCollisionEnterAction.Invoke(hit);
    EXPECT_TRUE(rig.impact.IsPlaying());
    EXPECT_FLOAT_EQ(rig.impact.Volume(), 0.6f);
    EXPECT_EQ(rig.impact.ClipName(), "Bang");
}

TEST(CarAudio, ARespawnFadesTheEffectsOutAndBack) {
    AudioRig rig;
    rig.damage.VehicleRespawnPart1.Invoke();
    rig.world.StepSeconds(0.55);
    // Both fades finish within 0.55 seconds and land exactly on 0 and 1, with no remainder that
    // would leave a faint sound or a reduced volume.
    EXPECT_FLOAT_EQ(rig.audio.audioFadeOffset, 0.0f);
    rig.damage.VehicleRespawnPart2.Invoke();
    rig.world.StepSeconds(0.55);
    EXPECT_FLOAT_EQ(rig.audio.audioFadeOffset, 1.0f);
}

} // namespace
} // namespace Arcade::Testing
