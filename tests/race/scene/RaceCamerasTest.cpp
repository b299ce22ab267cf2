// The race camera manager on its own: the change-camera input stepping through a car's camera
// positions, the remembered position, the hand-over to the track-side cameras, and which car is watched.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/VirtualCameraBrain.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/scene/CameraManager.h"
#include "race/scene/CameraTarget.h"
#include "race/scene/IInputManager.h"
#include "race/scene/MinimapCamera.h"
#include "race/scene/TrackCameras.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Engine::Preferences;
using Engine::VirtualCamera;

// An input service whose change-camera button is pressed for the next frame only.
class PressedOnce : public IInputManager {
public:
    bool pressed = false;
    bool isEnabled() const override { return true; }
    void setIsEnabled(bool) override {}
    bool GetButton(int, InputAction) override { return false; }
    // Reading the press uses it up: the first ChangeCamera query for player 0 returns true and
    // clears the flag. Other queries neither see nor clear it, so a press nobody asks for stays
    // pending, and several such presses count as one.
    bool GetButtonDown(int player, InputAction action) override {
        const bool down = player == 0 && action == InputAction::ChangeCamera && pressed;
        if (down) pressed = false;
        return down;
    }
    bool GetButtonUp(int, InputAction) override { return false; }
    float GetAxis(int, InputAction) override { return 0.0f; }
    ITouchInputManager* touchInputManager() const override { return nullptr; }
};

// A scene with the brain, three car cameras, two track-side cameras and a camera manager; cars are
// added with camera positions of the given types.
struct CameraRig {
    Engine::Testing::TempFolder folder; // the preference store
    Engine::Testing::TestWorld world;
    Engine::VirtualCameraBrain* brain = nullptr;
    VirtualCamera *follow = nullptr, *interior = nullptr, *mounted = nullptr;
    std::vector<VirtualCamera*> track;
    CameraManager* manager = nullptr;
    PressedOnce input;
    // Each settings object announced through OnCameraChange, in order; tests mostly look at the
    // last one.
    std::vector<CameraTarget::CameraSettings> changes;
    RaceEvent<const CameraTarget::CameraSettings&>::Id listener = 0;

    // Passing false leaves out the manager, so that a test can first store a preference or create
    // a minimap that the manager reads or looks up when it starts.
    explicit CameraRig(bool withManager = true) {
        brain = &world.CreateObject("Main Camera").AddComponent<Engine::VirtualCameraBrain>();
        // A recognisable value set before the manager exists, so that a test can tell whether it
        // comes back after the cuts between track-side cameras.
        brain->SetDefaultBlendTime(0.8f);
        follow = &world.CreateObject("Follow").AddComponent<VirtualCamera>();
        interior = &world.CreateObject("Interior").AddComponent<VirtualCamera>();
        mounted = &world.CreateObject("Mounted").AddComponent<VirtualCamera>();
        auto& group = world.CreateObject("TrackCameras");
        group.AddComponent<TrackCameras>();
        // The cameras become children of the TrackCameras object, and the list keeps their order
        // of creation; track[0] is the one expected to go live first.
        for (int i = 0; i < 2; ++i) {
            auto& camera = world.CreateObject("TrackCamera");
            camera.GetTransform().SetParent(&group.GetTransform());
            track.push_back(&camera.AddComponent<VirtualCamera>());
        }
        // Subscribed before the manager is created, so that a change announced in its first frame
        // is recorded too.
        listener = CameraManager::OnCameraChange.Subscribe(
            [this](const CameraTarget::CameraSettings& settings) { changes.push_back(settings); });
        if (withManager) manager = &AddManager();
    }
    // The event belongs to the class and outlives the rig, while the listener captures this. Left
    // subscribed, it would write into a destroyed rig during a later test.
    ~CameraRig() { CameraManager::OnCameraChange.Unsubscribe(listener); }

    // The manager's object is given through `made` before the frame, in which a refused manager
    // destroys its object.
    CameraManager& AddManager(Engine::SceneObject** made = nullptr) {
        auto& go = world.CreateObject("Cameras");
        if (made) *made = &go;
        // The object stays inactive while its cameras and input are assigned, so the manager finds
        // them in place when it comes alive.
        go.SetActive(false);
        auto& m = go.AddComponent<CameraManager>();
        m.followCamera = follow;
        m.interiorCamera = interior;
        m.mountedCamera = mounted;
        m.inputManager = &input;
        go.SetActive(true);
        // Runs the manager's first frame. If the manager is refused in it, the reference returned
        // below must not be used.
        world.StepFrame();
        return m;
    }

