// Whole scripted races of the race types with their own finish rules (duel, drift, time attack), and
// every race type from the grid to its end.
#include "tests/race/RaceFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "race/Helper.h"
#include "race/ContactEventRelay.h"
#include "race/scoring/DriftPointManager.h"
#include "race/scoring/IDriftPanel.h"
#include "race/windows/RaceTypeName.h"

namespace RaceTest {
namespace {

using Engine::LogType;

// Turns the player's car off its direction of travel while the script says so (after the scripted
// driver has moved it along the route), so the physics step sees a car sliding sideways.
class SlideScript : public Engine::Component {
public:
    SlideScript() = default;
    SlideScript(const SlideScript&) = default;

    struct Slide {
        double from, to; // seconds of racing
        float angle;     // degrees off the direction of travel
    };
    std::vector<Slide> slides;
    double raced = 0.0;

    void LateUpdate() override {
        RaceCompetitor* me = GetComponent<RaceCompetitor>();
        RaceManager* race = RaceManager::instance;
        if (!me || !race || !me->raceStarted || race->raceState != RaceState::Race) return;
        raced += Engine::Time::deltaTime();
        const Vector3 travel = GetTransform().Forward();
        float angle = 0.0f;
        for (const Slide& s : slides)
            if (raced >= s.from && raced < s.to) angle = s.angle;
        if (angle == 0.0f) return;
        GetTransform().SetRotation(GetTransform().Rotation() * Engine::Quaternion::Euler(0.0f, angle, 0.0f));
        if (auto* body = GetComponent<Engine::Rigidbody>()) {
            body->SetVelocity(travel * me->GetComponent<ScriptedDriver>()->speed);
            body->SetAngularVelocity(Vector3::zero);
        }
    }
};

struct RecordingDriftPanel : IDriftPanel {
    float total = -1.0f;
    int multiplier = -1;
    std::vector<DriftStar> stars;
    void UpdateTotalPointText(float v) override { total = v; }
    void UpdateCurrentPointsText(float) override {}
    void UpdateMultipierText(int v) override { multiplier = std::max(multiplier, v); }
    void FillTargetStar(DriftStar s) override {
        if (std::find(stars.begin(), stars.end(), s) == stars.end()) stars.push_back(s);
    }
};

class RaceTypeScriptedTest : public RaceFixture {
protected:
    ~RaceTypeScriptedTest() override { ContactEventRelay::OnContactBeginEvent.Clear(); }

    // Someone listens to the player's finish, as the race HUD does, so the post-race window opens.
    void ListenToTheEnd() {
        RaceManager::OnPlayerFinish.Subscribe([this] { ++playerFinishEvents; });
        RaceManager::OnRaceFinish.Subscribe([this] { ++raceFinishEvents; });
    }

    // Places match the race order in every frame; returns false (and fails) at the first mismatch. (The
    // order itself follows the progress a frame late: the ranking runs before the cars move.)
    bool PlacesConsistent() {
        const RaceManager& m = *manager;
        for (std::size_t k = 0; k < m.raceCompetitors.size(); ++k) {
            const RaceCompetitor& c = *m.raceCompetitors[k];
            if (c.position != static_cast<int>(k + 1)) {
                ADD_FAILURE() << c.competitorInformation.name << " at index " << k << " has place " << c.position;
                return false;
            }
        }
        return true;
    }

    // Frames until the race is finished for everyone (or `seconds` pass), checking the places every frame
    // and noting the order in which the cars finish.
    void RaceToTheEnd(double seconds) {
        RunUntil(
            [&] {
                for (RaceCompetitor* c : manager->raceCompetitors)
                    if (c->finished && std::find(finishOrder.begin(), finishOrder.end(), c->competitorInformation.name) ==
                                           finishOrder.end())
                        finishOrder.push_back(c->competitorInformation.name);
                return !PlacesConsistent() || manager->raceFinished;
            },
            seconds);
    }

    bool PanelSaid(const std::string& text) const {
        return std::find(panel.messages.begin(), panel.messages.end(), text) != panel.messages.end();
    }
    int PanelCount(const std::string& text) const {
        return static_cast<int>(std::count(panel.messages.begin(), panel.messages.end(), text));
    }

    // Seconds a car needs from grid slot 0 (10 m behind the line) through `laps` laps at `speed`.
    float RaceSeconds(int laps, float speed) const { return (10.0f + static_cast<float>(laps) * length) / speed; }

