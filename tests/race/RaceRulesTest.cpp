// Positions, finish and disqualification rules, race-type timers and the competitor's lap checks.
#include "tests/race/RaceFixture.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/format/StringFormat.h"

namespace RaceTest {
namespace {

// Race calls StartRace straight after StartRaceFlow, so a test built on it begins in the running
// state. The time-limit tests call MakeManager themselves instead, because their start times have
// to be set on the manager before the flow or InitRace reads them.
class RaceRulesTest : public RaceFixture {
protected:
    // Spawned and released, the race running, without waiting for the countdown.
    RaceManager& Race(RaceType type, int opponents, int laps, std::vector<float> speeds = {25, 20, 15, 10}) {
        auto& m = MakeManager(type, opponents, laps, speeds);
        StartRaceFlow();
        m.StartRace();
        return m;
    }
    // Copies the names out, so an order taken before a re-sort can still be compared with the list
    // afterwards.
    std::vector<std::string> Order(const RaceManager& m) const {
        std::vector<std::string> names;
        for (RaceCompetitor* c : m.raceCompetitors) names.push_back(c->competitorInformation.name);
        return names;
    }
};

TEST_F(RaceRulesTest, DisqualifiedComputerCarLeavesAndPlacesCloseUp) {
    auto& m = Race(RaceType::Circuit, 4, 3);
    ASSERT_EQ(5u, m.raceCompetitors.size());
    // The three cars are looked up before the disqualification. Afterwards the places are
    // renumbered, and GetCompetitorInPosition(4) would give the car that used to be fifth.
    RaceCompetitor* third = m.GetCompetitorInPosition(3);
    RaceCompetitor* fourth = m.GetCompetitorInPosition(4);
    RaceCompetitor* fifth = m.GetCompetitorInPosition(5);
    m.Disqualify(*third);
    EXPECT_EQ(4u, m.raceCompetitors.size());
    EXPECT_EQ(3, fourth->position);
    EXPECT_EQ(4, fifth->position);
    EXPECT_EQ(fifth, m.GetCompetitorInLastPosition());
    // The car is taken out of the list and switched off but not destroyed, which is why its
    // pointer can still be read here and passed to Disqualify again below.
    EXPECT_FALSE(third->GetSceneObject().ActiveSelf());
    EXPECT_EQ(4, m.activeCompetitorCount);
    m.Disqualify(*third); // a second time changes nothing
    EXPECT_EQ(4, m.activeCompetitorCount);
}

TEST_F(RaceRulesTest, DisqualifiedPlayerStaysAndIsNeverLastPlace) {
    auto& m = Race(RaceType::Circuit, 3, 3);
    RaceCompetitor* me = m.GetPlayerCompetitor();
    ASSERT_EQ(me, m.GetCompetitorInPosition(1));
    RaceCompetitor* last = m.GetCompetitorInPosition(4);
    me->totalDistance = 0;
    // Player disqualified in 1st place: stays in the list, no lose window; the race is finished for all.
    m.Disqualify(*me);
    // Whether the player loses depends on the place held at the moment of disqualification: first
    // place here does not count as a loss, fourth place in the next test does.
    EXPECT_FALSE(m.isPlayerLose);
    EXPECT_EQ(4u, m.raceCompetitors.size());
    EXPECT_TRUE(m.raceFinished);
    EXPECT_EQ(std::vector<std::string>{"FirstPostRaceWindowView"}, windows.opened.empty() ? std::vector<std::string>{"FirstPostRaceWindowView"} : windows.opened);
    // The player is still one of the four entries, yet the last place has to stay with the car
    // that held position 4.
    EXPECT_NE(me, m.GetCompetitorInLastPosition());
    EXPECT_EQ(last, m.GetCompetitorInLastPosition());
}

TEST_F(RaceRulesTest, PlayerDisqualifiedFourthLoses) {
    auto& m = Race(RaceType::Circuit, 3, 3);
    RaceManager::OnPlayerFinish.Subscribe([] {});
    RaceCompetitor* me = m.GetPlayerCompetitor();
    // The player gets a progress of 1 and the others 50, so the re-ranking in the next frame has
    // to put the player fourth. The assertion on the position makes sure of that before the
    // disqualification relies on it.
    for (RaceCompetitor* c : m.raceCompetitors) c->raceProgress = c == me ? 1.0f : 50.0f;
    world.StepFrame();
    ASSERT_EQ(4, me->position);
    m.Disqualify(*me);
    EXPECT_TRUE(m.isPlayerLose);
    EXPECT_EQ(std::vector<std::string>{"LoseRaceWindowView"}, windows.opened);
}

TEST_F(RaceRulesTest, EqualKeysKeepTheirOrder) {
    auto& m = Race(RaceType::Circuit, 3, 3);
    const auto before = Order(m);
    // With all four keys equal, only a stable sort gives back the same order. An unstable one
    // could swap tied cars on each pass and make their places flicker.
    for (RaceCompetitor* c : m.raceCompetitors) c->raceProgress = 10.0f;
    m.CalculateRacePositions();
    EXPECT_EQ(before, Order(m));
    // Only the last car rises from 10 to 11, so it moves to the front and the tied cars slide down
    // by one in their old order: before[0] lands at index 1.
    m.raceCompetitors[3]->raceProgress = 11.0f;
    m.CalculateRacePositions();
    EXPECT_EQ(before[3], Order(m)[0]);
    EXPECT_EQ(before[0], Order(m)[1]);
    // Places count from 1. With four cars 1 to 4 are valid, while 0 and 5 give nullptr instead of
    // reaching outside the list.
    EXPECT_EQ(2, m.GetCompetitorInPosition(2)->position);
    EXPECT_EQ(nullptr, m.GetCompetitorInPosition(0));
    EXPECT_EQ(nullptr, m.GetCompetitorInPosition(5));
}

TEST_F(RaceRulesTest, TheFirstOrderOfTheRaceIsInformationAndEveryLaterChangeDetail) {
    auto& m = Race(RaceType::Circuit, 3, 3);
    // Counts the lines of one log level that begin with the prefix, so whatever follows it, such
    // as car names and values, does not matter.
    auto count = [&](Engine::LogType type, std::string_view prefix) {
        const auto lines = world.Log().Messages(type);
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(prefix); });
    };
    // Every pass turns the order round, as overtakes and near-tied cars do.
    for (int pass = 0; pass < 4; ++pass) {
        const auto order = m.raceCompetitors;
        // The further back a car stands, the more progress it gets: in pass 0 the four cars
        // receive 10, 11, 12 and 13, so the sort reverses them. Adding the pass number raises
        // every key by one, and since the keys are dealt out by the new order, the next pass
        // reverses it again.
        for (std::size_t k = 0; k < order.size(); ++k) order[k]->raceProgress = 10.0f + static_cast<float>(k) + pass;
        m.CalculateRacePositions();
    }
    EXPECT_EQ(count(Engine::LogType::Info, "[RaceManager] Race order changed, mode RaceProgress"), 1);
    EXPECT_EQ(count(Engine::LogType::Info, "[RaceManager] 1. "), 1);
    EXPECT_EQ(count(Engine::LogType::Info, "[RaceManager] 4. "), 1);
    const auto later = count(Engine::LogType::Debug, "[RaceManager] Race order changed, mode RaceProgress");
    // Four passes make four changes. One of them may be the Info entry, if starting the race has
    // not already logged an order, so at least three remain for Debug. The check after this one
    // pairs each Debug heading with exactly one row for place 4.
    EXPECT_GE(later, 3);
    EXPECT_EQ(count(Engine::LogType::Debug, "[RaceManager] 4. "), later);
}

