// The championship across its race scenes: the field and its first grid, points per place, the
// standings surviving scene changes, a restart of a round, and the final reward.
#include <algorithm>

#include "race/scoring/ChampionshipManager.h"
#include "race/scoring/PlayerDataManager.h"
#include "tests/race/scoring/ScoringFixture.h"

namespace {

using ScoringTest::ScoringFixture;

class ChampionshipTest : public ScoringFixture {
protected:
    ~ChampionshipTest() override {
        if (ChampionshipManager::instance) Engine::Object::DestroyImmediate(&ChampionshipManager::instance->GetSceneObject());
    }

    ChampionshipProfile Profile(int opponents = 3) {
        ChampionshipProfile p;
        p.rounds = {{"Round1", RaceType::Circuit, 2}, {"Round2", RaceType::PointToPoint, 1}, {"Round3", RaceType::Circuit, 3}};
        p.points = {10, 6, 4, 2};
        p.playerCompetitor.competitor = &MakeTemplate("PlayerCar", true);
        p.playerCompetitor.information.name = "Profile Player";
        for (int k = 0; k < opponents; ++k) {
            ChampionshipCompetitor ai;
            ai.competitor = &MakeTemplate("AiCar" + std::to_string(k));
            ai.information.name = std::string(1, static_cast<char>('A' + k));
            p.aiCompetitors.push_back(ai);
        }
        return p;
    }

    ChampionshipManager& MakeChampionship(ChampionshipProfile p, std::uint32_t seed = 7) {
        auto& go = world.CreateObject("Championship");
        go.SetActive(false);
        auto& c = go.AddComponent<ChampionshipManager>();
        c.profile = std::move(p);
        c.random = Engine::RandomSource(seed);
        go.SetActive(true);
        return c;
    }

    // A round as the race manager runs it: the round values at its creation, the field spawned on
    // its first frame.
    RaceManager& StartRound(ChampionshipManager&, const std::string& scene) {
        RaceManager& race = OpenRaceScene(scene);
        world.StepFrame();
        return race;
    }

    static RaceCompetitor* Car(RaceManager& race, const std::string& name) {
        for (RaceCompetitor* r : race.raceCompetitors)
            if (r->competitorInformation.name == name) return r;
        return nullptr;
    }

    // The named cars cross the line in this order (places from 1), each reported as it finishes.
    static void Finish(ChampionshipManager& c, RaceManager& race, const std::vector<std::string>& order) {
        for (std::size_t k = 0; k < order.size(); ++k) {
            RaceCompetitor* car = Car(race, order[k]);
            ASSERT_NE(car, nullptr) << order[k];
            car->position = static_cast<int>(k) + 1;
            c.AddChampionshipPoints(*car);
        }
    }

    static std::vector<std::pair<std::string, int>> Standings(const ChampionshipManager& c) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : c.competitors) out.emplace_back(e.information.name, e.points);
        return out;
    }
};

TEST_F(ChampionshipTest, FieldIsThePlayerAndEveryOpponentInADrawnOrderThatIsTheFirstGrid) {
    // Each seed draws its own order; at least one of a few differs from the profile's order.
    bool reordered = false;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        auto& probe = MakeChampionship(Profile(3), seed);
        reordered = reordered || probe.competitors.front().information.name != "Profile Player" ||
                    probe.competitors.back().information.name != "C";
        Engine::Object::DestroyImmediate(&probe.GetSceneObject());
    }
    EXPECT_TRUE(reordered);

    auto& c = MakeChampionship(Profile(3));
    ASSERT_EQ(c.competitors.size(), 4u);
    EXPECT_EQ(std::count_if(c.competitors.begin(), c.competitors.end(), [](const auto& e) { return e.isPlayer; }), 1);
    for (const auto& e : c.competitors) EXPECT_EQ(e.points, 0);
    // Kept across scene loads.
    EXPECT_EQ(&c.GetSceneObject().GetScene(), &world.GetWorld().PersistentScene());

    RaceManager& race = StartRound(c, "Round1");
    ASSERT_EQ(race.raceCompetitors.size(), 4u);
    for (std::size_t i = 0; i < c.competitors.size(); ++i) {
        Engine::Object* car = Engine::Object::FindById(c.competitors[i].id);
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(race.raceCompetitors[i]->GetSceneObject().InstanceId(), c.competitors[i].id);
        EXPECT_EQ(race.raceCompetitors[i]->competitorInformation.name, c.competitors[i].information.name);
        // Slot i of the grid, and the grid keeps all its slots.
        EXPECT_FLOAT_EQ(race.raceCompetitors[i]->GetTransform().Position().z, -8.0f * static_cast<float>(i));
    }
    EXPECT_EQ(race.gridPositions.size(), 8u);
    EXPECT_EQ(race.raceType, RaceType::Circuit);
    EXPECT_EQ(race.lapCount, 2);
}

