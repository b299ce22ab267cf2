// The end of the race: the sequence advances once, when every human player has finished; the
// podium steps; the lap sound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "arcade/race/flow/Countdown.h"
#include "arcade/race/flow/RaceEnd.h"
#include "arcade/race/flow/RaceFlowLinks.h"
#include "arcade/race/track/RaceVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"
#include "tests/arcade/race/flow/RaceFlowFixture.h"

namespace Arcade::Testing {
namespace {

using ::testing::ElementsAre;

// One race: the cars finish in the order given. Ids below `players` are the human players' cars,
// the rest are driven by the computer.
struct Finish {
    int players;
    std::vector<int> finishes;
    std::vector<std::string> advances; // the step calls once the finishes are in
};

TEST(CheckEndOfTheRace, AdvancesOnceWhenEveryHumanHasFinishedAndNeverForComputerCars) {
    const std::vector<Finish> cases = {
        {2, {3, 2, 0}, {}},                          // the computers and one player: the race goes on
        {2, {3, 0, 1}, {"BoolInt 2"}},               // both players: the race-complete step
        {2, {1, 0, 2, 3}, {"BoolInt 2"}},            // later computer finishes do not advance it again
        {1, {0, 1}, {"BoolInt 2"}},
        {0, {2, 1}, {"BoolInt 2"}},                  // computers only: the first finish ends it
    };
    for (const Finish& c : cases) {
        RaceFixture race(c.players);
        race.Cars(4);
        // The probe's steps note 1, 2 and 3 while the sequence counts from 0, so "BoolInt 2" below
        // stands for step 1, the one after the step started here.
        Probe& probe = race.Sequence(3);
        auto& check = race.world.CreateObject("End").AddComponent<CheckEndOfTheRace>();
        race.steps.NextStep(0, 0);
        // Drops the call made by starting step 0, leaving just those the finishes cause.
        probe.calls.clear();
        // Lets the new component start before the first car finishes.
        race.world.StepFrame();
        race.pause.isPauseModeEnable = true;
        // No frame passes between the finishes or before the checks, so the sequence has to
        // advance inside the lap counter's own call.
        for (int id : c.finishes) race.Finish(id);
        EXPECT_EQ(probe.calls, c.advances) << c.players << " players";
        EXPECT_EQ(check.bEndRaceOnce, !c.advances.empty());
        EXPECT_EQ(race.pause.isPauseModeEnable, c.advances.empty()) << "the pause is closed with the race";
        const auto lines = race.world.Log().Messages(Engine::LogType::Info);
        // The message comes for every finishing car, computer cars and late ones included: {1, 0,
        // 2, 3} logs it four times but advances once.
        EXPECT_EQ(static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "The Race is Complete")), c.finishes.size());
    }
}

TEST(ActionsWhenRaceEnded, FiresItsEventForItsOwnCarOnly) {
    RaceFixture race;
    race.Cars(3);
    Probe& probe = race.world.CreateObject("Probe").AddComponent<Probe>();
    // Sits on the body of car 1, and that is what ties it to that car's finish.
    auto& actions = race.bodies[1]->AddComponent<ActionsWhenRaceEnded>();
    actions.finishTheRace = {Entry(&probe.GetSceneObject(), "Poke")};
    while (!actions.bInitActionsWhenRaceEnded()) race.world.StepFrame();
    ASSERT_TRUE(actions.vehicleInfo);
    // Another car's finish must be told apart by its id and leave the event alone.
    race.Finish(0);
    EXPECT_TRUE(probe.calls.empty());
    race.Finish(1);
    EXPECT_THAT(probe.calls, ElementsAre("Poke"));
}

// The podium steps: the better-placed player's car goes on the podium and the result page's busy
// flag is released at the end, also when the scene has no podium.
struct Podium : ::testing::Test {
    RaceFixture race{2};
    InfoPlayerKQ& gate = race.root.AddComponent<InfoPlayerKQ>();
    ResultVehicleMethods& result = race.world.CreateObject("Result").AddComponent<ResultVehicleMethods>();
    Engine::SceneObject& place = race.world.CreateObject("PlayerOne");
    // Read by the link at the time of the call, so a test can change the places between rounds.
    std::vector<int> places = {0, 0};

    Podium() {
        race.Cars(3);
        // The fixture's cars are bare, and the podium steps are checked through the rigidbody's
        // state.
        for (Engine::SceneObject* body : race.bodies) body->AddComponent<Engine::Rigidbody>();
        place.GetTransform().SetPosition({10.0f, 2.0f, -4.0f});
        RaceFlowLinks::Current().finishingPlace = [this](int, int player) { return places[static_cast<std::size_t>(player)]; };
        RaceFlowLinks::Current().podiums = [this] {
            // The usable place comes second, after an entry without a transform, so simply taking
            // the first entry would not work.
            return std::vector<RaceFlowLinks::Podium>{{1, nullptr}, {0, &place.GetTransform()}};
        };
    }
    // The links are static and their functions capture this fixture, so they are reset before its
    // members are destroyed.
    ~Podium() override { RaceFlowLinks::Reset(); }
    Engine::Vector3 CarAt(int v) { return race.bodies[static_cast<std::size_t>(v)]->GetTransform().Position(); }
};