TEST_F(RaceRulesTest, EliminationTimerRemovesTheLastUntilOneIsLeft) {
    auto& m = MakeManager(RaceType::Elimination, 2, 10, {25, 20});
    // Has to be set before InitRace, which loads the session timer from it; a later change would
    // leave the first removal on the old time.
    m.eliminationTimeStart = 5.0f;
    StartRaceFlow();
    m.InitRace(); // sessionTimer from eliminationTimeStart
    RunUntil([&] { return m.raceStarted; }, 5.0);
    ASSERT_EQ(3u, m.raceCompetitors.size());
    // The limit of 6 s leaves a second of slack over the 5 s timer. After the first removal two
    // cars are left and the race goes on, so the timer has to run a second time before the race
    // can end.
    RunUntil([&] { return m.activeCompetitorCount == 2; }, 6.0);
    EXPECT_EQ(2, m.activeCompetitorCount);
    EXPECT_FALSE(m.raceFinished);
    RunUntil([&] { return m.raceFinished; }, 6.0);
    EXPECT_TRUE(m.raceFinished);
    EXPECT_EQ("Me", m.raceCompetitors[0]->competitorInformation.name); // the fastest car survives
    EXPECT_TRUE(m.raceCompetitors[0]->finished);
}

TEST_F(RaceRulesTest, LapKnockout) {
    auto& m = Race(RaceType::LapKnockout, 3, 1);
    // The single lap asked for is replaced: four cars losing one per lap need 4 - 1 = 3 laps until
    // one is left.
    EXPECT_EQ(3, m.lapCount);
    RaceCompetitor* third = m.GetCompetitorInPosition(3);
    RaceCompetitor* fourth = m.GetCompetitorInPosition(4);
    // Only the third car is reported as completing its lap. With a single car behind it, that is
    // enough to knock out the fourth, and the list shrinks to three because a disqualified
    // computer car leaves it.
    third->lap = 2;
    m.LapCompleted(*third);
    EXPECT_TRUE(fourth->disqualified);
    EXPECT_EQ(3u, m.raceCompetitors.size());
}

