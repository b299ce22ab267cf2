// Drift scoring on a car driven by setting its body's velocity and heading: points and multiplier
// while sliding, banking after straight driving, failing on hits and stalls, best and longest drift.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "race/ContactEventRelay.h"
#include "race/scoring/DriftPointManager.h"
#include "race/scoring/IDriftPanel.h"
#include "tests/race/scoring/ScoringFixture.h"

namespace {

// Checks drift scoring by putting the car into a chosen slide and letting DriftPointManager count
// over fixed steps. Drive sets heading and velocity, Steps lets time pass, and the tests then read
// the manager's public fields and what the recording panel was last told. A slide of 30 degrees at
// 20 m/s earns 500 points a second, so 50 steps give about 500. Some tests skip the driving: they
// write currentPoints and multiplier themselves and call CompleteDrift.
struct RecordingDriftPanel : IDriftPanel {
    // Starting at -1 tells a text that was never updated from one that was set to 0.
    float total = -1.0f, current = -1.0f;
    int multiplier = -1;
    // Kept in call order with repeats, so a test can check the order of the stars and that none
    // was filled twice.
    std::vector<DriftStar> stars;
    void UpdateTotalPointText(float v) override { total = v; }
    void UpdateCurrentPointsText(float v) override { current = v; }
    void UpdateMultipierText(int v) override { multiplier = v; }
    void FillTargetStar(DriftStar s) override { stars.push_back(s); }
};

class DriftTest : public ScoringTest::ScoringFixture {
protected:
    // The manager's object stays inactive until its panel is set, so the component becomes active
    // with the panel in place. After one frame TrackPlayer hands it the car directly, because
    // FindPlayer takes a car only in a drift race.
    DriftTest() {
        auto& car = world.CreateObject("PlayerCar");
        car.SetTag("Player");
        body = &car.AddComponent<Engine::Rigidbody>();
        // Gravity would add a downward part to the velocity that Drive sets once for many steps.
        body->SetUseGravity(false);
        player = &car.AddComponent<RaceCompetitor>();
        auto& go = world.CreateObject("Drift");
        go.SetActive(false);
        drift = &go.AddComponent<DriftPointManager>();
        drift->driftPanel = &hud;
        go.SetActive(true);
        world.StepFrame();
        drift->TrackPlayer(*player);
    }

    // Sliding at `angle` degrees off the direction of travel at `speed` m/s.
    void Drive(float angle, float speed = 20.0f) {
        body->GetTransform().SetRotation(Engine::Quaternion::Euler(0.0f, angle, 0.0f));
        body->SetVelocity({0.0f, 0.0f, speed});
        // Any spin left over would turn the car during the steps and change the drift angle.
        body->SetAngularVelocity(Engine::Vector3::zero);
    }
    // Whole physics steps of 0.02 s.
    void Steps(int count) {
        for (int k = 0; k < count; ++k) world.StepFrame(0.02);
    }

