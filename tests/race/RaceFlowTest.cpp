// Scripted races from grid to results on a small circuit.
#include "tests/race/RaceFixture.h"

#include <algorithm>

#include "race/Helper.h"

namespace RaceTest {
namespace {

class RaceFlowTest : public RaceFixture {};

TEST_F(RaceFlowTest, CircuitRaceFromGridToResults) {
    // Player at 30 m/s, computer cars at 25, 20 and 15 m/s: the finish order is by speed.
    auto& m = MakeManager(RaceType::Circuit, 3, 2, {25.0f, 20.0f, 15.0f});
    m.finishingSequence = finishingTimeline; // the others race on while it plays
    int raceFinishEvents = 0, orderChanges = 0;
    RaceManager::OnRaceFinish.Subscribe([&] { ++raceFinishEvents; });
    RaceManager::OnPlayerFinish.Subscribe([] {});
    RaceManager::OnRaceOrderChanged.Subscribe([&] { ++orderChanges; });
    StartRaceFlow();

    ASSERT_EQ(4u, m.raceCompetitors.size());
    EXPECT_EQ(RacePositioningMode::RaceProgress, m.racePositioningMode);
    EXPECT_EQ("Me", m.raceCompetitors[0]->competitorInformation.name); // spawn order, player first
    for (RaceCompetitor* c : m.raceCompetitors) EXPECT_EQ(1, c->lap);
    EXPECT_EQ(RaceState::Race, m.raceState);
    EXPECT_FALSE(m.raceStarted);

    RunUntil([&] { return m.raceStarted; }, 5.0);
    EXPECT_TRUE(m.raceStarted);
    EXPECT_EQ(1, countdown->plays);
    EXPECT_EQ("start engine Me", vehicles.calls.front());

    // Through the first crossing the counting starts; after one lap the progress is one half.
    RaceCompetitor* me = m.GetPlayerCompetitor();
    ASSERT_NE(nullptr, me);
    RunUntil([&] { return me->lap == 2; }, 60.0);
    EXPECT_NEAR(50.0f, me->raceProgress, 1.0f);
    EXPECT_NEAR(length / 30.0f, me->lastLapTime, 0.1f);
    EXPECT_EQ(1, me->position);

    RunUntil([&] { return m.raceFinished; }, 200.0);
    ASSERT_TRUE(m.raceFinished);
    world.StepFrame();
    EXPECT_EQ(1, raceFinishEvents);
    EXPECT_EQ(3, me->lap) << me->lastLapTime << " " << me->lapTime;
    std::vector<std::string> order;
    for (RaceCompetitor* c : m.raceCompetitors) {
        order.push_back(c->competitorInformation.name);
        EXPECT_TRUE(c->finished);
        EXPECT_FLOAT_EQ(100.0f, c->raceProgress);
        EXPECT_EQ(c, m.GetCompetitorInPosition(c->position));
    }
    EXPECT_EQ("Me", order[0]);
    EXPECT_GT(orderChanges, 0);
    EXPECT_EQ(std::vector<std::string>{"FirstPostRaceWindowView"}, windows.opened);
    EXPECT_EQ(1, finishingTimeline->plays);
    EXPECT_EQ("stop engine Me", vehicles.calls.back());
    RunUntil([&] { return m.raceState == RaceState::PostRace; }, 70.0);
    EXPECT_EQ(RaceState::PostRace, m.raceState);
    EXPECT_TRUE(world.Log().Has("[RaceManager] 🏁 LapCompleted: Me - Круг 2/2, IsPlayer: True"));
    EXPECT_TRUE(std::find(panel.messages.begin(), panel.messages.end(), "final lap") != panel.messages.end());

    // The best lap went into the preferences under the scene's name.
    const std::string key = "BestTime-" + world.GetWorld().ActiveScene().Name();
    ASSERT_TRUE(Engine::Preferences::HasKey(key));
    EXPECT_FLOAT_EQ(me->bestLapTime, Engine::Preferences::GetFloat(key));
    EXPECT_EQ(Helper::FormatLapTime(me->bestLapTime).size(), 9u); // "mm:ss.fff"
    EXPECT_EQ("--:--.---", Helper::FormatLapTime(m.raceCompetitors[3]->bestLapTime * 0.0f));
}

TEST_F(RaceFlowTest, CarsStillRacingWhenThePostRaceStateComesDriveOnToTheirOwnFinish) {
    // The finishing sequence turns to the post-race state two seconds after the player is through.
    auto& m = MakeManager(RaceType::Circuit, 2, 2, {25.0f, 20.0f});
    finishingTimeline->at = 2.0;
    m.finishingSequence = finishingTimeline;
    StartRaceFlow();
    RunUntil([&] { return m.raceStarted; }, 5.0);
    RaceCompetitor* me = m.GetPlayerCompetitor();
    ASSERT_NE(nullptr, me);
    RunUntil([&] { return m.raceState == RaceState::PostRace; }, 200.0);
    ASSERT_EQ(RaceState::PostRace, m.raceState);
    ASSERT_TRUE(me->finished);

    auto allThrough = [&] {
        return std::all_of(m.raceCompetitors.begin(), m.raceCompetitors.end(),
                           [](const RaceCompetitor* c) { return c->finished; });
    };
    RunUntil(allThrough, 200.0);
    ASSERT_TRUE(allThrough());
    float previous = 0.0f;
    for (int place = 1; place <= 3; ++place) {
        RaceCompetitor* c = m.GetCompetitorInPosition(place);
        ASSERT_NE(nullptr, c);
        SCOPED_TRACE(c->competitorInformation.name);
        EXPECT_TRUE(c->finished);
        EXPECT_FLOAT_EQ(100.0f, c->raceProgress);
        EXPECT_GT(c->totalRaceTime, previous) << "times keep counting after the post-race state";
        previous = c->totalRaceTime;
    }
    // The slowest car starts from the third slot, 26 m behind the line, and counts every second.
    EXPECT_NEAR((2.0f * length + 26.0f) / 20.0f, m.GetCompetitorInPosition(3)->totalRaceTime, 0.1f);
}

TEST_F(RaceFlowTest, RaceTypeRules) {
    struct Case {
        RaceType type; int opponents; int laps; RaceLapMode lapMode; RacePositioningMode mode; int wantOpponents; int wantLaps;
    };
    const Case cases[] = {
        {RaceType::Circuit, 3, 2, RaceLapMode::Lap, RacePositioningMode::RaceProgress, 3, 2},
        {RaceType::PointToPoint, 3, 4, RaceLapMode::Lap, RacePositioningMode::RaceProgress, 3, 1},
        {RaceType::Endurance, 3, 2, RaceLapMode::Time, RacePositioningMode::TotalDistance, 3, 2},
        {RaceType::LapKnockout, 3, 1, RaceLapMode::Lap, RacePositioningMode::RaceProgress, 3, 3},
        {RaceType::LapKnockout, 0, 5, RaceLapMode::Lap, RacePositioningMode::RaceProgress, 1, 1},
        {RaceType::Elimination, 0, 2, RaceLapMode::Lap, RacePositioningMode::RaceProgress, 1, 2},
        {RaceType::SpeedTrap, 2, 0, RaceLapMode::Lap, RacePositioningMode::TotalSpeed, 2, 1},
        {RaceType::TimeTrial, 3, 1, RaceLapMode::Infinte, RacePositioningMode::RaceProgress, 0, 1},
        {RaceType::Free, 3, 1, RaceLapMode::Infinte, RacePositioningMode::RaceProgress, 0, 1},
        {RaceType::TimeAttack, 3, 1, RaceLapMode::Lap, RacePositioningMode::RaceProgress, 0, 1},
        {RaceType::Drift, 3, 1, RaceLapMode::Lap, RacePositioningMode::RaceProgress, 0, 1},
        {RaceType::Duel, 5, 1, RaceLapMode::Lap, RacePositioningMode::RaceProgress, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto& m = MakeManager(c.type, c.opponents, c.laps, {});
        m.InitRace();
        EXPECT_EQ(c.lapMode, m.raceLapMode);
        EXPECT_EQ(c.mode, m.racePositioningMode);
        EXPECT_EQ(c.wantOpponents, m.opponentCount);
        EXPECT_EQ(c.wantLaps, m.lapCount);
        Engine::Object::DestroyImmediate(&m.GetSceneObject());
        EXPECT_EQ(nullptr, RaceManager::instance);
    }
}

TEST_F(RaceFlowTest, GridTrimmedAndTemplatesUsedInTurn) {
    auto& m = MakeManager(RaceType::Circuit, 5, 1, {25.0f, 20.0f, 15.0f});
    world.StepFrame();
    // Eight slots: five opponents and the player fit; the rest is dropped.
    EXPECT_EQ(6u, m.gridPositions.size());
    m.SpawnOfflineCompetitors();
    ASSERT_EQ(6u, m.raceCompetitors.size());
    std::vector<std::string> templates;
    for (std::size_t k = 1; k < m.raceCompetitors.size(); ++k) templates.push_back(m.raceCompetitors[k]->GetSceneObject().Name());
    EXPECT_EQ((std::vector<std::string>{"AiCar0(Clone)", "AiCar1(Clone)", "AiCar2(Clone)", "AiCar0(Clone)", "AiCar1(Clone)"}),
              templates);
    std::set<std::string> names;
    for (RaceCompetitor* c : m.raceCompetitors) names.insert(c->competitorInformation.name);
    EXPECT_EQ(6u, names.size()); // no identity repeats
    for (RaceCompetitor* c : m.raceCompetitors)
        EXPECT_EQ(Engine::RigidbodyConstraints::FreezeAll, c->Body()->Constraints());
}

TEST_F(RaceFlowTest, FewSlotsAndSelectedStartingPosition) {
    auto& m = MakeManager(RaceType::Circuit, 5, 1, {25.0f});
    m.playerStartingPosition = StartingPosition::Selected;
    m.startingPosition = 99;
    world.StepFrame();
    m.SpawnOfflineCompetitors();
    // The player took the last of the six kept slots.
    RaceCompetitor* me = m.GetPlayerCompetitor();
    ASSERT_NE(nullptr, me);
    Vector3 expected = circuit->GetRoutePosition(length - 10.0f - 8.0f * 5.0f);
    EXPECT_NEAR(expected.x, me->GetTransform().Position().x, 1e-3f);
    EXPECT_EQ(6, m.startingPosition);
}

TEST_F(RaceFlowTest, NoComputerCarTemplates) {
    auto& m = MakeManager(RaceType::Circuit, 3, 1, {});
    world.StepFrame();
    EXPECT_EQ(0, m.opponentCount);
    m.SpawnOfflineCompetitors();
    ASSERT_EQ(1u, m.raceCompetitors.size());
    EXPECT_EQ(Engine::RigidbodyConstraints::None, m.raceCompetitors[0]->Body()->Constraints()); // not held
}

TEST_F(RaceFlowTest, RollingStartHandsTheCarOverAndBack) {
    BuildGrid(4, RaceStartMode::RollingStart);
    auto& m = MakeManager(RaceType::Circuit, 1, 1, {20.0f});
    m.raceStartMode = RaceStartMode::RollingStart;
    auto& trigger = AddMarker(TriggerType::RollingStartCountdown, 60.0f);
    StartRaceFlow(); // the first StartCountdownSequence starts the rolling routine
    EXPECT_TRUE(world.Log().Has("Rolling"));
    EXPECT_EQ(0, countdown->plays);
    world.StepSeconds(1.1);
    EXPECT_TRUE(world.Log().Has("Enable cars"));
    EXPECT_TRUE(m.enableVehicleInput);
    // The autopilot drives the player's car to the trigger, which plays the countdown once.
    RunUntil([&] { return countdown->plays > 0; }, 30.0);
    EXPECT_EQ(1, countdown->plays);
    EXPECT_FALSE(trigger.GetSceneObject().ActiveSelf());
    RunUntil([&] { return m.raceStarted; }, 5.0);
    EXPECT_FALSE(m.rollingStartInitialized);
    EXPECT_EQ("autopilot off", vehicles.calls.back());
    EXPECT_TRUE(m.countdownStarted);
}

TEST_F(RaceFlowTest, MissingCountdownTimeline) {
    auto& m = MakeManager(RaceType::Circuit, 0, 1, {});
    m.countdownSequence = nullptr;
    StartRaceFlow();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning,
                                "The countdown sequence could not start because it has not been assigned!"));
    EXPECT_EQ(RaceState::Race, m.raceState);
    EXPECT_FALSE(m.raceStarted);
}

TEST_F(RaceFlowTest, StateChangesAndNamedStates) {
    auto& m = MakeManager(RaceType::Circuit, 0, 1, {});
    std::vector<RaceState> seen;
    RaceManager::OnRaceStateChanged.Subscribe([&](RaceState s) { seen.push_back(s); });
    m.ChangeRaceState(RaceState::PreRace);
    Engine::MethodRegistry::Invoke(m, "ChangeRaceState", "Pause");
    m.ChangeRaceState(std::string_view("Paused"));
    EXPECT_EQ((std::vector<RaceState>{RaceState::PreRace, RaceState::Pause}), seen);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "Paused does not exist! Please check for any typos."));
    EXPECT_EQ(RaceState::Pause, m.raceState);
}

