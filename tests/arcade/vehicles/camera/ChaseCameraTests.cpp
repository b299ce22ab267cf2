// The chase camera: views restored from and stored under "CamP1"/"CamP2", cycling past bypassed
// views, who is followed, the follow placement and the field of view by speed.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/camera/ChaseCamera.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using Engine::Vector3;

// Wires a car with its presets and selector to a separate rig object holding the camera. Applying
// view i records i in applied and hands preset i to the selector's presets. The references are
// bound by member initialisers in declaration order, so folder and world must stay above the
// objects created from them. The events stored in the selector capture this, so a CamRig must stay
// where it was built.
struct CamRig {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    FakeVehicleSide side;
    Engine::SceneObject& car = world.CreateObject("Car");
    Engine::Rigidbody& rb = car.AddComponent<Engine::Rigidbody>();
    CarState& state = car.AddComponent<CarState>();
    VehicleInfo& info = car.AddComponent<VehicleInfo>();
    VehicleCamPreset& presets = car.AddComponent<VehicleCamPreset>();
    CameraSelector& selector = car.AddComponent<CameraSelector>();
    Engine::SceneObject& rigObj = world.CreateObject("Rig");
    CarF& rig = rigObj.AddComponent<CarF>();
    Engine::Camera* camera = nullptr;
    Engine::Transform* follow = nullptr;
    std::vector<int> applied;

    explicit CamRig(int players = 1, int views = 3) {
        // The number of players goes to both the shared menu selection and the fake vehicle side,
        // so the two agree before a component runs.
        InfoRememberMainMenuSelection::Selection().HowManyPlayer = players;
        side.players = players;
        state.SetEnabled(false);
        // Without gravity and as a kinematic body the car stays where a test puts it, so the
        // expected rig positions can be exact numbers.
        rb.SetUseGravity(false);
        rb.SetIsKinematic(true);
        Engine::SceneObject& pivot = world.CreateObject("Pivot");
        Engine::SceneObject& holder = world.CreateObject("Holder");
        Engine::SceneObject& camObj = world.CreateObject("Camera");
        // The camera hangs three levels below the rig: rig, pivot, holder, camera. The tests read
        // the placement from the rig object and the field of view from the camera at the bottom.
        pivot.GetTransform().SetParent(&rigObj.GetTransform(), false);
        holder.GetTransform().SetParent(&pivot.GetTransform(), false);
        camObj.GetTransform().SetParent(&holder.GetTransform(), false);
        camera = &camObj.AddComponent<Engine::Camera>();
        camera->SetFieldOfView(60.0f);
        rig.Pivot = Engine::Ref<Engine::Transform>(&pivot.GetTransform());
        Engine::SceneObject& target = world.CreateObject("Follow");
        target.GetTransform().SetParent(&car.GetTransform(), false);
        follow = &target.GetTransform();
        // The views differ only in distance: 4, 5 and 6 for indices 0, 1 and 2. A test can
        // therefore tell from rig.distance which view was applied.
        for (int i = 0; i < views; ++i) {
            CamPreset p;
            p.Target = Engine::Ref<Engine::Transform>(follow);
            p.LookAtTarget = Engine::Ref<Engine::Transform>(&car.GetTransform());
            p.DistanceToTarget = 4.0f + static_cast<float>(i);
            p.HeightToTarget = 2.0f;
            presets.PresetList.push_back(p);
            CameraSelector::CamParams entry;
            // i is captured by value, so each entry keeps its own index after the loop ends.
            entry.corvuEventsList.push_back([this, i](CameraSelector& s) {
                applied.push_back(i);
                presets.SetCameraView(i, s);
            });
            selector.CamList.push_back(entry);
            selector.PlayerViewList.push_back(i);
        }
    }
    // The selection outlives the rig, so a two-player test would otherwise change the tests that
    // run after it.
    ~CamRig() { InfoRememberMainMenuSelection::Selection().HowManyPlayer = 1; }
    // Set-up may need several frames: it is asked again after each one and given up after ten.
    // Giving up is silent, so a test that depends on the result has to check b_InitDone.
    void Init() {
        for (int i = 0; i < 10 && !selector.bInitCamSystem(); ++i) world.StepFrame();
    }
};