    Engine::Transform& AddCar(const std::string& name, std::vector<CameraType> positions, bool player = false) {
        auto& car = world.CreateObject(name);
        // The tag is what TargetPlayerVehicle goes by; a car without it is watched only when
        // cycling reaches it.
        if (player) car.SetTag("Player");
        car.AddComponent<RaceCompetitor>();
        int k = 0;
        for (CameraType type : positions) {
            // The counter is raised here, which is why the snapshot below uses k - 1. The second
            // position of "Car" is thus the object "Car camera 1" with the snapshot "Car1".
            auto& go = world.CreateObject(name + " camera " + std::to_string(k++));
            go.GetTransform().SetParent(&car.GetTransform());
            auto& target = go.AddComponent<CameraTarget>();
            target.cameraType = type;
            target.cameraSettings.snapshot = name + std::to_string(k - 1);
        }
        return car.GetTransform();
    }
    // The order fixes the indices the tests rely on: 0 is follow, 1 is interior and 2 is mounted.
    Engine::Transform& ThreePositionCar(bool player = true) {
        return AddCar("Car", {CameraType::Follow, CameraType::Interior, CameraType::Mount}, player);
    }

    // The car camera with priority 10 and what it follows; "none" when none has it.
    std::string LiveCarCamera() const {
        const std::map<const VirtualCamera*, std::string> names{
            {follow, "follow"}, {interior, "interior"}, {mounted, "mounted"}};
        // Two cameras at priority 10 give a joined name such as "follow+interior", which equals no
        // expected name, so a camera that was not lowered makes the check fail. The map is sorted
        // by address, so the order inside a joined name is not fixed.
        std::string live = "none";
        for (const auto& [camera, name] : names)
            if (camera->Priority() == 10) live = live == "none" ? name : live + "+" + name;
        return live;
    }
    void Press() {
        input.pressed = true;
        world.StepFrame();
    }
};

TEST(RaceCameras, ChangeCameraStepsThroughTheCarsPositionsAndRemembersTheChoice) {
    CameraRig rig;
    Engine::Transform& car = rig.ThreePositionCar();
    rig.manager->AddTargetVehicle(car);
    rig.manager->TargetPlayerVehicle();
    EXPECT_EQ("follow", rig.LiveCarCamera());
    ASSERT_FALSE(rig.changes.empty());
    EXPECT_EQ("Car0", rig.changes.back().snapshot);

    // The third press stores 3, one past the last index, although the view has wrapped to position
    // 0. The fourth then stores 1, not 4, so counting goes on from the wrapped index and not from
    // the stored one.
    const struct {
        const char* live;
        int stored;
    } steps[] = {{"interior", 1}, {"mounted", 2}, {"follow", 3}, {"interior", 1}};
    for (const auto& step : steps) {
        rig.Press();
        EXPECT_EQ(step.live, rig.LiveCarCamera()) << step.stored;
        EXPECT_EQ(step.stored, Preferences::GetInt(CameraManager::LastCameraIndexKey)) << step.live;
    }
    // The live camera follows and looks at the position it took.
    EXPECT_EQ("Car camera 1", rig.interior->Follow()->GetSceneObject().Name());
    EXPECT_EQ(rig.interior->Follow(), rig.interior->LookAt());
    EXPECT_EQ("Car1", rig.changes.back().snapshot);
    // The presses went past the last position once, but with cycleTrackCameras left alone and no
    // race present that wraps to the car's first camera.
    EXPECT_FALSE(rig.manager->trackCamsActive);
}