TEST_F(RaceFlowTest, StartPositionForActor) {
    auto& m = MakeManager(RaceType::Circuit, 3, 1, {});
    Vector3 position, rotation;
    ASSERT_TRUE(m.GetStartPositionForActor(-3, position, rotation));
    EXPECT_TRUE(world.Log().Has("[RaceManager] Using grid index: 0/8"));
    ASSERT_TRUE(m.GetStartPositionForActor(99, position, rotation));
    EXPECT_TRUE(world.Log().Has("[RaceManager] Using grid index: 7/8"));
    EXPECT_GE(rotation.y, 0.0f);
    EXPECT_LT(rotation.y, 360.0f);
}

TEST_F(RaceFlowTest, NoGridIsASafeNoOp) {
    for (GridPositions* g : Engine::Object::FindAllInScene<GridPositions>()) Engine::Object::DestroyImmediate(&g->GetSceneObject());
    auto& m = MakeManager(RaceType::Circuit, 3, 1, {20.0f});
    world.StepFrame();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[RaceManager] No starting grid for the start mode; the race cannot be set up."));
    m.SpawnOfflineCompetitors();
    EXPECT_TRUE(m.raceCompetitors.empty());
    Vector3 position{1, 1, 1}, rotation;
    EXPECT_FALSE(m.GetStartPositionForActor(2, position, rotation));
    EXPECT_FLOAT_EQ(0.0f, position.x);
    EXPECT_EQ(nullptr, m.GetCompetitorInLastPosition());
    EXPECT_EQ(nullptr, m.GetCompetitorInPosition(1));
}

} // namespace
} // namespace RaceTest