TEST(CameraSelector, TheFirstRaceWritesTheDefaultViewAndTheKeyCyclesPastBypassedViews) {
    CamRig rig;
    rig.selector.CamList[2].bypassThisCam = true;
    rig.Init();
    ASSERT_TRUE(rig.selector.b_InitDone);
    EXPECT_EQ(rig.presets.PlayerCamera.Get(), &rig.rig);
    // Nothing was stored before Init, so the default view 1 is written; the -1 passed here would
    // show a key still absent.
    EXPECT_EQ(Engine::Preferences::GetInt("CamP1", -1), 1);
    EXPECT_EQ(rig.selector.selectedPreset, 1);
    // The list holds a single 1: the default view is applied once, and no other view is applied on
    // the way.
    EXPECT_EQ(rig.applied, std::vector<int>{1});
    EXPECT_FLOAT_EQ(rig.rig.distance, 5.0f);
    // From view 1 the next is 2, which is bypassed, so the search wraps round to 0. The distance
    // then drops from 5 to 4.
    rig.side.Press(0, 10);
    rig.world.StepFrame();
    EXPECT_EQ(rig.selector.selectedPreset, 0);
    EXPECT_EQ(Engine::Preferences::GetInt("CamP1", -1), 0);
    EXPECT_FLOAT_EQ(rig.rig.distance, 4.0f);
}

// With three views, a stored 2 is valid and 7 is out of range. The fallback to 0 changes the
// selection but leaves the 7 in the preferences.
TEST(CameraSelector, AStoredViewIsRestoredAndOneBeyondTheListFallsBackToZero) {
    const struct { int stored, expected; } cases[] = {{2, 2}, {7, 0}};
    for (const auto& c : cases) {
        CamRig rig;
        // The value must be stored before Init, because that is where the selector restores its
        // view.
        Engine::Preferences::SetInt("CamP1", c.stored);
        rig.Init();
        EXPECT_EQ(rig.selector.selectedPreset, c.expected);
        EXPECT_EQ(Engine::Preferences::GetInt("CamP1", -1), c.stored); // not rewritten
    }
}

TEST(CameraSelector, WithEveryViewBypassedTheKeyStopsAfterOneCycle) {
    CamRig rig;
    rig.Init();
    // The views are bypassed after Init, so view 1 is already selected and has to survive a search
    // that finds no other candidate.
    for (auto& e : rig.selector.CamList) e.bypassThisCam = true;
    rig.side.Press(0, 10);
    EXPECT_EQ(rig.selector.selectedPreset, 1);
    EXPECT_TRUE(rig.world.Log().Has(Engine::LogType::Warning, "[CameraSelector] Every camera view is bypassed"));
}

TEST(CameraSelector, APressWhileAViewIsStillAppliedChangesNothing) {
    CamRig rig;
    rig.Init();
    // The next view takes frames to apply.
    rig.selector.CamList[2].corvuEventsList = {[](CameraSelector& s) { s.IsSubProcessDone = false; }};
    // The press moves from view 1 to 2 at once, and that view's event leaves IsSubProcessDone
    // false. This is the state in which the next press must be ignored.
    rig.side.Press(0, 10);
    EXPECT_EQ(rig.selector.selectedPreset, 2);
    rig.side.Press(0, 10);
    EXPECT_EQ(rig.selector.selectedPreset, 2);
    // The test ends the pending view by hand and runs a frame before pressing again. View 2 is the
    // last in the list, so the accepted press wraps to 0.
    rig.selector.IsSubProcessDone = true;
    rig.world.StepFrame();
    rig.side.Press(0, 10);
    EXPECT_EQ(rig.selector.selectedPreset, 0);
}

