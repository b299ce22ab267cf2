// A championship round raced through the race manager: the round's rules, the whole field on an
// untrimmed grid, and points for every finish and disqualification.
#include "tests/race/RaceFixture.h"

#include "race/scoring/ChampionshipManager.h"

namespace RaceTest {
namespace {

class RaceChampionshipTest : public RaceFixture {
protected:
    ~RaceChampionshipTest() override {
        if (ChampionshipManager::instance)
            Engine::Object::DestroyImmediate(&ChampionshipManager::instance->GetSceneObject());
    }

    // The player at 30 m/s and opponents A, B, C at 25, 20 and 15 m/s; one round of one lap.
    ChampionshipManager& MakeChampionship() {
        auto& go = world.CreateObject("Championship");
        go.SetActive(false);
        auto& c = go.AddComponent<ChampionshipManager>();
        c.profile.rounds = {{"Round1", RaceType::Circuit, 1}};
        c.profile.points = {10, 6, 4, 2};
        c.profile.playerCompetitor.competitor = &MakeTemplate("ChampionshipPlayer", 30.0f, true);
        c.profile.playerCompetitor.information.name = "Me";
        const float speeds[] = {25.0f, 20.0f, 15.0f};
        for (int k = 0; k < 3; ++k) {
            ChampionshipCompetitor ai;
            ai.competitor = &MakeTemplate("ChampionshipAi" + std::to_string(k), speeds[k], false);
            ai.information.name = std::string(1, static_cast<char>('A' + k));
            c.profile.aiCompetitors.push_back(ai);
        }
        c.random = Engine::RandomSource(3);
        go.SetActive(true);
        return c;
    }

    static std::vector<std::pair<std::string, int>> Standings(const ChampionshipManager& c) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& e : c.competitors) out.emplace_back(e.information.name, e.points);
        return out;
    }

};

using Table = std::vector<std::pair<std::string, int>>;

TEST_F(RaceChampionshipTest, ARoundFromGridToPoints) {
    auto& c = MakeChampionship();
    // The scene's own settings differ from the round's; the round wins.
    auto& m = MakeManager(RaceType::TimeTrial, 1, 5, {});
    m.finishingSequence = finishingTimeline;
    EXPECT_EQ(RaceType::Circuit, m.raceType);
    EXPECT_EQ(1, m.lapCount);

    world.StepFrame(); // the manager's first frame puts the field on the grid
    ASSERT_EQ(4u, m.raceCompetitors.size());
    EXPECT_EQ(8u, m.gridPositions.size()); // not trimmed to opponents + 1
    for (std::size_t k = 0; k < c.competitors.size(); ++k)
        EXPECT_EQ(c.competitors[k].information.name, m.raceCompetitors[k]->competitorInformation.name);

    Table atFinish;
    RaceManager::OnRaceFinish.Subscribe([&] { atFinish = Standings(c); });
    world.StepFrame();
    m.DisableKinematic();
    m.StartCountdownSequence();
    RunUntil([&] { return m.raceFinished; }, 90.0);
    ASSERT_TRUE(m.raceFinished);
    const Table expected{{"Me", 10}, {"A", 6}, {"B", 4}, {"C", 2}};
    EXPECT_EQ(expected, Standings(c));
    EXPECT_EQ(expected, atFinish); // the last car's points are in before anyone hears of the finish
}

TEST_F(RaceChampionshipTest, ADisqualifiedCarScoresThePlaceItHeld) {
    auto& c = MakeChampionship();
    auto& m = MakeManager(RaceType::Circuit, 3, 1, {});
    m.finishingSequence = finishingTimeline;
    world.StepFrame();
    world.StepFrame();
    m.DisableKinematic();
    m.StartCountdownSequence();
    RunUntil([&] { return m.raceStarted; }, 5.0);
    world.StepSeconds(2.0);
    RaceCompetitor* last = m.GetCompetitorInPosition(4);
    ASSERT_NE(nullptr, last);
    ASSERT_FALSE(last->IsPlayer());
    const std::string name = last->competitorInformation.name;
    m.Disqualify(*last);
    m.Disqualify(*last); // a second report scores nothing more
    auto points = [&](const std::string& who) {
        for (const auto& e : c.competitors)
            if (e.information.name == who) return e.points;
        return -1;
    };
    EXPECT_EQ(2, points(name));
    RunUntil([&] { return m.raceFinished; }, 90.0);
    EXPECT_EQ(2, points(name));
    int total = 0;
    for (const auto& e : c.competitors) total += e.points;
    EXPECT_EQ(10 + 6 + 4 + 2, total); // the three still racing take places one to three
    EXPECT_EQ("Me", c.competitors.front().information.name);
}

TEST_F(RaceChampionshipTest, WithoutAChampionshipTheGridIsTrimmed) {
    auto& m = MakeManager(RaceType::Circuit, 1, 1, {20.0f});
    world.StepFrame();
    EXPECT_EQ(2u, m.gridPositions.size());
    EXPECT_TRUE(m.raceCompetitors.empty());
}

} // namespace
} // namespace RaceTest