TEST_F(Podium, TheBetterPlacedPlayersCarGoesOnThePodiumAndTheBusyFlagIsReleased) {
    struct Case {
        int mode;
        std::vector<int> places;
        int onPodium;
    };
    // The lower place wins: {3, 1} puts player 1's car up. A tie such as {2, 2} goes to player 0.
    // In mode 1 the places do not count, and car 0 goes up even with {3, 1}.
    for (const Case& c : std::vector<Case>{{0, {3, 1}, 1}, {2, {2, 2}, 0}, {1, {3, 1}, 0}}) {
        race.selection.ownSelection.currentGameMode = c.mode;
        places = c.places;
        // Moves the cars' roots away again, so a car placed by the round before cannot satisfy
        // this one.
        for (Engine::SceneObject* body : race.bodies) body->GetTransform().Parent()->SetPosition({0.0f, 0.0f, 50.0f});
        result.StopMovingAllVehicles();
        // The flag is raised within the call itself and must drop once the steps are through, or
        // the result page would stay busy.
        EXPECT_TRUE(gate.b_IsPageCustomPartInProcess);
        race.world.StepSeconds(1.5);
        EXPECT_FALSE(gate.b_IsPageCustomPartInProcess) << "mode " << c.mode;
        // Squared distances: below 1e-6 means within a thousandth of a unit, while the other
        // player's car must be more than one unit away.
        EXPECT_LT((CarAt(c.onPodium) - place.GetTransform().Position()).SqrMagnitude(), 1e-6f) << "mode " << c.mode;
        EXPECT_GT((CarAt(1 - c.onPodium) - place.GetTransform().Position()).SqrMagnitude(), 1.0f) << "mode " << c.mode;
        auto* rb = race.bodies[static_cast<std::size_t>(c.onPodium)]->GetComponent<Engine::Rigidbody>();
        // The car is handed back to physics but pinned in X, Z and its turn about Y, so it can
        // still settle vertically and tilt without leaving its spot.
        EXPECT_FALSE(rb->IsKinematic());
        EXPECT_EQ(rb->Constraints(), Engine::RigidbodyConstraints::FreezePositionX | Engine::RigidbodyConstraints::FreezePositionZ |
                                         Engine::RigidbodyConstraints::FreezeRotationY);
    }
}

TEST_F(Podium, ASceneWithoutAPodiumSkipsTheMovesAndReleasesTheResultPage) {
    // Replaces the fixture's link with an empty list; the steps must cope with that and still
    // reach the release of the flag.
    RaceFlowLinks::Current().podiums = [] { return std::vector<RaceFlowLinks::Podium>{}; };
    const Engine::Vector3 before = CarAt(0);
    result.StopMovingAllVehicles();
    race.world.StepFrames(2);
    EXPECT_FALSE(gate.b_IsPageCustomPartInProcess);
    // Exact equality is intended, as the car must not be moved at all.
    EXPECT_EQ(CarAt(0), before);
    EXPECT_TRUE(race.world.Log().Contains(Engine::LogType::Info, "no podium"));
}

TEST(PlayAudioAfterLap, SoundsAtTheEndOfEveryLapButTheLastForAHumanCarAfterTheCountdown) {
    struct Case {
        int driver;
        bool countdownEnded;
        int lapsDone;
        bool complete;
        bool plays;
    };
    // The lap number is one ahead of the laps finished. In a race of 3, values 2 and 3 mark the
    // end of the first and second lap and sound; 1 is still the first lap and 4 is the end of the
    // race. The other rows switch off one condition each: race complete, a computer driver, and
    // the countdown still running.
    const std::vector<Case> cases = {
        {0, true, 2, false, true},  {0, true, 3, false, true},  {0, true, 4, false, false}, {0, true, 1, false, false},
        {0, true, 3, true, false},  {1, true, 2, false, false}, {0, false, 2, false, false},
    };
    for (const Case& c : cases) {
        RaceFixture race;
        FakeVehicleSide side;
        race.Cars(2);
        race.counter.howManyLapsInTheCurrentRace = 3;
        auto& countdown = race.world.CreateObject("Countdown").AddComponent<Countdown>();
        countdown.b_IsCountdownEnded = c.countdownEnded;
        Engine::SceneObject& badgeObj = race.world.CreateObject("Badge");
        auto& car = race.world.CreateObject("Car").AddComponent<RaceVehicle>();
        car.playerNumber = 1;
        car.carPlayerType = c.driver;
        // The sound component is given no car itself, so the badge on the same object is its link
        // to one.
        badgeObj.AddComponent<LapCounterBadge>().vehicleInfo = Engine::Ref<RaceVehicle>(&car);
        auto& sound = badgeObj.AddComponent<PlayAudioAfterLap>();
        // Index 1 matches the car's `playerNumber`; the record of car 0 is left as it was.
        race.counter.posList[1].howLapDone = c.lapsDone;
        race.counter.posList[1].IsRaceComplete = c.complete;
        sound.PlayAudio(6);
        EXPECT_EQ(side.log, c.plays ? std::vector<std::string>{"sfx 6 100"} : std::vector<std::string>{})
            << c.driver << " " << c.countdownEnded << " " << c.lapsDone << " " << c.complete;
    }
}

} // namespace
} // namespace Arcade::Testing