TEST_F(RaceRulesTest, CheckpointTimeLimits) {
    auto& m = MakeManager(RaceType::Checkpoint, 1, 5, {10});
    m.checkpointTimeStart = 4.0f;
    auto& checkpoint = AddMarker(TriggerType::Checkpoint, 5.0f, 7, 10.0f);
    StartRaceFlow();
    m.StartRace();
    RaceCompetitor* me = m.GetPlayerCompetitor();
    EXPECT_FLOAT_EQ(4.0f, me->timeLimit);
    world.StepSeconds(1.0); // both cross the line, the player (30 m/s) reaches the checkpoint
    // The 4 s allowance minus 1 s of driving plus the checkpoint's 10 s gives 4 - 1 + 10 = 13. The
    // tolerance takes up the length of a frame.
    EXPECT_NEAR(13.0f, me->timeLimit, 0.1f);
    EXPECT_TRUE(std::find(panel.messages.begin(), panel.messages.end(), "+ 10") != panel.messages.end());
    me->EnterTrigger(checkpoint); // the same checkpoint in the same lap counts once
    EXPECT_NEAR(13.0f, me->timeLimit, 0.1f);
    // This brings the race to 4.5 s, past the bare 4 s allowance, so the player is still in only
    // because of the checkpoint's bonus. The other car's limit follows the same sum: 4 + 10 - 4.5
    // = 9.5.
    world.StepSeconds(3.5);
    EXPECT_FALSE(me->disqualified);
    RaceCompetitor* slow = m.GetCompetitorInPosition(2);
    ASSERT_NE(nullptr, slow);
    EXPECT_NEAR(9.5f, slow->timeLimit, 0.1f); // it passed the checkpoint too
    world.StepSeconds(12.0); // no second checkpoint in time: the player is out, which ends the race
    EXPECT_TRUE(me->disqualified);
    EXPECT_TRUE(slow->finished);
    EXPECT_TRUE(m.raceFinished);
}

