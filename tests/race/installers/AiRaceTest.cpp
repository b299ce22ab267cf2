// Whole races of physics-driven cars under the race manager, with the race's vehicle bridge in place
// of the recording fakes: the waypoint computer drivers are released by the race start and lap the
// oval, and the player's kit car is handed to the track-layout autopilot at its finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitCarFactory.h"
#include "race/AICompetitors.h"
#include "race/GridPositions.h"
#include "race/installers/RaceAiBridge.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/TriggerIdentifier.h"
#include "race/ai/AIController.h"
#include "race/ai/AIInput.h"
#include "race/ai/AiCarContrtoller.h"
#include "race/ai/AiCarFactory.h"
#include "race/track/TrackLayout.h"
#include "race/track/TrackNode.h"
#include "race/vehicle/TestTracks.h"
#include "tests/race/RaceFixture.h"
#include "tests/race/ai/OvalCircuit.h"
#include "tests/support/PhysicsTestContext.h"

namespace {

using Engine::Vector3;

class AiRaceTest : public ::testing::Test {
protected:
    AiRaceTest() {
        Engine::Preferences::UseFolder(folder.PersistentDataPath());
        // The layers and collision matrix of every race scene: the cars' respawn sensors stay off the line.
        Client::TestTracks::SetUpRaceLayers(world());
        circuit = &OvalCircuit::Build(world());
        // Finish line across the right-hand straight at waypoint 0, out of the cars' ground rays.
        auto& line = ctx.CreateObject("FinishLine");
        line.SetLayer(2); // "Ignore Raycast"
        line.GetTransform().SetPosition({OvalCircuit::kRadius, 1.0f, -OvalCircuit::kHalfStraight});
        auto& box = line.AddComponent<Engine::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({24.0f, 4.0f, 1.0f});
        line.AddComponent<TriggerIdentifier>().triggerType = TriggerType::FinishLine;
        // Grid behind the line, facing north, two columns.
        auto& grid = ctx.CreateObject("Grid").AddComponent<GridPositions>();
        for (int k = 0; k < 4; ++k) {
            auto& slot = ctx.CreateObject("Slot");
            slot.GetTransform().SetParent(&grid.GetTransform());
            slot.GetTransform().SetPosition({k % 2 == 0 ? 37.0f : 43.0f, 0.9f, -60.0f - 9.0f * static_cast<float>(k)});
        }
    }
    ~AiRaceTest() override {
        Engine::Preferences::Reset();
        RaceManager::OnRaceFinish.Clear();
        RaceManager::OnPlayerFinish.Clear();
        RaceManager::OnRaceStateChanged.Clear();
        RaceManager::OnRaceOrderChanged.Clear();
        RaceManager::OnRaceStart.Clear();
        RaceManager::PlayerSpawned.Clear();
    }

    Engine::World& world() { return ctx.GetWorld(); }

    // An inactive opponent template; its top speed sets how fast it laps.
    RaceCompetitor& AiTemplate(const std::string& name, float topSpeedFactor, std::uint32_t seed) {
        Dorvex::AiCarSpec spec;
        spec.topSpeedFactor = topSpeedFactor;
        spec.statsSeed = seed;
        auto& driver = Dorvex::AiCarFactory::Create(world(), name, circuit, {0.0f, 0.9f, 0.0f},
                                                    Engine::Quaternion::identity, spec);
        driver.GetSceneObject().SetActive(false);
        return driver.GetSceneObject().AddComponent<RaceCompetitor>();
    }