TEST_F(ChampionshipTest, PlayerTakesTheRacerProfileIdentity) {
    auto& owner = world.CreateObject("Profile").AddComponent<Client::PlayerDataManager>();
    owner.playerData.name = "Nadia";
    owner.playerData.country = Country::Kenya;
    auto& c = MakeChampionship(Profile(1));
    const auto player = std::find_if(c.competitors.begin(), c.competitors.end(), [](const auto& e) { return e.isPlayer; });
    ASSERT_NE(player, c.competitors.end());
    EXPECT_EQ(player->information.name, "Nadia");
    EXPECT_EQ(player->information.country, Country::Kenya);
}

TEST_F(ChampionshipTest, PointsByPlaceWithTiesKeepingTheirOrder) {
    auto& c = MakeChampionship(Profile(3));
    EXPECT_EQ(c.GetPointsForPosition(1), 10);
    EXPECT_EQ(c.GetPointsForPosition(4), 2);
    EXPECT_EQ(c.GetPointsForPosition(5), 0);
    EXPECT_EQ(c.GetPointsForPosition(0), 0);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error,
                                "[ChampionshipManager] No points for place 0; places count from 1."));

    RaceManager& race = StartRound(c, "Round1");
    // The player second, A disqualified in fourth; B first, C third.
    Finish(c, race, {"B", "Profile Player", "C"});
    RaceCompetitor* a = Car(race, "A");
    a->position = 4;
    c.AddChampionshipPoints(*a);
    EXPECT_EQ(Standings(c), (std::vector<std::pair<std::string, int>>{{"B", 10}, {"Profile Player", 6}, {"C", 4}, {"A", 2}}));

    // A second report of the same car changes nothing.
    c.AddChampionshipPoints(*a);
    EXPECT_EQ(c.competitors.back().points, 2);
    EXPECT_EQ(c.competitors.back().prevPoints, 0);

    // Round two: equal points keep the order the entries already had.
    CloseRaceScene();
    c.roundIndex = 1;
    RaceManager& second = StartRound(c, "Round2");
    Finish(c, second, {"Profile Player", "B", "A", "C"});
    EXPECT_EQ(Standings(c), (std::vector<std::pair<std::string, int>>{{"Profile Player", 16}, {"B", 16}, {"A", 6}, {"C", 6}}));
}

TEST_F(ChampionshipTest, ThreeRoundsKeepTheStandingsAcrossSceneChangesAndARestartGoesBackToTheRoundStart) {
    auto& c = MakeChampionship(Profile(3));
    using Table = std::vector<std::pair<std::string, int>>;

    RaceManager* race = &StartRound(c, "Round1");
    Finish(c, *race, {"A", "B", "C", "Profile Player"});
    const Table afterRound1{{"A", 10}, {"B", 6}, {"C", 4}, {"Profile Player", 2}};
    EXPECT_EQ(Standings(c), afterRound1);
    CloseRaceScene();

    // Round two: the player wins, then the race is restarted before anyone else has finished.
    c.roundIndex = 1;
    race = &StartRound(c, "Round2");
    EXPECT_EQ(race->raceType, RaceType::PointToPoint);
    EXPECT_EQ(race->raceCompetitors.front()->competitorInformation.name, "A"); // the grid follows the standings
    Finish(c, *race, {"Profile Player"});
    EXPECT_EQ(c.competitors.front().information.name, "Profile Player");
    CloseRaceScene();
    c.RevertChampionshipPoints(); // the scene loader, after reloading the scene
    // Everyone is back at the points and places the round started with; the unscored cars keep
    // their round-one points rather than losing them.
    EXPECT_EQ(Standings(c), afterRound1);

    race = &StartRound(c, "Round2");
    Finish(c, *race, {"C", "Profile Player", "A", "B"});
    const Table afterRound2{{"C", 14}, {"A", 14}, {"Profile Player", 8}, {"B", 8}};
    EXPECT_EQ(Standings(c), afterRound2);
    CloseRaceScene();

    // A restart of the whole round after everyone is scored, twice over, still lands at its start.
    c.roundIndex = 2;
    race = &StartRound(c, "Round3");
    Finish(c, *race, {"Profile Player", "B", "C", "A"});
    CloseRaceScene();
    c.RevertChampionshipPoints();
    c.RevertChampionshipPoints();
    EXPECT_EQ(Standings(c), afterRound2);
    race = &StartRound(c, "Round3");
    EXPECT_TRUE(c.IsFinalRound());
    Finish(c, *race, {"B", "Profile Player", "A", "C"});
    EXPECT_EQ(Standings(c), (Table{{"B", 18}, {"A", 18}, {"C", 16}, {"Profile Player", 14}}));
    EXPECT_EQ(c.GetPlayerPosition(), 3);
    CloseRaceScene();
}