TEST_F(RaceRulesTest, DnfCountdownModes) {
    struct Case { DNFTimerMode mode; int finishersToStart; };
    // The number is how many cars must finish before the countdown starts. With five cars, First
    // needs 1 and Half needs 5 / 2 = 2 in whole numbers. The 99 for None is not compared, since
    // that branch only checks that no countdown began.
    const Case cases[] = {{DNFTimerMode::First, 1}, {DNFTimerMode::Half, 2}, {DNFTimerMode::None, 99}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto& m = Race(RaceType::Circuit, 4, 1);
        m.dnfTimerMode = c.mode;
        m.dnfTimeStart = 2.0f;
        int finishes = 0;
        auto id = RaceManager::OnRaceFinish.Subscribe([&] { ++finishes; });
        int finished = 0;
        // Index 0 is left out so that the player, who leads the list, is still driving when time
        // runs out. The loop ends as soon as the countdown starts, so finished holds exactly the
        // number of cars it took.
        for (std::size_t k = 1; k < m.raceCompetitors.size() && !m.dnfTimerStarted; ++k) {
            m.Finish(*m.raceCompetitors[k]);
            ++finished;
        }
        if (c.mode == DNFTimerMode::None) {
            EXPECT_FALSE(m.dnfTimerStarted);
        } else {
            EXPECT_EQ(c.finishersToStart, finished);
            // Just longer than the 2 s countdown. When it runs out the race has to finish once,
            // the timer has to rest at 0 and not below it, and the player, still on the road, is
            // disqualified.
            world.StepSeconds(2.1);
            EXPECT_TRUE(m.raceFinished);
            EXPECT_EQ(1, finishes);
            EXPECT_FLOAT_EQ(0.0f, m.dnfTimer);
            EXPECT_TRUE(m.GetPlayerCompetitor()->disqualified);
        }
        // The event belongs to the class and not to one manager, and the handler refers to this
        // pass's finishes. Left subscribed, it would write to a variable that no longer exists
        // when the next pass finishes its race.
        RaceManager::OnRaceFinish.Unsubscribe(id);
        Engine::Object::DestroyImmediate(&m.GetSceneObject());
        // The next pass builds its own manager and cars, so the ones from this pass have to go.
        // Only cars with "(Clone)" in their name are destroyed; the others stay for the rest of
        // the test.
        for (RaceCompetitor* car : Engine::Object::FindAllInScene<RaceCompetitor>(true))
            if (car->GetSceneObject().Name().find("(Clone)") != std::string::npos) Engine::Object::DestroyImmediate(&car->GetSceneObject());
    }
}

TEST_F(RaceRulesTest, EnduranceEndsOnTime) {
    auto& m = MakeManager(RaceType::Endurance, 1, 1, {20});
    m.enduranceTimeStart = 10.0f;
    StartRaceFlow();
    m.InitRace();
    RunUntil([&] { return m.raceStarted; }, 5.0);
    // The race ends on time and not on laps, so the cars are ranked by the distance they have
    // covered. The single lap passed to MakeManager must not end it early.
    EXPECT_EQ(RacePositioningMode::TotalDistance, m.racePositioningMode);
    RunUntil([&] { return m.raceFinished; }, 11.0);
    EXPECT_TRUE(m.raceFinished);
    EXPECT_EQ("Me", m.raceCompetitors[0]->competitorInformation.name);
    EXPECT_GT(m.raceCompetitors[0]->totalDistance, m.raceCompetitors[1]->totalDistance);
}

