// Flags over the cars a player's camera sees: the refresh window, names and colours, the fade-in,
// the respawn hiding and the scale by distance.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/effects/VehicleFlags.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;

// Sets up a one-player race with cars lined up in front of a camera and checks which of them count
// as visible and how their flags look. The visibility list tests a few cars per frame for each
// camera, the flag manager makes a flag per car from a template, and the component on the camera
// shows, hides and scales those flags. FlagRig fills the lists first, then marks the spawner as
// done and steps until the visibility list is ready. Tests therefore begin after some frames have
// already run.
struct FlagRig {
    Engine::Testing::TestWorld world;
    VehiclesRef& spawner = world.CreateObject("Spawner").AddComponent<VehiclesRef>();
    VehiclesVisibleByTheCamList& list = world.CreateObject("Visible").AddComponent<VehiclesVisibleByTheCamList>();
    VehicleFlagManager& flags = world.CreateObject("Flags").AddComponent<VehicleFlagManager>();
    GameModeGlobal& mode = world.CreateObject("Mode").AddComponent<GameModeGlobal>();
    Engine::SceneObject& camObj = world.CreateObject("Camera");
    Engine::Camera& cam = camObj.AddComponent<Engine::Camera>();
    VehicleFlagOnCam& onCam = camObj.AddComponent<VehicleFlagOnCam>();
    std::vector<VehicleInfo*> cars;

    explicit FlagRig(int count = 5) {
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1;
        cam.SetAspect(1.0f);
        Engine::SceneObject& flag = world.CreateObject("FlagTemplate");
        flag.AddComponent<Engine::Image>();
        // The template itself must not show, so it is switched off before the flags are made from
        // it.
        flag.SetActive(false);
        flags.flagTemplate = Engine::Ref<Engine::SceneObject>(&flag);
        for (int i = 0; i < count; ++i) {
            auto& info = world.CreateObject("Car" + std::to_string(i)).AddComponent<VehicleInfo>();
            info.playerNumber = i;
            // The cars stand on the camera's axis at 20, 30, 40 and so on, in view until a test
            // moves them.
            info.GetTransform().SetPosition({0.0f, 0.0f, 20.0f + 10.0f * static_cast<float>(i)});
            spawner.listVehicles.push_back(Engine::Ref<VehicleInfo>(&info));
            // Red grows by 0.1 per car, so a flag's colour tells which car it belongs to: car 3
            // has 0.3.
            flags.vehicleUIColorsDatas.push_back(Engine::Color(0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f));
            mode.vehicleIDList.push_back(0);
            cars.push_back(&info);
        }
        VehiclesVisibleByTheCamList::VehiclesVisibleByCamera entry;
        entry.cam = Engine::Ref<Engine::Camera>(&cam);
        // Car 0 is the player's own and gets no flag in this camera.
        entry.vehicleToIgnore = 0;
        list.listVehiclesVisibleByCamera.push_back(entry);
        // Set last, because whatever waits for the spawner reads the car list as soon as this is
        // true.
        spawner.b_InitDone = true;
        while (!list.bInitVehiclesVisibleByCamera()) world.StepFrame();
        // A constructor cannot use the ASSERT macros, which return from the function, so a failure
        // here is reported and the test goes on.
        EXPECT_TRUE(flags.bInitVehicleFlag());
    }
    ~FlagRig() { RaceLinks::Reset(); }
    const std::vector<bool>& Visible() const { return list.listVehiclesVisibleByCamera[0].listVehiclesVisible; }
};