// A car is followed when its number is below the number of players, whoever drives it, or when a
// human drives it. Number 1 driven by the computer is thus followed with two players but not with
// one.
TEST(CarF, ARigFollowsPlayersAndTheComputerOnlyOnAPlayersCar) {
    const struct { int players, number; bool ai, followed; } cases[] = {
        {1, 1, true, false}, {2, 1, true, true}, {1, 0, true, true}, {1, 3, false, true}, {1, 3, true, false}};
    for (const auto& c : cases) {
        CamRig rig(c.players);
        rig.info.playerNumber = c.number;
        rig.state.carPlayerType = c.ai ? CarState::CarPlayerType::AI : CarState::CarPlayerType::Human;
        // Before InitCamera the rig belongs to no car and must not report a player.
        EXPECT_FALSE(rig.rig.IsItAPlayer());
        rig.rig.InitCamera(rig.car);
        EXPECT_EQ(rig.rig.IsItAPlayer(), c.followed) << c.players << " " << c.number;
    }
}

TEST(CarF, AViewWithoutGlidePlacesTheRigAtOnceAndAGlidingOneMovesAtItsSpeed) {
    CamRig rig;
    rig.car.GetTransform().SetPosition({10.0f, 0.0f, 10.0f});
    rig.rig.InitCamera(rig.car);
    // View 0 sits 4 behind and 2 above the car at (10, 0, 10), which gives (10, 2, 6). Looking
    // back at the car, the z part of the direction is 4 / sqrt(4 x 4 + 2 x 2) = 0.894.
    rig.rig.NewCameraView(rig.presets.PresetList[0]);
    const Vector3 at = rig.rigObj.GetTransform().Position();
    EXPECT_NEAR(at.x, 10.0f, 0.01f);
    EXPECT_NEAR(at.z, 6.0f, 0.01f);
    EXPECT_NEAR(at.y, 2.0f, 0.01f);
    EXPECT_NEAR(rig.rigObj.GetTransform().Forward().z, 0.894f, 0.01f); // looking down at the car
    CamPreset glide = rig.presets.PresetList[2];
    glide.SmoothTransition = true;
    glide.SmoothSpeedView = 1.0f;
    rig.rig.NewCameraView(glide);
    // A gliding view leaves the distance at the old 4 when it is chosen; the frames that follow
    // move it.
    EXPECT_FLOAT_EQ(rig.rig.distance, 4.0f);
    rig.world.StepSeconds(1.0);
    EXPECT_NEAR(rig.rig.distance, 5.0f, 0.03f);
    // At 1 unit a second, 2.5 seconds would carry the distance from 4 to 6.5. The exact 6 shows
    // that the glide stops on its target.
    rig.world.StepSeconds(1.5);
    EXPECT_FLOAT_EQ(rig.rig.distance, 6.0f);
}

TEST(CarF, TwoPlayersSeeFifteenDegreesLessAndFiveMoreAtSpeed) {
    CamRig rig(2);
    rig.rig.InitCamera(rig.car);
    // No view is applied in this test, so the target is set by hand.
    rig.rig.target = Engine::Ref<Engine::Transform>(rig.follow);
    // The camera starts at 60 degrees and eases to 60 - 15 = 45, so the test waits for it to
    // settle before comparing.
    rig.world.StepSeconds(5.0);
    EXPECT_NEAR(rig.camera->FieldOfView(), 45.0f, 0.01f);
    // A speed of 6 is already enough for the full extra 5 degrees: 45 + 5 = 50.
    rig.rb.SetVelocity({0.0f, 0.0f, 6.0f});
    rig.world.StepSeconds(2.0);
    EXPECT_NEAR(rig.camera->FieldOfView(), 50.0f, 0.01f);
}

} // namespace
} // namespace Arcade::Testing