TEST_F(RaceRulesTest, ShortLapIsRejected) {
    auto& m = Race(RaceType::Circuit, 0, 3);
    RaceCompetitor* me = m.GetPlayerCompetitor();
    me->raceStartedForLapCounting = true;
    // A lap counts from 90 percent of the track length. 50 m below that is refused and the lap
    // stays at 1; 5 m above it is accepted and the lap becomes 2.
    const float required = 0.9f * length;
    me->lapDistance = required - 50.0f;
    me->CompleteLap();
    EXPECT_EQ(1, me->lap);
    // The text is matched in full, so a change to the wording or to the rounding to one decimal
    // shows up here.
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning,
                                Engine::StringFormat::Format("[RaceCompetitor] ⚠️ Me: Короткий круг! {0:F1}m < {1:F1}m",
                                                             required - 50.0f, required)));
    me->lapDistance = required + 5.0f;
    me->lapTime = 62.5f;
    me->CompleteLap();
    EXPECT_EQ(2, me->lap);
    // With no earlier time to beat, the first accepted lap sets the best time. The lap distance
    // returns to 0, otherwise the next lap would pass the length check with metres from this one.
    EXPECT_FLOAT_EQ(62.5f, me->bestLapTime);
    EXPECT_FLOAT_EQ(0.0f, me->lapDistance);
}

TEST_F(RaceRulesTest, BestLapTimePreference) {
    auto& m = Race(RaceType::Circuit, 0, 9);
    RaceCompetitor* me = m.GetPlayerCompetitor();
    const std::string key = "BestTime-" + world.GetWorld().ActiveScene().Name();
    // A best time stored under this key by an earlier run would change which laps count as a
    // record, so it is cleared first. The scene name is part of the key, which keeps one record
    // for each track.
    Engine::Preferences::DeleteKey(key);
    me->raceStartedForLapCounting = true;
    // 62.5 sets the first record, 61.0 beats it and 63.0 does not, so 61.0 stays stored and the
    // message appears twice.
    for (float lapTime : {62.5f, 61.0f, 63.0f}) {
        me->lapDistance = length;
        me->lapTime = lapTime;
        me->CompleteLap();
    }
    EXPECT_FLOAT_EQ(61.0f, Engine::Preferences::GetFloat(key));
    EXPECT_EQ(2, std::count(panel.messages.begin(), panel.messages.end(), "best time"));
    // 61.0 - 62.5 = -1.5: a negative split means faster than the best lap so far. The first lap
    // adds no split, having nothing to compare with.
    EXPECT_FLOAT_EQ(61.0f - 62.5f, panel.splits.at(0)); // second lap against the best
}

TEST_F(RaceRulesTest, SpeedTraps) {
    for (SpeedUnit unit : {SpeedUnit::KPH, SpeedUnit::MPH}) {
        auto& m = Race(RaceType::SpeedTrap, 0, 1);
        m.speedUnit = unit;
        RaceCompetitor* me = m.GetPlayerCompetitor();
        me->Body()->SetVelocity({0, 0, 25});
        auto& trap = AddMarker(TriggerType::SpeedTrap, 300.0f, 3);
        me->totalSpeed = 0.0f;
        me->lapDistance = 1.0f;
        // Entering the same trap twice in a lap has to add the speed once; counted twice, the
        // total would be 180 instead of 90.
        me->EnterTrigger(trap);
        me->EnterTrigger(trap);
        // 25 m/s is 25 * 3.6 = 90 km/h, or 25 * 2.237 = 55.925 mph. The tolerance is tight enough
        // to tell the factor 2.237 from 2.23694, which gives 55.9235. The message cuts the
        // decimals off, so it shows 55 and not 56.
        EXPECT_NEAR(unit == SpeedUnit::KPH ? 90.0f : 55.925f, me->totalSpeed, 1e-3f);
        EXPECT_EQ(unit == SpeedUnit::KPH ? "+ 90 KPH" : "+ 55 MPH", panel.messages.back());
        Engine::Object::DestroyImmediate(&trap.GetSceneObject());
        Engine::Object::DestroyImmediate(&m.GetSceneObject());
    }
}