TEST_F(ChampionshipTest, RevertBeforeAnyRoundChangesNothing) {
    auto& c = MakeChampionship(Profile(2));
    const auto before = Standings(c);
    c.RevertChampionshipPoints();
    EXPECT_EQ(Standings(c), before);
}

TEST_F(ChampionshipTest, FinalRoundAndRoundValues) {
    auto& c = MakeChampionship(Profile(1));
    const struct {
        int round;
        bool final;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}};
    for (const auto& k : cases) {
        c.roundIndex = k.round;
        EXPECT_EQ(c.IsFinalRound(), k.final) << "round " << k.round;
    }

    RaceManager& race = OpenRaceScene("Round");
    race.raceType = RaceType::Drift;
    race.lapCount = 5;
    c.roundIndex = 3;
    c.SetRaceManagerValues(race);
    EXPECT_EQ(race.raceType, RaceType::Drift);
    EXPECT_EQ(race.lapCount, 5);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error,
                                "[ChampionshipManager] Round 3 does not exist (3 rounds); the race keeps its own race "
                                "type and laps."));
    c.roundIndex = 2;
    c.SetRaceManagerValues(race);
    EXPECT_EQ(race.lapCount, 3);
}

TEST_F(ChampionshipTest, AMissingTemplateStopsTheSpawningThere) {
    ChampionshipProfile p = Profile(3);
    p.aiCompetitors[1].competitor = nullptr;
    auto& c = MakeChampionship(p);
    std::size_t missingAt = 0;
    while (c.competitors[missingAt].competitor) ++missingAt;
    RaceManager& race = StartRound(c, "Round1");
    EXPECT_EQ(race.raceCompetitors.size(), missingAt);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "A competitor in the active championship has not been "
                                                          "assigned! Please check the Championship Profile"));
}

TEST_F(ChampionshipTest, TheGridMustHoldTheWholeField) {
    MakeChampionship(Profile(3));
    RaceManager& race = OpenRaceScene("Small", 2);
    world.StepFrame();
    EXPECT_EQ(race.raceCompetitors.size(), 2u);
    EXPECT_TRUE(world.Log().Contains(Engine::LogType::Error, "[ChampionshipManager] The grid has no slot 3 for "));
}

TEST_F(ChampionshipTest, AwardPlayerPaysTheRowOfTheStandingPlace) {
    auto& owner = world.CreateObject("Profile").AddComponent<Client::PlayerDataManager>();
    owner.playerData.name = "Profile Player";
    ChampionshipProfile p = Profile(1);
    p.rewards = {{500, 50, "car", "track", "ChampionshipWon"}, {100, 10, "", "", ""}};
    auto& c = MakeChampionship(p);
    RaceManager& race = StartRound(c, "Round1");
    Finish(c, race, {"Profile Player", "A"});
    c.AwardPlayer();
    EXPECT_EQ(owner.playerData.currency, 500);
    EXPECT_EQ(owner.playerData.xpPoints, 50);
    EXPECT_EQ(Engine::Preferences::GetInt("ChampionshipWon"), 1);

    // A standing place without a row pays nothing.
    c.profile.rewards.clear();
    c.AwardPlayer();
    EXPECT_EQ(owner.playerData.currency, 500);
}

} // namespace