    RecordingDriftPanel hud;
    Engine::Rigidbody* body = nullptr;
    RaceCompetitor* player = nullptr;
    DriftPointManager* drift = nullptr;
};

TEST_F(DriftTest, DriftsBankAfterStraightDrivingWithTheMultiplierOfTheirLength) {
    const struct {
        int driftSteps;
        int multiplier;
        float banked;
    } cases[] = {
        {100, 1, 1000.0f},  // 2 s
        {600, 3, 18000.0f}, // 12 s: steps at 5 and 10 s, 6000 points
    };
    // Runs on across the cases, since both drifts bank into the same manager: 1000 after the
    // first, 19000 after the second.
    float total = 0.0f;
    for (const auto& k : cases) {
        Drive(30.0f);
        Steps(k.driftSteps);
        EXPECT_NEAR(drift->currentPoints, k.banked / static_cast<float>(k.multiplier), 0.5f);
        EXPECT_EQ(drift->multiplier, k.multiplier);
        EXPECT_EQ(hud.multiplier, k.multiplier);
        Drive(0.0f);
        // 149 steps are 2.98 s, so the points are still pending; the two steps after the check
        // reach 3.02 s and bank them.
        Steps(149); // not quite 3 s
        EXPECT_EQ(drift->totalPoints, total);
        Steps(2);
        total += k.banked;
        EXPECT_EQ(drift->totalPoints, total) << k.driftSteps;
        // Taking the manager's own value keeps a mismatch in one case from failing the next one
        // too.
        total = drift->totalPoints;
        EXPECT_EQ(player->totalPoints, drift->totalPoints);
        EXPECT_EQ(drift->currentPoints, 0.0f);
        EXPECT_EQ(drift->multiplier, 1);
        EXPECT_EQ(hud.total, drift->totalPoints);
    }
    // The longer of the two drifts counts, within one and a half steps.
    EXPECT_NEAR(drift->longestDrift, 12.0f, 0.03f);
}

TEST_F(DriftTest, TheMultiplierStopsAtItsMaximum) {
    drift->multiplierRate = 1.0f;
    drift->maxMultiplierValue = 3;
    drift->ResetValues();
    Drive(-45.0f);
    // 500 steps are 10 s of sliding at the changed rate, long enough for the multiplier to reach
    // its cap and stay there.
    Steps(500);
    EXPECT_EQ(drift->multiplier, 3);
}

TEST_F(DriftTest, NoDriftBelowTheAngleOrSpeedOrWhenGoingBackwards) {
    // Each case breaks one condition: too small an angle, too low a speed (5 m/s is 18 km/h), and
    // a car whose nose points almost against its travel.
    const struct {
        float angle, speed;
    } cases[] = {{15.0f, 20.0f}, {30.0f, 5.0f}, {170.0f, 20.0f}};
    for (const auto& k : cases) {
        Drive(k.angle, k.speed);
        Steps(20);
        EXPECT_EQ(drift->currentPoints, 0.0f) << k.angle << " " << k.speed;
    }
}

TEST_F(DriftTest, BankingTruncatesThePointsBeforeTheMultiplier) {
    // 999.9 is cut to 999 and then doubled to 1998; cutting after the multiplication would give
    // 1999.
    drift->currentPoints = 999.9f;
    drift->multiplier = 2;
    drift->CompleteDrift();
    EXPECT_EQ(drift->totalPoints, 1998.0f);
}

TEST_F(DriftTest, BestDriftComparesMultipliedPoints) {
    const struct {
        float points;
        int multiplier;
        float best;
    } sequence[] = {
        {1000.0f, 3, 3000.0f},
        {2000.0f, 1, 3000.0f}, // 2000 is below 3000
        {1500.0f, 3, 4500.0f}, // 1500 alone is below 3000, but the drift is worth 4500
        {3500.0f, 1, 4500.0f},
    };
    // The cases build on each other, because bestDrift carries over from one row to the next.
    for (const auto& k : sequence) {
        drift->currentPoints = k.points;
        drift->multiplier = k.multiplier;
        drift->CompleteDrift();
        EXPECT_EQ(drift->bestDrift, k.best) << k.points << " x" << k.multiplier;
    }
}

TEST_F(DriftTest, AHardHitFailsTheDriftAndBlocksDriftingForASecond) {
    Drive(30.0f);
    Steps(50);
    ASSERT_GT(drift->currentPoints, 0.0f);
    Engine::Collision soft;
    soft.relativeVelocity = {0.0f, 0.0f, 4.0f};
    drift->OnPlayerCollision(soft);
    EXPECT_GT(drift->currentPoints, 0.0f); // too soft to fail, but it starts the blocked second
    Steps(60);                             // 1.2 s: the block has passed
    // Time is running on a drift again, so the hard hit below has something to fail and is not
    // itself ignored.
    ASSERT_GT(drift->currentTime, 0.0f);

    Engine::Collision hard;
    hard.relativeVelocity = {6.0f, 0.0f, 0.0f};
    drift->OnPlayerCollision(hard);
    EXPECT_EQ(drift->currentPoints, 0.0f);
    // A failed drift is lost, not banked.
    EXPECT_EQ(drift->totalPoints, 0.0f);
    EXPECT_EQ(hud.current, 0.0f);

    // Within the second: no drift counts, and a second hit is ignored.
    Steps(10);
    EXPECT_EQ(drift->currentPoints, 0.0f);
    const float blockedUntil = drift->lastCollision;
    drift->OnPlayerCollision(hard);
    EXPECT_EQ(drift->lastCollision, blockedUntil);
    // With the 10 steps before, this makes 1.2 s since the hard hit. The block ended after 1 s, so
    // the last steps score again.
    Steps(50);
    EXPECT_GT(drift->currentPoints, 0.0f);
}

TEST_F(DriftTest, TheCarsOwnContactsReachTheScoring) {
    EXPECT_NE(player->GetComponent<ContactEventRelay>(), nullptr);
    Drive(30.0f);
    Steps(50);
    Engine::Collision hard;
    hard.relativeVelocity = {0.0f, 0.0f, 9.0f};
    // The event is static, so invoking it stands for a real contact; the manager must have
    // subscribed for the points to drop.
    ContactEventRelay::OnContactBeginEvent.Invoke(hard);
    EXPECT_EQ(drift->currentPoints, 0.0f);
}

TEST_F(DriftTest, StallingDropsThePendingDriftAndTheFinishBanksIt) {
    Drive(30.0f);
    Steps(50);
    // Driving straight would bank the pending 500 points after 3 s, but at this speed a single
    // step drops them.
    Drive(0.0f, 0.3f); // about 1 km/h
    Steps(1);
    EXPECT_EQ(drift->currentPoints, 0.0f);
    EXPECT_EQ(drift->totalPoints, 0.0f);

    Drive(30.0f);
    Steps(50);
    // The finish banks at once, without the 3 s of straight driving: one second at multiplier 1
    // gives 500.
    RaceManager::OnPlayerFinish.Invoke();
    EXPECT_NEAR(drift->totalPoints, 500.0f, 1.0f);
}

TEST_F(DriftTest, InARaceMessagesAndStarsFollowTheTotal) {
    RaceManager& race = OpenRaceScene("Drift");
    race.raceType = RaceType::Drift;
    race.driftTargets = {3000.0f, 2000.0f, 1000.0f}; // gold, silver, bronze
    race.raceState = RaceState::PreRace;
    Drive(30.0f);
    Steps(50);
    EXPECT_EQ(drift->currentPoints, 0.0f); // nothing counts before the race runs
    race.raceState = RaceState::Race;
    // 2500 points at multiplier 1 pass the bronze and silver targets but not gold's 3000, so one
    // banked drift fills two stars, the lower first.
    drift->currentPoints = 2500.0f;
    drift->CompleteDrift();
    EXPECT_EQ(hud.stars, (std::vector<DriftStar>{DriftStar::Bronze, DriftStar::Silver}));
    drift->FailDrift();
    EXPECT_EQ(panel.messages, (std::vector<std::string>{"Drift Completed!", "Drift Failed!"}));
}

TEST_F(DriftTest, FindPlayerOnlyInADriftRace) {
    auto& go = world.CreateObject("OtherDrift");
    auto& other = go.AddComponent<DriftPointManager>();
    RaceManager& race = OpenRaceScene("Circuit");
    race.raceType = RaceType::Circuit;
    race.RegisterCompetitor(*player, 0, nullptr, "Me", nullptr, nullptr, false);
    // The player is already registered here, so only the race type keeps the search from finding a
    // car.
    other.FindPlayer();
    EXPECT_EQ(other.competitor.Get(), nullptr);
    race.raceType = RaceType::Drift;
    other.FindPlayer();
    EXPECT_EQ(other.competitor.Get(), player);
}

TEST_F(DriftTest, AFallingDistanceIsLoggedAndStopsDriftsCounting) {
    player->totalDistance = 500.0f;
    // The manager has to see 500 in a step of its own, or the later 300 would not count as a fall.
    Steps(1);
    player->totalDistance = 300.0f;
    Steps(1);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "[DriftDebug] ⚠️ totalDistance упал с 500.0 до 300.0!"));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning,
                                "[DriftDebug] Возможные причины: респаун, сброс гонки, ошибка в коде"));
    // The logged fall of 200 leaves the flag set; the smaller fall of 20 below clears it.
    EXPECT_TRUE(drift->validDistance);
    player->totalDistance = 280.0f; // 20 m back: not plausible, not logged
    Drive(30.0f);
    Steps(10);
    EXPECT_FALSE(drift->validDistance);
    EXPECT_EQ(drift->currentPoints, 0.0f);
}

} // namespace