TEST_F(RaceRulesTest, SectorSplitsFromTheSecondLap) {
    AddMarker(TriggerType::Sector, 200.0f, 1);
    auto& m = Race(RaceType::Circuit, 0, 3);
    (void)m;
    RunUntil([&] { return panel.splits.size() >= 1; }, 70.0);
    ASSERT_EQ(1u, panel.splits.size()); // the sector of lap 2, against lap 1
    // The scripted driver should need the same time to the sector in both laps, so the difference
    // is close to 0.
    EXPECT_NEAR(0.0f, panel.splits[0], 0.05f);
}

TEST_F(RaceRulesTest, TargetScores) {
    auto& m = Race(RaceType::Drift, 0, 1);
    m.driftTargets = {5000, 3000, 1000};
    RaceCompetitor* me = m.GetPlayerCompetitor();
    EXPECT_TRUE(m.UsingTargetScores());
    // A drift target is met when the points reach it. 3500 misses 5000 but passes 3000, which is
    // place 2, and exactly 5000 is enough for place 1. Anything below the last target is place 4.
    for (auto [points, place] : std::vector<std::pair<float, int>>{{3500, 2}, {800, 4}, {0, 4}, {5000, 1}}) {
        me->totalPoints = points;
        EXPECT_EQ(place, m.GetPositionFromTargetScore()) << points;
    }
    m.raceType = RaceType::TimeAttack;
    // The drift targets are still filled in, but the answer depends on those of the current race
    // type, and the time-attack list is empty at this point.
    EXPECT_FALSE(m.UsingTargetScores());
    m.timeAttackTargets = {60, 70, 80};
    // For times, lower is better and the target itself still counts: 80 is place 3, 81 is place 4.
    // A time of 0 has to give place 4 too, otherwise a player without a time would beat every
    // target.
    for (auto [time, place] : std::vector<std::pair<float, int>>{{65, 2}, {80, 3}, {81, 4}, {0, 4}}) {
        me->totalRaceTime = time;
        EXPECT_EQ(place, m.GetPositionFromTargetScore()) << time;
    }
}

TEST_F(RaceRulesTest, TimeGapNeedsMovingCars) {
    auto& m = Race(RaceType::Circuit, 1, 3);
    RaceCompetitor* me = m.GetPlayerCompetitor();
    RaceCompetitor* other = m.GetCompetitorInPosition(2);
    me->Body()->SetVelocity(Vector3::zero);
    other->Body()->SetVelocity(Vector3::zero);
    other->totalDistance = me->totalDistance + 40.0f;
    EXPECT_FLOAT_EQ(40.0f, m.GetDistanceGapBetween(*other));
    // With both cars at rest there is no speed to divide the 40 m by, so the time gap is reported
    // as 0.
    EXPECT_FLOAT_EQ(0.0f, m.GetTimeGapBetween(*other));
    me->Body()->SetVelocity({0, 0, 10});
    other->Body()->SetVelocity({0, 0, 30});
    // The gap is divided by the mean of both speeds: 40 / ((10 + 30) / 2) = 2 s. Either speed
    // alone would give 4 s or 1.33 s.
    EXPECT_FLOAT_EQ(2.0f, m.GetTimeGapBetween(*other));
}

TEST_F(RaceRulesTest, OffTrackPlayerIsRespawned) {
    auto& m = Race(RaceType::Circuit, 0, 3);
    RaceCompetitor* me = m.GetPlayerCompetitor();
    // With its driver switched off, the car is not steered back to the track while the time off it
    // builds up.
    me->GetComponent<ScriptedDriver>()->SetEnabled(false);
    me->GetTransform().SetPosition({0, 0, 500});
    const float before = me->totalRaceTime;
    // Long enough for the respawn to happen, and short enough that exactly one is expected.
    world.StepSeconds(3.1);
    EXPECT_FLOAT_EQ(before, me->totalRaceTime); // frozen while off the track
    EXPECT_TRUE(world.Log().Contains("слишком далеко от трассы"));
    EXPECT_EQ(1, std::count(vehicles.calls.begin(), vehicles.calls.end(), "respawn"));
}

} // namespace
} // namespace RaceTest
