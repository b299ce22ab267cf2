// Vehicle spawning on the grid, the set-up lists and their steps.
#include <gtest/gtest.h>

#include <map>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// A set-up step that never finishes.
class StuckStep : public Engine::Component {
public:
    // A step that answers false is called again later, so this one keeps its list waiting until
    // the time-out.
    bool Never() { return false; }
    void OnCreate() override { Engine::MethodRegistry::Register("Never", &StuckStep::Never); }
};

// Describes one set-up step. The type and method are looked up by name, so the strings must match
// the component's class and its registered method.
MethodsList Entry(Engine::SceneObject& obj, const char* type, const char* op) {
    MethodsList e;
    e.obj = Engine::Ref<Engine::SceneObject>(&obj);
    e.scriptRef = type;
    e.methodInfoName = op;
    return e;
}

// Puts one car template in the template store and replaces the race's callbacks with recorders, so
// that spawning runs without a real track. Catalogue and selection are members because components
// are given pointers to them.
struct Spawn {
    Engine::Testing::TestWorld world;
    VehicleGlobalData catalogue;
    PlayerMainMenuSelection selection;
    VehiclesRef& spawner = world.CreateObject("Vehicles").AddComponent<VehiclesRef>();
    // Filled by the grid callback: the vehicle's root name and the slot it was asked to take. It
    // stays empty if the callback is never used.
    std::map<std::string, int> slots;
    Engine::SceneObject& startLine = world.CreateObject("StartLine");

    // The checkpoint count decides the placement: the tests pass 3 to get the grid and 2 to get
    // the start line pose.
    Spawn(int players, int checkpoints, int gameMode = 0) {
        // RaceLinks is shared by all tests in the process, so it is cleared before this fixture
        // sets its own callbacks.
        RaceLinks::Reset();
        selection.HowManyPlayer = players;
        selection.currentGameMode = gameMode;
        world.CreateObject("Selection").AddComponent<InfoRememberMainMenuSelection>().playerMainMenuSelection = &selection;
        startLine.GetTransform().SetPosition({5.0f, 0.0f, 7.0f});
        RaceLinks& links = RaceLinks::Current();
        links.trackCheckpointCount = [checkpoints] { return checkpoints; };
        // Only records the slot and answers true, which counts as placed; the root isn't moved.
        links.returnGridPosition = [this](int slot, Engine::Transform& root) {
            slots[root.GetSceneObject().Name()] = slot;
            return true;
        };
        links.startLineGroup = [this] { return &startLine.GetTransform(); };
        // The template, in the template store.
        Engine::Scene& store = world.GetWorld().TemplateScene();
        // The root is found by its name, so it has to equal the Prefab string of the catalogue
        // entry below.
        Engine::SceneObject& root = world.GetWorld().CreateSceneObject("TestCar", &store);
        auto& init = root.AddComponent<VehiclePrefabInit>();
        root.AddComponent<VehiclePrefabInitAssistant>();
        Engine::SceneObject& body = world.GetWorld().CreateSceneObject("Body", &store);
        body.GetTransform().SetParent(&root.GetTransform());
        auto& info = body.AddComponent<VehicleInfo>();
        body.AddComponent<CarPlayerInputs>();
        body.AddComponent<StuckStep>();
        init.vehicleInfo = Engine::Ref<VehicleInfo>(&info);
        // A marker that no expected grid slot uses: if a vehicle still has 7 after spawning, its
        // grid position was never written.
        init.startGridPosition = 7;
        // The lists are chosen by index, so their order matters: Race is 0, the empty Garage is 1
        // and Mode 5 is 2.
        init.initVehiclePrefabList = {{"Race", {Entry(body, "VehicleInfo", "bInitVehicleInfo")}},
                                      {"Garage", {}},
                                      {"Mode 5", {Entry(body, "VehicleInfo", "bInitVehicleInfo"),
                                                  Entry(root, "VehiclePrefabInitAssistant", "InitModeFive")}}};
        VehicleGlobalData::CarParameters car;
        car.Prefab = "TestCar";
        catalogue.carParametersList = {car};
        spawner.vehicleGlobalData = &catalogue;
    }
    // The callbacks capture this fixture, so they must be gone from the shared links before it is.
    ~Spawn() { RaceLinks::Reset(); }

    // Frames until the step reports done; the seconds it took.
    double Run(const std::vector<int>& ids, bool& firstCall) {
        const float start = Engine::Time::time();
        firstCall = spawner.bInstantiateVehicle(ids);
        // Limits the wait to about 3600 frames so that a spawn that never ends can't hang the run.
        // Reaching the limit isn't reported here; the tests notice it from the list size or the
        // time.
        int guard = 0;
        while (!spawner.bInstantiateVehicle(ids) && ++guard < 60 * 60) world.StepFrame();
        return Engine::Time::time() - start;
    }
};