    RaceManager& MakeManager(int laps, std::vector<RaceCompetitor*> opponents, RaceCompetitor* player) {
        auto& go = ctx.CreateObject("RaceManager");
        go.SetActive(false);
        auto& m = go.AddComponent<RaceManager>();
        m.raceType = RaceType::Circuit;
        m.lapCount = laps;
        m.opponentCount = static_cast<int>(opponents.size());
        m.autoStartCountdownSequence = false;
        m.vehicles = &bridge;
        m.playerVehicle = player;
        for (RaceCompetitor* c : opponents) m.aiVehicleList.emplace_back(c);
        identities.aiCompetitors = {{"Anna", {}, {}}, {"Boris", {}, {}}, {"Carl", {}, {}}};
        m.aiCompetitors = &identities;
        m.playerInformation.name = "Me";
        auto& timeline = ctx.CreateObject("Countdown").AddComponent<RaceTest::CountdownTimeline>();
        m.countdownSequence = &timeline;
        go.SetActive(true);
        return m;
    }

    // What the scene installer and the pre-race window do, then the countdown.
    void StartRaceFlow(RaceManager& m) {
        ctx.SimulateSingleStep();
        m.InitRace();
        m.SetupGridPositions();
        m.SpawnOfflineCompetitors();
        ctx.SimulateSingleStep();
        m.DisableKinematic();
        m.StartCountdownSequence();
    }