TEST(RaceCameras, PastTheLastPositionTheTrackSideCamerasTakeOverWhenAskedOrInAReplay) {
    for (const bool replay : {false, true}) {
        SCOPED_TRACE(replay ? "replay" : "cycleTrackCameras");
        CameraRig rig;
        auto& raceObject = rig.world.CreateObject("RaceManager");
        raceObject.SetActive(false);
        RaceManager& race = raceObject.AddComponent<RaceManager>();
        // The race never runs a frame here, so the test publishes it by hand. The pointer is
        // cleared at the end of the pass, because the rig that owns the race is destroyed there.
        RaceManager::instance = &race;
        race.raceState = replay ? RaceState::Replay : RaceState::Race;
        // Just one of the two conditions holds in each pass, so each must be enough by itself for
        // the hand-over.
        rig.manager->cycleTrackCameras = !replay;
        rig.manager->AddTargetVehicle(rig.ThreePositionCar());
        rig.manager->TargetPlayerVehicle();
        // Starts at the last of the three positions, so that the next step gives 3, the first
        // index without a position.
        rig.manager->cameraTargetIndex = 2;

        rig.manager->CycleCameraIndex(1);
        EXPECT_EQ(3, Preferences::GetInt(CameraManager::LastCameraIndexKey));
        EXPECT_TRUE(rig.manager->trackCamsActive);
        // The car cameras must all be lowered, otherwise one of them would compete at priority 10
        // with the track-side camera.
        EXPECT_EQ("none", rig.LiveCarCamera());
        EXPECT_EQ(10, rig.track[0]->Priority());
        EXPECT_EQ(0.0f, rig.brain->DefaultBlendTime()) << "cuts between track-side cameras";

        // Once more: back to the car's cameras at the first position, blending again.
        rig.manager->CycleCameraIndex(1);
        EXPECT_FALSE(rig.manager->trackCamsActive);
        EXPECT_EQ("follow", rig.LiveCarCamera());
        // Leaving the track-side cameras must not pass the priority on to the second one.
        EXPECT_EQ(0, rig.track[1]->Priority());
        EXPECT_FLOAT_EQ(0.8f, rig.brain->DefaultBlendTime());
        RaceManager::instance = nullptr;
    }
}