    // The ranking key of the race's positioning mode.
    float Key(const RaceCompetitor& c) const {
        switch (manager->racePositioningMode) {
        case RacePositioningMode::TotalDistance: return c.totalDistance;
        case RacePositioningMode::TotalSpeed: return c.totalSpeed;
        default: return c.raceProgress;
        }
    }

    int playerFinishEvents = 0, raceFinishEvents = 0;
    std::vector<std::string> finishOrder;
};

// --- duel ---------------------------------------------------------------------------------------

struct DuelCase {
    const char* name;
    float playerSpeed, aiSpeed;
    int playerPlace;
    const char* lapTimeText; // minutes and the tens of seconds of the race time
};

class DuelRaceTest : public RaceTypeScriptedTest, public ::testing::WithParamInterface<DuelCase> {};

TEST_P(DuelRaceTest, TwoCarsRaceAndTheFirstOverTheLineWins) {
    const DuelCase& c = GetParam();
    // A duel always has one computer driver, however many the scene asks for.
    auto& m = MakeManager(RaceType::Duel, 5, 2, {c.aiSpeed, 10.0f, 10.0f}, c.playerSpeed);
    m.finishingSequence = finishingTimeline; // the rival races on while it plays
    ListenToTheEnd();
    StartRaceFlow();
    ASSERT_EQ(2u, m.raceCompetitors.size());
    EXPECT_EQ(1, m.opponentCount);
    EXPECT_EQ(RaceState::Race, m.raceState);
    EXPECT_FALSE(m.raceStarted);

    // The countdown holds the cars for its 3 s.
    RunUntil([&] { return m.raceStarted; }, 2.9);
    EXPECT_FALSE(m.raceStarted);
    for (RaceCompetitor* c : m.raceCompetitors) EXPECT_EQ(0.0f, c->totalDistance);
    RunUntil([&] { return m.raceStarted; }, 1.0);
    ASSERT_TRUE(m.raceStarted);
    EXPECT_EQ(1, countdown->plays);

    RaceCompetitor* me = m.GetPlayerCompetitor();
    ASSERT_NE(nullptr, me);
    const std::string rival = m.raceCompetitors[0] == me ? m.raceCompetitors[1]->competitorInformation.name
                                                         : m.raceCompetitors[0]->competitorInformation.name;
    RaceToTheEnd(200.0);
    ASSERT_TRUE(m.raceFinished);
    const std::vector<std::string> expectedOrder =
        c.playerPlace == 1 ? std::vector<std::string>{"Me", rival} : std::vector<std::string>{rival, "Me"};
    EXPECT_EQ(expectedOrder, finishOrder);
    EXPECT_EQ(c.playerPlace, me->position);
    EXPECT_EQ(expectedOrder[0], m.GetCompetitorInPosition(1)->competitorInformation.name);
    EXPECT_EQ(3, me->lap);
    EXPECT_FLOAT_EQ(100.0f, me->raceProgress);
    EXPECT_NEAR(RaceSeconds(2, c.playerSpeed), me->totalRaceTime, 0.1f);
    EXPECT_EQ(c.lapTimeText, Helper::FormatLapTime(me->totalRaceTime).substr(0, 4));

    // The player finished, winner or not: the first post-race page, never the lose page.
    EXPECT_FALSE(m.isPlayerLose);
    EXPECT_EQ(std::vector<std::string>{"FirstPostRaceWindowView"}, windows.opened);
    EXPECT_EQ(1, playerFinishEvents);
    EXPECT_EQ(1, raceFinishEvents);
    EXPECT_EQ(1, PanelCount("final lap"));
    EXPECT_TRUE(PanelSaid("finish Me"));
    EXPECT_TRUE(world.Log().Has("[RaceManager] 🏁 LapCompleted: Me - Круг 3/2, IsPlayer: True"));
    EXPECT_TRUE(world.Log().Has("[RaceManager] 🏁 LapCompleted: " + rival + " - Круг 3/2, IsPlayer: False"));
}

INSTANTIATE_TEST_SUITE_P(Duel, DuelRaceTest,
                         ::testing::Values(DuelCase{"PlayerFaster", 30.0f, 25.0f, 1, "00:4"}, // 42 s
                                           DuelCase{"PlayerSlower", 20.0f, 28.0f, 2, "01:0"}), // 63 s
                         [](const auto& info) { return std::string(info.param.name); });

// --- drift --------------------------------------------------------------------------------------

struct DriftCase {
    const char* name;
    RaceLapMode lapMode;
    int laps;
    double pendingFrom; // the last drift starts here and is still going at the finish
    float pendingPoints;
};

class DriftRaceTest : public RaceTypeScriptedTest, public ::testing::WithParamInterface<DriftCase> {
protected:
    void SetUp() override {
        auto& go = world.CreateObject("DriftPointManager");
        go.SetActive(false);
        drift = &go.AddComponent<DriftPointManager>();
        drift->driftPanel = &driftHud;
        go.SetActive(true);
    }
    RecordingDriftPanel driftHud;
    DriftPointManager* drift = nullptr;
};

TEST_P(DriftRaceTest, DriftsAreBankedOrLostWhileTheCarDrivesAndTheScoreRanksThePlayer) {
    const DriftCase& c = GetParam();
    auto& m = MakeManager(RaceType::Drift, 3, c.laps, {25.0f}, 20.0f); // 72 km/h
    m.raceLapMode = c.lapMode;
    m.driftTimeStart = 40.0f;
    m.driftTargets = {12000.0f, 8000.0f, 4000.0f};
    m.playerVehicle->GetSceneObject().AddComponent<SlideScript>().slides = {
        {2.0, 6.0, 30.0f},   // 4 s: 2000 points, banked 3 s later
        {10.0, 16.0, -35.0f}, // 6 s: multiplier 2 after 5 s, 3000 points x 2
        {20.0, 21.8, 30.0f},  // hit hard in the middle: lost
        {c.pendingFrom, 1e9, 30.0f},
    };
    ListenToTheEnd();
    StartRaceFlow();
    EXPECT_EQ(RacePositioningMode::RaceProgress, m.racePositioningMode);
    ASSERT_EQ(1u, m.raceCompetitors.size()); // a drift has no computer drivers
    if (c.lapMode == RaceLapMode::Time) {
        EXPECT_FLOAT_EQ(40.0f, m.sessionTimer);
    }
    EXPECT_EQ(nullptr, drift->competitor.Get()); // found at the start, not before

    RunUntil([&] { return m.raceStarted; }, 5.0);
    RaceCompetitor* me = m.GetPlayerCompetitor();
    ASSERT_NE(nullptr, me);
    ASSERT_EQ(me, drift->competitor.Get());
    const SlideScript& slides = *me->GetComponent<SlideScript>(); // the car's copy of the script

    // The first drift is banked after 3 s of driving straight.
    RunUntil([&] { return slides.raced >= 8.9; }, 20.0);
    EXPECT_EQ(0.0f, drift->totalPoints);
    EXPECT_GT(drift->currentPoints, 1900.0f);
    RunUntil([&] { return slides.raced >= 9.2; }, 1.0);
    const float first = drift->totalPoints;
    EXPECT_NEAR(2000.0f, first, 20.0f);
    EXPECT_EQ(first, me->totalPoints);
    EXPECT_EQ(1, PanelCount("Drift Completed!"));

    RunUntil([&] { return slides.raced >= 19.5; }, 20.0);
    EXPECT_NEAR(first + 6000.0f, drift->totalPoints, 40.0f);
    EXPECT_EQ(2, driftHud.multiplier);
    EXPECT_NEAR(6.0f, drift->longestDrift, 0.05f);
    EXPECT_EQ((std::vector<DriftStar>{DriftStar::Bronze, DriftStar::Silver}), driftHud.stars);
    const float beforeHit = drift->totalPoints;

    // A hard hit a second into the third drift loses it; the banked total stays.
    RunUntil([&] { return slides.raced >= 21.0; }, 5.0);
    ASSERT_GT(drift->currentPoints, 0.0f);
    Engine::Collision hit;
    hit.relativeVelocity = {0.0f, 0.0f, 8.0f};
    ContactEventRelay::OnContactBeginEvent.Invoke(hit);
    EXPECT_EQ(0.0f, drift->currentPoints);
    EXPECT_EQ(1, PanelCount("Drift Failed!"));
    // The slide ends within the second after the hit, in which nothing counts: nothing more is banked.
    RunUntil([&] { return slides.raced >= 26.0; }, 10.0);
    EXPECT_EQ(beforeHit, drift->totalPoints);
    EXPECT_EQ(2, PanelCount("Drift Completed!"));
    const float afterHit = drift->totalPoints;

    // The drift still going at the finish is banked by the player's finish.
    RaceToTheEnd(120.0);
    ASSERT_TRUE(m.raceFinished);
    EXPECT_TRUE(me->finished);
    EXPECT_EQ(1, playerFinishEvents);
    EXPECT_EQ(1, raceFinishEvents);
    EXPECT_EQ(0.0f, drift->currentPoints);
    EXPECT_NEAR(afterHit + c.pendingPoints, drift->totalPoints, 40.0f);
    EXPECT_EQ(drift->totalPoints, me->totalPoints);
    EXPECT_EQ(std::vector<std::string>{"FirstPostRaceWindowView"}, windows.opened);

    // The score against the targets is the result: 8000 and more is silver.
    EXPECT_TRUE(m.UsingTargetScores());
    EXPECT_EQ(2, m.GetPositionFromTargetScore());
    EXPECT_EQ(1, me->position);

    // After the finish nothing more is counted.
    const float final = drift->totalPoints;
    world.StepSeconds(5.0);
    EXPECT_EQ(final, drift->totalPoints);
}

INSTANTIATE_TEST_SUITE_P(
    Drift, DriftRaceTest,
    ::testing::Values(
        // Two laps at 20 m/s end about 62.9 s into the race; the last slide runs from 60 s.
        DriftCase{"Laps", RaceLapMode::Lap, 2, 60.0, 500.0f * ((10.0f + 2.0f * 624.3f) / 20.0f - 60.0f)},
        // The 40-second session ends the race; the last slide runs from 37 s.
        DriftCase{"Timed", RaceLapMode::Time, 9, 37.0, 1500.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// --- time attack --------------------------------------------------------------------------------

struct TimeAttackCase {
    float speed;
    int targetPlace; // 1 gold, 2 silver, 3 bronze, 4 none
};

class TimeAttackRaceTest : public RaceTypeScriptedTest, public ::testing::WithParamInterface<TimeAttackCase> {};

TEST_P(TimeAttackRaceTest, ThePlayerDrivesAloneAgainstTheTargetTimes) {
    const TimeAttackCase& c = GetParam();
    // Two laps of about 1259 m: 30 m/s take 42 s, 20 m/s 63 s, 18.5 m/s 68 s, 15 m/s 84 s.
    auto& m = MakeManager(RaceType::TimeAttack, 3, 2, {25.0f, 25.0f}, c.speed);
    m.timeAttackTargets = {50.0f, 65.0f, 75.0f};
    AddMarker(TriggerType::Checkpoint, 200.0f, 1, 10.0f); // a checkpoint gives no time outside checkpoint races
    ListenToTheEnd();
    StartRaceFlow();
    ASSERT_EQ(1u, m.raceCompetitors.size());
    RaceCompetitor* me = m.GetPlayerCompetitor();
    ASSERT_NE(nullptr, me);
    EXPECT_EQ(0.0f, me->timeLimit);
    EXPECT_TRUE(m.UsingTargetScores());
    EXPECT_EQ(4, m.GetPositionFromTargetScore()); // no time yet

    RunUntil([&] { return m.raceStarted; }, 5.0);
    RaceToTheEnd(200.0);
    ASSERT_TRUE(m.raceFinished);
    EXPECT_TRUE(me->finished);
    EXPECT_FALSE(me->disqualified); // no time limit runs down in a time attack
    // Without a finishing timeline the race leaves the Race state in the finishing frame; the car has
    // still done the whole race.
    EXPECT_EQ(RaceState::PostRace, m.raceState);
    EXPECT_FLOAT_EQ(100.0f, me->raceProgress);
    EXPECT_EQ(0.0f, me->timeLimit);
    EXPECT_FALSE(PanelSaid("+ 10"));
    EXPECT_NEAR(RaceSeconds(2, c.speed), me->totalRaceTime, 0.1f);
    EXPECT_EQ(c.targetPlace, m.GetPositionFromTargetScore());
    EXPECT_EQ(1, me->position);
    EXPECT_EQ(std::vector<std::string>{"FirstPostRaceWindowView"}, windows.opened);
    EXPECT_EQ(1, raceFinishEvents);
    EXPECT_TRUE(world.Log().Has("[RaceManager] 🏁 LapCompleted: Me - Круг 3/2, IsPlayer: True"));

    // The time the result pages show, to the millisecond.
    const float t = me->totalRaceTime;
    const long ms = std::lround(static_cast<double>(t) * 1000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld.%03ld", ms / 60000, ms / 1000 % 60, ms % 1000);
    EXPECT_EQ(std::string(text), Helper::FormatLapTime(t));

    // The clock stops at the finish.
    world.StepSeconds(2.0);
    EXPECT_EQ(t, me->totalRaceTime);
}

INSTANTIATE_TEST_SUITE_P(TimeAttack, TimeAttackRaceTest,
                         ::testing::Values(TimeAttackCase{30.0f, 1}, TimeAttackCase{20.0f, 2},
                                           TimeAttackCase{18.5f, 3}, TimeAttackCase{15.0f, 4}),
                         [](const auto& info) { return "Place" + std::to_string(info.param.targetPlace); });

TEST_F(RaceTypeScriptedTest, ATimeAttackWithoutTargetsHasNoTargetResult) {
    auto& m = MakeManager(RaceType::TimeAttack, 0, 1, {});
    ListenToTheEnd();
    StartRaceFlow();
    RaceToTheEnd(60.0);
    ASSERT_TRUE(m.raceFinished);
    EXPECT_FALSE(m.UsingTargetScores());
    EXPECT_EQ(4, m.GetPositionFromTargetScore());
}

// --- every race type ----------------------------------------------------------------------------

class EveryRaceTypeTest : public RaceTypeScriptedTest, public ::testing::WithParamInterface<RaceType> {};

TEST_P(EveryRaceTypeTest, StartsAndEndsWithOneResultForThePlayer) {
    const RaceType type = GetParam();
    auto& m = MakeManager(type, 3, 1, {25.0f, 20.0f, 15.0f});
    m.finishingSequence = finishingTimeline; // the others race on after the player's finish
    finishingTimeline->at = 1000.0;
    m.enduranceTimeStart = 20.0f;
    m.eliminationTimeStart = 8.0f;
    auto& go = world.CreateObject("DriftPointManager");
    DriftPointManager& drift = go.AddComponent<DriftPointManager>();
    ListenToTheEnd();
    StartRaceFlow();
    RunUntil([&] { return m.raceStarted; }, 5.0);
    ASSERT_TRUE(m.raceStarted);
    EXPECT_EQ(type == RaceType::Drift, drift.competitor.Get() != nullptr);

    RaceToTheEnd(40.0);
    // An endless race ends when the player leaves it.
    if (!m.raceFinished && m.raceLapMode == RaceLapMode::Infinte) m.ForceRaceFinish();
    RaceToTheEnd(120.0);
    ASSERT_TRUE(m.raceFinished);
    world.StepFrames(30);

    RaceCompetitor* me = m.GetPlayerCompetitor();
    ASSERT_NE(nullptr, me);
    EXPECT_TRUE(me->finished || me->disqualified);
    for (RaceCompetitor* c : m.raceCompetitors) EXPECT_TRUE(c->finished || c->disqualified) << c->competitorInformation.name;
    EXPECT_EQ(1, raceFinishEvents);
    EXPECT_EQ(1, playerFinishEvents);
    ASSERT_EQ(1u, windows.opened.size());
    EXPECT_EQ(me->disqualified && m.isPlayerLose ? "LoseRaceWindowView" : "FirstPostRaceWindowView", windows.opened[0]);
    EXPECT_TRUE(PlacesConsistent());
    EXPECT_TRUE(std::is_sorted(m.raceCompetitors.begin(), m.raceCompetitors.end(),
                               [&](const RaceCompetitor* a, const RaceCompetitor* b) { return Key(*a) > Key(*b); }));
    EXPECT_FALSE(world.Log().Contains(LogType::Error, ""));
}

INSTANTIATE_TEST_SUITE_P(Types, EveryRaceTypeTest,
                         ::testing::Values(RaceType::Circuit, RaceType::PointToPoint, RaceType::Endurance,
                                           RaceType::LapKnockout, RaceType::Checkpoint, RaceType::Elimination,
                                           RaceType::SpeedTrap, RaceType::TimeTrial, RaceType::TimeAttack,
                                           RaceType::Drift, RaceType::Duel, RaceType::Free),
                         [](const auto& info) { return std::string(RaceTypeName(info.param)); });

} // namespace
} // namespace RaceTest