    Engine::Testing::TempFolder folder;
    Engine::Testing::PhysicsTestContext ctx;
    Dorvex::WaypointCircuit* circuit = nullptr;
    RaceAiBridge bridge;
    AICompetitors identities;
};

TEST_F(AiRaceTest, ThreeWaypointDriversFinishThreeLapsInRaceOrder) {
    // Template k laps slower than template k - 1; each starts one row behind the previous one.
    RaceCompetitor& fast = AiTemplate("Fast", 0.30f, 1);
    RaceCompetitor& middle = AiTemplate("Middle", 0.27f, 2);
    RaceCompetitor& slow = AiTemplate("Slow", 0.24f, 3);
    RaceManager& m = MakeManager(3, {&fast, &middle, &slow}, nullptr);
    int raceFinishedEvents = 0;
    RaceManager::OnRaceFinish.Subscribe([&] { ++raceFinishedEvents; });
    StartRaceFlow(m);
    ASSERT_EQ(3u, m.raceCompetitors.size());

    // Held on the grid until the countdown's StartRace releases them.
    ctx.Simulate(2.0f);
    for (RaceCompetitor* c : m.raceCompetitors) {
        EXPECT_TRUE(c->GetComponent<Dorvex::AiCarContrtoller>()->StopVehicle);
        EXPECT_LT(c->Body()->Velocity().Magnitude(), 0.5f);
    }

    std::vector<std::string> finishOrder;
    for (int step = 0; step < 200 * 50 && !m.raceFinished; ++step) {
        ctx.SimulateSingleStep();
        for (RaceCompetitor* c : m.raceCompetitors)
            if (c->finished && std::find(finishOrder.begin(), finishOrder.end(), c->GetSceneObject().Name()) ==
                                   finishOrder.end())
                finishOrder.push_back(c->GetSceneObject().Name());
    }
    ASSERT_TRUE(m.raceFinished);
    EXPECT_EQ(1, raceFinishedEvents);
    EXPECT_TRUE(m.raceStarted);
    const std::vector<std::string> expected{"Fast(Clone)", "Middle(Clone)", "Slow(Clone)"};
    EXPECT_EQ(expected, finishOrder);

    // The race order is the finish order, with places from 1, and later finishers took longer.
    ASSERT_EQ(3u, m.raceCompetitors.size());
    float previousTime = 0.0f;
    for (std::size_t k = 0; k < 3; ++k) {
        RaceCompetitor* c = m.raceCompetitors[k];
        SCOPED_TRACE(c->GetSceneObject().Name());
        EXPECT_EQ(expected[k], c->GetSceneObject().Name());
        EXPECT_EQ(static_cast<int>(k + 1), c->position);
        EXPECT_TRUE(c->finished);
        EXPECT_FALSE(c->disqualified);
        EXPECT_EQ(4, c->lap); // three laps completed
        EXPECT_GT(c->totalDistance, 3.0f * 0.9f * circuit->Length());
        EXPECT_GT(c->bestLapTime, 0.0f);
        EXPECT_GT(c->totalRaceTime, previousTime);
        previousTime = c->totalRaceTime;
        EXPECT_FLOAT_EQ(100.0f, c->raceProgress);
    }
    EXPECT_FALSE(ctx.Log().Contains("Короткий круг"));
}

// A track layout over the oval's waypoints: 16 m of road each side, 60 km/h everywhere.
TrackLayout& BuildLayout(Engine::World& world, const Dorvex::WaypointCircuit& circuit) {
    auto& go = world.CreateSceneObject("TrackLayout");
    go.SetActive(false);
    auto& layout = go.AddComponent<TrackLayout>();
    for (const auto& wp : circuit.waypointList.items) {
        auto& node = world.CreateSceneObject("Node");
        node.GetTransform().SetParent(&go.GetTransform());
        node.GetTransform().SetPosition(wp->Position());
        auto& n = node.AddComponent<TrackNode>();
        n.leftWidth = n.rightWidth = 8.0f;
        n.targetSpeed = 60.0f;
        layout.nodes.emplace_back(&node.GetTransform());
    }
    layout.FixNodeRotation();
    go.SetActive(true);
    return layout;
}

TEST_F(AiRaceTest, PlayersKitCarIsDrivenByTheAutopilotAfterItsFinish) {
    BuildLayout(world(), *circuit);
    auto& car = Platform::VehicleKit::KitCarFactory::Create(world(), "PlayerCar", {0.0f, 0.9f, 0.0f});
    car.GetSceneObject().SetTag("Player");
    car.GetSceneObject().SetActive(false);
    RaceCompetitor& playerTemplate = car.GetSceneObject().AddComponent<RaceCompetitor>();
    RaceManager& m = MakeManager(1, {}, &playerTemplate);
    StartRaceFlow(m);
    ctx.Simulate(4.0f); // countdown: StartRace at 3 s starts the kit car's engine
    RaceCompetitor* me = m.playerCompetitor.Get();
    ASSERT_NE(nullptr, me);
    auto* kit = me->GetComponent<Platform::VehicleKit::CarController>();
    ASSERT_TRUE(kit->EngineRunning());
    ASSERT_EQ(nullptr, me->GetComponent<Client::AIController>());

    m.Finish(*me); // as at the last finish-line crossing
    ASSERT_TRUE(me->finished);
    auto* autopilot = me->GetComponent<Client::AIController>();
    ASSERT_NE(nullptr, autopilot);
    ASSERT_NE(nullptr, me->GetComponent<Client::AIInput>());
    EXPECT_EQ(Platform::VehicleKit::ControlMode::AI, kit->controlMode);
    ASSERT_TRUE(kit->EngineRunning()); // no post-race window listens here, so the engine keeps running

    const Vector3 start = me->GetTransform().Position();
    ctx.Simulate(20.0f);
    const Vector3 end = me->GetTransform().Position();
    // North along the straight, on the road, at about the post-race speed (60 km/h × 0.25).
    EXPECT_GT(end.z - start.z, 40.0f) << "speed " << kit->SpeedKmh() << " km/h";
    EXPECT_LT(OvalCircuit::DistanceFromCentreLine(end), 8.0f);
    EXPECT_LE(autopilot->targetSpeed, 15.0f);
    EXPECT_GT(autopilot->targetSpeed, 12.0f); // a little caution while the body turns
    EXPECT_NEAR(15.0f, kit->SpeedKmh(), 6.0f);
    EXPECT_GT(kit->throttleInput + kit->brakeInput, 0.0f); // the requests reach the kit car

    // A rolling start's reverse step gives the car back to the player with the pedals released.
    m.DisableAIForPlayerVehicle();
    EXPECT_FALSE(autopilot->Enabled());
    EXPECT_EQ(Platform::VehicleKit::ControlMode::Player, kit->controlMode);
    EXPECT_EQ(0.0f, kit->throttleInput);
}

} // namespace