TEST(VehicleFlags, TheVisibilityWindowMovesTwoCarsAFrameAndSkipsTheIgnoredAndRespawningCars) {
    FlagRig rig;
    // The rig has already stepped frames, so the window and the results are put back to a known
    // start.
    rig.list.firstEntryTested = 0;
    rig.list.listVehiclesVisibleByCamera[0].listVehiclesVisible.assign(5, false);
    rig.world.StepFrame();
    // The first frame tests cars 0 and 1. Car 0 is in view but ignored, so car 1 is the one that
    // turns true.
    EXPECT_EQ(rig.Visible(), (std::vector<bool>{false, true, false, false, false}));
    rig.world.StepFrames(2);
    EXPECT_EQ(rig.Visible(), (std::vector<bool>{false, true, true, true, true}));
    rig.cars[1]->b_IsRespawn = true;
    rig.cars[3]->GetTransform().SetPosition({0.0f, 0.0f, -30.0f}); // behind the camera
    // Two cars a frame need three frames to get round five cars. Until its turn comes, a car keeps
    // its earlier result.
    rig.world.StepFrames(3);
    EXPECT_EQ(rig.Visible(), (std::vector<bool>{false, false, true, false, true}));
}

TEST(VehicleFlags, FlagsAreNamedByCarAndFadeInToSevenTenthsWhileNotPaused) {
    // Eleven cars are needed to reach index 10 and show that the names are padded to two digits,
    // 09 and then 10.
    FlagRig rig(11);
    const auto& made = rig.flags.listPlayerFlagsInfo.at(0).listPlaneFlags;
    ASSERT_EQ(made.size(), 11u);
    EXPECT_EQ(made[9]->Name(), "Flag_09");
    EXPECT_EQ(made[10]->Name(), "Flag_10");
    EXPECT_FALSE(made[3]->ActiveSelf());
    EXPECT_FLOAT_EQ(made[3]->GetComponent<Engine::Image>()->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(made[3]->GetComponent<Engine::Image>()->GetColor().r, 0.3f);
    auto& pause = rig.world.CreateObject("Pause").AddComponent<PauseManager>();
    pause.Bool_IsGamePaused = true;
    // Started while paused: half a second passes and the alpha must not move. The same routine
    // then carries on once the pause is lifted, without being started again.
    rig.flags.StartRoutine(rig.flags.FlagColorFadeRoutine());
    rig.world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(made[3]->GetComponent<Engine::Image>()->GetColor().a, 0.0f);
    pause.Bool_IsGamePaused = false;
    rig.world.StepSeconds(1.0);
    // The fade ends at 0.7, so a finished flag stays partly transparent.
    EXPECT_FLOAT_EQ(made[3]->GetComponent<Engine::Image>()->GetColor().a, 0.7f);
}

TEST(VehicleFlags, AVisibleCarsFlagShowsAndShrinksWithDistance) {
    FlagRig rig(2);
    rig.cars[1]->GetTransform().SetPosition({0.0f, 0.0f, 100.0f});
    rig.flags.bFlagAllowed = true;
    // Leaves time for the visibility window to reach car 1 and for the flag to follow it.
    rig.world.StepSeconds(1.0);
    const auto& made = rig.flags.listPlayerFlagsInfo.at(0).listPlaneFlags;
    EXPECT_FALSE(made[0]->ActiveSelf()); // the player's own car
    ASSERT_TRUE(made[1]->ActiveSelf());
    EXPECT_NEAR(made[1]->GetTransform().LocalScale().x, 1.5f, 0.01f);
    rig.cars[1]->GetTransform().SetPosition({0.0f, 0.0f, -100.0f});
    // One frame covers both cars of this rig, and the second lets the flag component act on the
    // result whichever of the two runs first.
    rig.world.StepFrames(2);
    EXPECT_FALSE(made[1]->ActiveSelf());
    // A second player's component does nothing in a one-player race.
    auto& second = rig.world.CreateObject("Camera2").AddComponent<VehicleFlagOnCam>();
    // Player numbers count from 0, so 1 is the second player, who does not exist while the
    // selection says one.
    second.playerNumber = 1;
    EXPECT_FALSE(second.ReturnPlayer());
}

} // namespace
} // namespace Arcade::Testing