TEST(VehicleSpawning, GridSlotsForOneTwoAndOtherPlayerCounts) {
    struct Case {
        int players, n;
        std::vector<int> slots;
    };
    // With one player, vehicle 0 takes slot 0 and vehicle i takes n - i, so 1 of 6 gets slot 5.
    // With two players, 0 and 1 keep their own number and the others take n + 1 - i, so 2 of 6
    // gets slot 5. With any other count the order is simply reversed: n - 1 - i.
    const Case cases[] = {{1, 6, {0, 5, 4, 3, 2, 1}}, {2, 6, {0, 1, 5, 4, 3, 2}}, {2, 4, {0, 1, 3, 2}}, {3, 6, {5, 4, 3, 2, 1, 0}}};
    for (const Case& c : cases)
        for (int i = 0; i < c.n; ++i) EXPECT_EQ(VehiclesRef::GridSlot(i, c.n, c.players), c.slots[i]) << c.players << " " << i;
}

TEST(VehicleSpawning, SixVehiclesOfOnePlayerAreNamedPlacedSetUpAndListedInSpawnOrder) {
    Spawn s(1, 3);
    bool first = true;
    const double took = s.Run({0, 0, 0, 0, 0, 0}, first);
    EXPECT_FALSE(first);
    // Spawning is spread over time, so six vehicles need at least two seconds.
    EXPECT_GE(took, 2.0);
    ASSERT_EQ(s.spawner.listVehicles.size(), 6u);
    const int expected[] = {0, 5, 4, 3, 2, 1};
    for (int i = 0; i < 6; ++i) {
        VehicleInfo* info = s.spawner.listVehicles[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(info, nullptr);
        // The list holds the record on the body; the name and the grid position belong to its
        // parent, the root.
        Engine::SceneObject& root = info->GetTransform().Parent()->GetSceneObject();
        EXPECT_EQ(root.Name(), "Player_" + std::to_string(i));
        EXPECT_EQ(info->playerNumber, i);
        EXPECT_EQ(s.slots[root.Name()], expected[i]);
        // The slot is kept on the root as well as passed to the callback, so the template's 7 must
        // have been replaced.
        EXPECT_EQ(root.GetComponent<VehiclePrefabInit>()->startGridPosition, expected[i]);
        // The cars must not react to the player as soon as they are spawned.
        EXPECT_FALSE(info->GetComponent<CarPlayerInputs>()->isInputEnabled);
    }
}

TEST(VehicleSpawning, WithoutATrackEveryVehicleTakesTheStartLinePoseTurnedAround) {
    Spawn s(1, 2);
    bool first = true;
    s.Run({0, 0}, first);
    ASSERT_EQ(s.spawner.listVehicles.size(), 2u);
    for (const auto& info : s.spawner.listVehicles) {
        Engine::Transform& root = *info->GetTransform().Parent();
        EXPECT_EQ(root.Position(), Engine::Vector3(5.0f, 0.0f, 7.0f));
        // The start line itself has no rotation, so 180 is the half turn added by the spawner.
        EXPECT_NEAR(root.EulerAngles().y, 180.0f, 1e-3f);
        EXPECT_EQ(root.GetSceneObject().GetComponent<VehiclePrefabInit>()->startGridPosition, 7) << "not set";
    }
    // Shows that the grid callback wasn't called at all without a track.
    EXPECT_TRUE(s.slots.empty());
}

// Game mode 5 selects the list at index 2, whose last step writes this log line with the vehicle's
// name.
TEST(VehicleSpawning, GameModeFiveRunsListTwo) {
    Spawn s(1, 3, 5);
    bool first = true;
    s.Run({0}, first);
    EXPECT_TRUE(s.world.Log().Has(Engine::LogType::Info, "INFO:Player_0 is set up as Mode 5."));
}

TEST(VehicleSpawning, AStepThatNeverFinishesIsGivenUpAndSpawningGoesOn) {
    Spawn s(1, 3);
    Engine::Scene& store = s.world.GetWorld().TemplateScene();
    // The template is changed before anything is spawned, so both vehicles copied from it carry
    // the short time-out and the stuck step.
    Engine::SceneObject* root = store.GetRootSceneObjects().front();
    auto* init = root->GetComponent<VehiclePrefabInit>();
    init->entryTimeOut = 1.0f;
    Engine::SceneObject& body = root->GetTransform().GetChild(0)->GetSceneObject();
    // Put at the front so that bInitVehicleInfo comes after the stuck step and runs only if the
    // list goes on past it.
    init->initVehiclePrefabList[0].methodsList.insert(init->initVehiclePrefabList[0].methodsList.begin(),
                                                      Entry(body, "StuckStep", "Never"));
    bool first = true;
    const double took = s.Run({0, 0}, first);
    EXPECT_EQ(s.spawner.listVehicles.size(), 2u);
    // Each of the two vehicles waits out its one second, which accounts for two of the at least
    // four seconds. The upper bound shows that no step waits much longer than that.
    EXPECT_GE(took, 4.0);
    EXPECT_LT(took, 5.0);
    EXPECT_TRUE(s.world.Log().Has(Engine::LogType::Error, "[VehiclePrefabInit] Player_1: set-up step Never did not finish; skipped"));
    EXPECT_TRUE(s.spawner.listVehicles[1]->b_InitDone) << "the later steps still ran";
}

// A set-up step does its work on the first call but reports it only on the next one, so a caller
// has to poll until it gets true.
TEST(VehicleRecord, FirstCallAnswersFalseAndABodyWithoutSetUpKeepsNumberZero) {
    Engine::Testing::TestWorld world;
    auto& info = world.CreateObject("Body").AddComponent<VehicleInfo>();
    info.playerNumber = 0;
    EXPECT_FALSE(info.bInitVehicleInfo());
    EXPECT_TRUE(info.b_InitDone);
    EXPECT_TRUE(info.bInitVehicleInfo());
    EXPECT_EQ(info.playerNumber, 0);
    EXPECT_EQ(VehicleInfo::Of(info.GetSceneObject()), &info);

    // The root's set-up step too, even over an empty list; the body takes the root's number.
    Engine::SceneObject& root = world.CreateObject("Root");
    auto& init = root.AddComponent<VehiclePrefabInit>();
    init.initVehiclePrefabList.push_back({"Race", {}});
    info.GetTransform().SetParent(&root.GetTransform());
    // The second argument is the vehicle number: the root keeps the 3 and the body picks it up in
    // its own step below.
    EXPECT_FALSE(init.bInitVehicleInfo(0, 3, 0));
    EXPECT_TRUE(init.bInitVehicleInfo(0, 3, 0));
    // The last call on this record answered true and closed that round, so this one starts over:
    // false again, and this time the number comes from the new parent.
    EXPECT_FALSE(info.bInitVehicleInfo());
    EXPECT_EQ(info.playerNumber, 3);
    // The record is found from the root above it as well as from its own object.
    EXPECT_EQ(VehicleInfo::Of(root), &info);
}

TEST(VehicleSetUpSteps, CustomizationStartsFromTheReferenceAndModelLayersSkipLayerTwo) {
    Engine::Testing::TestWorld world;
    Engine::SceneObject& root = world.CreateObject("Car");
    auto& assistant = root.AddComponent<VehiclePrefabInitAssistant>();
    Engine::SceneObject& body = world.CreateObject("Body");
    body.GetTransform().SetParent(&root.GetTransform());
    auto& car = body.AddComponent<CarController>();
    // Automatic set-up is turned off and Init is called by hand, so the car has its values before
    // the customization is applied.
    car.autoInit = false;
    car.Init();
    int applied = 0;
    RaceLinks::Current().applyCustomization = [&](Engine::SceneObject& r) {
        ++applied;
        r.GetComponentInChildren<CarController>()->VehicleCustomizationUpdateMaxSpeed(10.0f);
    };
    EXPECT_TRUE(assistant.InitVehicleCustmization());
    // The second run must end at the same speed as the first. If it started from the already
    // changed value, the bonus of 10 would be applied on top of itself and the result wouldn't be
    // 99.
    EXPECT_TRUE(assistant.InitVehicleCustmization());
    EXPECT_EQ(applied, 2);
    EXPECT_NEAR(car.maxSpeed, 99.0f, 1e-3f);

    Engine::SceneObject& pivot = world.CreateObject("Pivot");
    root.GetTransform().SetParent(&pivot.GetTransform());
    // Pivot id 4 leads to layer 5 on the model's objects.
    RaceLinks::Current().garagePivotId = [](const Engine::SceneObject&) { return 4; };
    Engine::SceneObject& glass = world.CreateObject("Glass");
    glass.GetTransform().SetParent(&body.GetTransform());
    // Layer 2 is left alone, so the glass keeps it although its parent changes to 5.
    glass.SetLayer(2);
    EXPECT_TRUE(assistant.UpdateModelLayer(&root));
    EXPECT_EQ(body.Layer(), 5);
    EXPECT_EQ(glass.Layer(), 2);
    // The callback above captures a local counter by reference, so it has to be removed before the
    // test returns. The checks are all EXPECTs, which don't leave early, so this line is reached
    // even after a failed one.
    RaceLinks::Reset();
}

} // namespace
} // namespace Arcade::Testing