TEST(RaceCameras, TheStoredPositionIsTheNextRacesFirstChoice) {
    // The stored number may lie outside the car's three positions. With 3 the choice wraps to
    // index 0, and with -1 it wraps to the last, index 2.
    const struct {
        int stored;
        const char* live;
        int index;
    } cases[] = {{1, "interior", 1}, {3, "follow", 0}, {-1, "mounted", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The manager reads the preference when it starts, so the value has to be stored before
        // AddManager.
        CameraRig rig(false);
        Preferences::SetInt(CameraManager::LastCameraIndexKey, c.stored);
        CameraManager& manager = rig.AddManager();
        // The value is loaded as it stands, since no car is known yet and the number of positions
        // is open. It is brought into range once a car is targeted, as the last check shows.
        EXPECT_EQ(c.stored, manager.cameraTargetIndex);
        manager.AddTargetVehicle(rig.ThreePositionCar());
        manager.TargetPlayerVehicle();
        EXPECT_EQ(c.live, rig.LiveCarCamera());
        EXPECT_EQ(c.index, manager.cameraTargetIndex);
    }
}

TEST(RaceCameras, ChangeCameraIsReadOnlyWhileTheRaceRuns) {
    CameraRig rig;
    rig.manager->AddTargetVehicle(rig.ThreePositionCar());
    rig.manager->TargetPlayerVehicle();
    auto& raceObject = rig.world.CreateObject("RaceManager");
    raceObject.SetActive(false);
    RaceManager& race = raceObject.AddComponent<RaceManager>();
    RaceManager::instance = &race;
    // In each of these states the press must leave the camera alone, including Replay, although a
    // replay can hand over to the track-side cameras.
    for (RaceState state : {RaceState::PreRace, RaceState::Pause, RaceState::PostRace, RaceState::Replay}) {
        race.raceState = state;
        rig.Press();
        EXPECT_EQ("follow", rig.LiveCarCamera()) << static_cast<int>(state);
    }
    EXPECT_EQ(0, Preferences::GetInt(CameraManager::LastCameraIndexKey));
    race.raceState = RaceState::Race;
    // Five presses have been made by now, but the view moves one position, to interior and not
    // further: those made outside the race were not saved up as steps.
    rig.Press();
    EXPECT_EQ("interior", rig.LiveCarCamera());
    RaceManager::instance = nullptr;
}

TEST(RaceCameras, ACarWithoutCameraPositionsIsWarnedAboutAfterTheIndexIsStored) {
    CameraRig rig;
    rig.manager->CycleCameraIndex(1); // nothing watched yet: nothing happens
    EXPECT_FALSE(Preferences::HasKey(CameraManager::LastCameraIndexKey));

    // The empty list gives a car that can be targeted but has no CameraTarget children.
    rig.manager->AddTargetVehicle(rig.AddCar("Bare", {}, true));
    rig.manager->TargetPlayerVehicle();
    rig.Press();
    // The index is counted and stored before the positions are looked up, so it changes even
    // though no camera can be chosen.
    EXPECT_EQ(1, Preferences::GetInt(CameraManager::LastCameraIndexKey));
    EXPECT_TRUE(rig.world.Log().Has(Engine::LogType::Warning, "The targetted vehicle does not have any camera targets!"));
    // Without a position there are no settings to announce, so listeners hear nothing.
    EXPECT_TRUE(rig.changes.empty());
}

TEST(RaceCameras, TheWatchedCarTheMinimapAndTheTrackSideCamerasMoveTogether) {
    CameraRig rig(false);
    // Created before the manager, which has to find the minimap by itself; the test never assigns
    // it.
    auto& minimap = rig.world.CreateObject("Minimap").AddComponent<MinimapCamera>();
    CameraManager& manager = rig.AddManager();
    EXPECT_EQ(&minimap, manager.minimapCamera.Get());
    Engine::Transform& first = rig.AddCar("First", {CameraType::Follow}, true);
    Engine::Transform& other = rig.AddCar("Other", {CameraType::Mount});
    Engine::Transform& second = rig.AddCar("Second", {CameraType::Interior}, true);
    // The order of adding gives the indices: First is 0, Other is 1 and Second is 2. Other has no
    // player tag, so only cycling reaches it.
    for (Engine::Transform* car : {&first, &other, &second}) manager.AddTargetVehicle(*car);

    // Every car tagged "Player" in turn: the last one stays watched.
    manager.TargetPlayerVehicle();
    EXPECT_EQ(2, manager.vehicleTargetIndex);
    EXPECT_EQ(&second, minimap.target.Get());
    EXPECT_EQ(second.GetComponent<RaceCompetitor>(), manager.competitor.Get());
    EXPECT_EQ("interior", rig.LiveCarCamera());

    // Starting from index 2, a step up wraps to 0 and a step down from 0 goes to 2. The last row
    // shows that this is no modulo: 2 - 4 gives -2, and anything below zero lands on the last car,
    // where a modulo would give 1.
    const struct {
        int dir;
        int index;
        const char* live;
    } steps[] = {{1, 0, "follow"}, {1, 1, "mounted"}, {-1, 0, "follow"}, {-1, 2, "interior"}, {-4, 2, "interior"}};
    for (const auto& step : steps) {
        manager.CycleVehicleTargetIndex(step.dir);
        EXPECT_EQ(step.index, manager.vehicleTargetIndex) << step.dir;
        EXPECT_EQ(step.live, rig.LiveCarCamera()) << step.index;
        Engine::Transform* watched = manager.vehicleTargets[static_cast<std::size_t>(step.index)].Get();
        // The track-side cameras are aimed at the watched car even while a car camera is live, so
        // a later hand-over shows the right car.
        EXPECT_EQ(watched, rig.track[0]->Follow());
        EXPECT_EQ(watched, minimap.target.Get());
    }
}

TEST(RaceCameras, ASecondManagerRemovesItselfAndTheFirstIsTheRacesCameras) {
    CameraRig rig;
    Engine::SceneObject* secondObject = nullptr;
    // The returned reference is ignored on purpose, as this manager is expected to be gone after
    // the frame.
    rig.AddManager(&secondObject);
    rig.world.StepFrame();
    EXPECT_EQ(rig.manager, CameraManager::instance);
    EXPECT_EQ(static_cast<IRaceCameras*>(rig.manager), IRaceCameras::Current());
    bool found = false;
    // The pointer to the second object is only compared, never followed, because the object may no
    // longer exist.
    for (CameraManager* m : rig.world.GetWorld().FindAllInScene<CameraManager>(true))
        if (&m->GetSceneObject() == secondObject) found = true;
    EXPECT_FALSE(found);

    // Removing the accepted manager must clear both access points, so that nobody reaches a
    // destroyed object through them.
    rig.manager->GetSceneObject().SetActive(false);
    Engine::Object::Destroy(&rig.manager->GetSceneObject());
    rig.world.StepFrame();
    EXPECT_EQ(nullptr, CameraManager::instance);
    EXPECT_EQ(nullptr, IRaceCameras::Current());
}

TEST(RaceCameras, WithoutABrainTheManagerWarnsAndStillSwitchesPriorities) {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    auto& follow = world.CreateObject("Follow").AddComponent<VirtualCamera>();
    auto& go = world.CreateObject("Cameras");
    // Only the follow camera is assigned. The interior and mounted cameras, the input and the
    // brain are absent, and the manager has to cope with that.
    go.SetActive(false);
    auto& manager = go.AddComponent<CameraManager>();
    manager.followCamera = &follow;
    go.SetActive(true);
    world.StepFrame();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "No Vircam Brain was found in the scene!"));
    // No car is targeted and there are no track-side cameras, yet the follow camera must drop to 0
    // and afterwards return to 10.
    manager.EnableTrackCameras();
    EXPECT_EQ(0, follow.Priority());
    manager.DisableTrackCameras();
    EXPECT_EQ(10, follow.Priority());
    Engine::Object::Destroy(&go);
    world.StepFrame();
}

} // namespace
