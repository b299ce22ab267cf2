// The competitor lists: rows from the template, results texts, unused rows, live gaps, the
// championship table and the logged faults.
#include "tests/race/hud/HudFixture.h"

#include "core/catalog/VehicleAiData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "race/RaceSeams.h"
#include "race/hud/ChampionshipResultsPanel.h"
#include "race/hud/HudSeams.h"
#include "race/hud/RaceEntryElement.h"
#include "race/hud/RaceHudBuilder.h"
#include "race/hud/RaceResultsPanel.h"
#include "race/hud/RaceStandingsPanel.h"
#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"
#include "race/hud/StartingGridPanel.h"
#include "race/scoring/ChampionshipManager.h"

namespace HudTest {
namespace {

class NamedSession : public IRaceSession {
public:
    bool IsOnlineMode() const override { return false; }
    std::string GetPlayerNickname() const override { return "Nadia"; }
};

class NamedCars : public IHudPlayerCars {
public:
    std::string GetCarName(RaceCompetitor&) const override { return "Kestrel GT"; }
};

class RaceEntryListTest : public HudFixture {
protected:
    // Works for any panel type that WireEntryList accepts. The RectTransform goes on first, then
    // the panel, and the wiring comes last because it needs the panel itself.
    template <typename T>
    T& List() {
        Engine::SceneObject& go = world.CreateObject("List");
        go.AddComponent<Engine::RectTransform>();
        T& list = go.AddComponent<T>();
        RaceHudBuilder::WireEntryList(list);
        return list;
    }
    NamedSession session;
    NamedCars cars;
    // The player is added first at position 1 and "AI i" gets position i + 1, so with Field(3)
    // rows 0, 1 and 2 hold the player, AI 1 and AI 2.
    void Field(int count) {
        AddCompetitor("Player", 1, true);
        for (int i = 1; i < count; ++i) AddCompetitor("AI " + std::to_string(i), i + 1);
    }
};

TEST_F(RaceEntryListTest, ResultsRowsShowTimesGapsAndDisqualification) {
    race->session = &session;
    AddCompetitor("Leader", 1).competitorVehicleInformation.name = "Bolt";
    RaceCompetitor& player = AddCompetitor("Player", 2, true);
    RaceCompetitor& slow = AddCompetitor("Slow", 3);
    RaceCompetitor& out = AddCompetitor("Out", 4);
    // Everyone is marked finished first and the exceptions follow, so "Out" is both finished and
    // disqualified: disqualification has to win and give DNF.
    for (RaceCompetitor* c : race->raceCompetitors) c->finished = true;
    race->raceCompetitors[0]->totalRaceTime = 70.0f;
    player.totalRaceTime = 75.5f;
    // Slow keeps a total time of 90 s but has not finished, so both its time and its gap must show
    // the placeholder instead of a running value.
    slow.finished = false;
    slow.totalRaceTime = 90.0f;
    out.disqualified = true;
    player.totalDistance = 12345.4f;

    RaceResultsPanel& list = List<RaceResultsPanel>();
    // Names are written only with updateColors on, as the next test shows, so the name checks
    // below need it.
    list.updateColors = true;
    list.playerCars = &cars;
    list.SetupEntries();
    list.UpdateEntryElements();
    ASSERT_EQ(4u, list.entryElements.size());
    const auto& e = list.entryElements;
    // The leader has no gap to itself and gets the placeholder behind the plus sign.
    EXPECT_EQ("+ --:--.---", TextOf(e[0].gapFromFirst));
    EXPECT_EQ("01:15.500", TextOf(e[1].totalTime));
    // The gap is the difference of total times: 75.5 - 70.0 = 5.5 s.
    EXPECT_EQ("+ 00:05.500", TextOf(e[1].gapFromFirst));
    EXPECT_EQ("--:--.---", TextOf(e[2].totalTime));
    EXPECT_EQ("--:--.---", TextOf(e[2].gapFromFirst));
    EXPECT_EQ("DNF", TextOf(e[3].totalTime));
    EXPECT_EQ("DNF", TextOf(e[3].gapFromFirst));
    // 12345.4 is shown as a whole number with a thousands separator.
    EXPECT_EQ("12,345", TextOf(e[1].totalDistance));

    // The player's row: own place shown, nickname, car name, highlight; the others the reverse.
    EXPECT_TRUE(e[1].position->GetSceneObject().ActiveSelf());
    EXPECT_EQ("2", TextOf(e[1].position));
    EXPECT_FALSE(e[0].position->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(e[1].realtimeGap->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(e[0].realtimeGap->GetSceneObject().ActiveSelf());
    EXPECT_EQ("Nadia", TextOf(e[1].competitorName));
    EXPECT_EQ("Leader", TextOf(e[0].competitorName));
    EXPECT_EQ(list.playerColor, e[1].competitorName->GetColor());
    EXPECT_EQ(Engine::Vector2(335, 70), e[1].panel->SizeDelta());
    EXPECT_EQ(Engine::Vector2(320, 45), e[0].panel->SizeDelta());
    EXPECT_EQ("Kestrel GT", TextOf(e[1].vehicleName));
    EXPECT_EQ("Bolt", TextOf(e[0].vehicleName));
    // Slow was given no vehicle name, so its row falls back to the general text for an AI car.
    EXPECT_EQ("AI Car", TextOf(e[2].vehicleName));

    // A separate step for the results panel: it sets the larger font on the player's row only, so
    // row 0 must not have size 32 afterwards.
    list.UpdateValuesForResultPanel();
    EXPECT_EQ(32.0f, e[1].competitorName->FontSize());
    EXPECT_NE(32.0f, e[0].competitorName->FontSize());
}

TEST_F(RaceEntryListTest, WithoutColoursNamesAreNotWrittenAndPlayerCarFallsBack) {
    Field(2);
    RaceResultsPanel& list = List<RaceResultsPanel>();
    list.SetupEntries();
    list.UpdateEntryElements();
    // updateColors is left off here, and with it the whole name text, not just its colour.
    EXPECT_EQ("", TextOf(list.entryElements[0].competitorName));
    // No playerCars service is set, so the row cannot ask for the car's name.
    EXPECT_EQ("Player Car", TextOf(list.entryElements[0].vehicleName));
}

TEST_F(RaceEntryListTest, CountryPicturesComeFromTheAvatarData) {
    Field(3);
    VehicleAiData avatars;
    avatars.PlayerAvatar = "Me";
    // Two AI pictures for three rows: row 0 takes PlayerAvatar, row 1 takes AiDatas[1], and row 2
    // is past the end, which must give an empty sprite and a warning, not a read out of range.
    avatars.AiDatas = {{"A0"}, {"A1"}};
    RaceResultsPanel& list = List<RaceResultsPanel>();
    list.SetupEntries();
    EXPECT_FALSE(list.entryElements[0].country->Enabled()); // off until filled
    list.VehicleAiData = &avatars;
    list.UpdateEntryElements();
    EXPECT_EQ("Me", list.entryElements[0].country->SpriteName());
    EXPECT_EQ("A1", list.entryElements[1].country->SpriteName()); // by row, as the data lists them
    EXPECT_TRUE(list.entryElements[2].country->Enabled());
    EXPECT_EQ("", list.entryElements[2].country->SpriteName());
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "[RacePanel] country sprite null for competitor 2"));
}

TEST_F(RaceEntryListTest, UnusedRowsAreHidden) {
    Field(8);
    RaceResultsPanel& list = List<RaceResultsPanel>();
    list.SetupEntries();
    // The field shrinks after eight rows were built. Rows are not removed, so the refresh has to
    // hide rows 5 to 7 and keep 0 to 4 active.
    race->raceCompetitors.resize(5);
    list.disableUnusedEntries = true;
    list.UpdateEntryElements();
    for (int j = 0; j < 8; ++j) EXPECT_EQ(j < 5, list.entries[j]->ActiveSelf()) << j;
}

TEST_F(RaceEntryListTest, SetupTwiceAddsRowsThatStayEmpty) {
    Field(4);
    RaceResultsPanel& list = List<RaceResultsPanel>();
    list.SetupEntries();
    // SetupEntries does not clear earlier rows; the second call appends four more, giving 4 + 4 =
    // 8.
    list.SetupEntries();
    ASSERT_EQ(8u, list.entries.size());
    ASSERT_EQ(8u, list.entryElements.size());
    // Only the first four element objects have their texts linked; the later ones are blank, so
    // code that walks entryElements has to expect empty references.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(i < 4, static_cast<bool>(list.entryElements[i].bestLap)) << i;
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info,
                                "[SetupEntries] Successfully created 8 entries with 8 element objects"));
    // This message counts the rows of one call, while the success message above gives the totals
    // of the list.
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "[SetupEntries] Creating 4 new entries"));
}

TEST_F(RaceEntryListTest, MissingReferencesAreLoggedAndChangeNothing) {
    Field(2);
    RaceResultsPanel& list = List<RaceResultsPanel>();
    list._entryPrefab = nullptr;
    list.SetupEntries();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[SetupEntries] _entryPrefab is null!"));
    // Wiring again puts the prefab back, so that the next failure can come only from the missing
    // _content.
    RaceHudBuilder::WireEntryList(list);
    list._content = nullptr;
    list.SetupEntries();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[SetupEntries] _content is null!"));
    // _content is still null at this point, so the missing RaceManager has to be reported even
    // when another reference is missing too.
    RaceManager::instance = nullptr;
    list.SetupEntries();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[SetupEntries] RaceManager.instance is null!"));
    // None of the three failed calls may leave a partly built row behind.
    EXPECT_TRUE(list.entries.empty());

    // Two separate guards: first no competitors at all, then competitors but no rows to write them
    // into. Each has its own warning.
    list.UpdateEntries(std::vector<RaceCompetitor*>{});
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "[RacePanel] competitors list is null or empty!"));
    list.UpdateEntries(race->raceCompetitors);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "[RacePanel] entryElements is null or empty!"));

    Engine::SceneObject& bare = world.CreateObject("Bare");
    // One blank element makes index 0 valid, so the warning comes from the bare object having no
    // RaceEntryElement and not from a missing slot.
    list.entryElements.emplace_back();
    list.SetupEntry(&bare, 0);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning,
                                "[SetupEntry] No RaceEntryElement components found in entry at index 0"));
    // Only one element exists, so the null entry must be reported before index 3 is used to look
    // anything up.
    list.SetupEntry(nullptr, 3);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[SetupEntry] Entry at index 3 is null!"));
}

TEST_F(RaceEntryListTest, StartingGridBuildsItsRowsWhenShort) {
    Field(3);
    StartingGridPanel& grid = List<StartingGridPanel>();
    // The grid works from its own _raceManager, which List() does not set; it has to warn and
    // return without touching rows.
    grid.UpdateEntryElements();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "[StartingGridPanel] RaceManager is null"));
    grid._raceManager = race;
    // With no rows yet, the update calls SetupEntries itself, so this panel can be refreshed
    // without a set-up call before it.
    grid.UpdateEntryElements();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Info, "[StartingGridPanel] Обновляем элементы для 3 участников"));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning,
                                "[StartingGridPanel] entryElements не инициализированы! Вызываем SetupEntries"));
    EXPECT_EQ(3u, grid.entryElements.size());
    // Four competitors now need four rows and three exist. The set-up it triggers appends a row
    // for each competitor, not just the missing one: 3 + 4 = 7.
    AddCompetitor("Late", 4);
    grid.UpdateEntryElements();
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning,
                                "[StartingGridPanel] Недостаточно элементов UI! Нужно: 4, есть: 3"));
    EXPECT_EQ(7u, grid.entryElements.size());
}

TEST_F(RaceEntryListTest, StandingsShowLiveDistanceGapsEveryQuarterSecond) {
    RaceCompetitor& player = AddCompetitor("Player", 1, true);
    RaceCompetitor& a = AddCompetitor("A", 2);
    RaceCompetitor& b = AddCompetitor("B", 3);
    RaceCompetitor& c = AddCompetitor("C", 4);
    // Gaps are the other car's distance minus the player's: 12.5, 13.5 and -3.2. Halves round to
    // the even number, which is why 12.5 gives "12M" and 13.5 gives "14M".
    player.totalDistance = 100.0f;
    a.totalDistance = 112.5f;
    b.totalDistance = 113.5f;
    c.totalDistance = 96.8f;
    RaceStandingsPanel& list = List<RaceStandingsPanel>();
    list.gapDisplayMode = GapDisplayMode::Distance;
    world.StepFrame(); // first frame: rows made and filled
    ASSERT_EQ(4u, list.entryElements.size());
    // The player's own row has no gap to show and stays blank.
    EXPECT_EQ("", TextOf(list.entryElements[0].realtimeGap));
    EXPECT_EQ("12M", TextOf(list.entryElements[1].realtimeGap));
    EXPECT_EQ("14M", TextOf(list.entryElements[2].realtimeGap));
    EXPECT_EQ("-3M", TextOf(list.entryElements[3].realtimeGap));

    a.totalDistance = 150.0f;
    // 0.1 s is inside the quarter-second interval, so the text keeps the old gap. The next step
    // brings the total to 0.3 s, and 150 - 100 = 50 appears.
    world.StepSeconds(0.1);
    EXPECT_EQ("12M", TextOf(list.entryElements[1].realtimeGap));
    world.StepSeconds(0.2);
    EXPECT_EQ("50M", TextOf(list.entryElements[1].realtimeGap));
}

// FormatTimeGap has to give the same text as the general "F1" formatter. The values cover signed
// zero, ties such as 0.25, a small negative that rounds to zero, and a carry into a new digit, as
// with -99.96.
TEST(RaceStandingsGapText, WritesTheF1FormatOfEveryGap) {
    const auto& culture = Engine::CultureInfo::Current();
    for (float gap : {1.24f, -0.76f, 0.0f, -0.0f, 0.25f, -0.25f, 0.05f, -0.04f, 0.95f, 12.35f, -99.96f, 123456.7f, 3.0f})
        EXPECT_EQ(Engine::NumberFormat::Format(gap, "F1", culture), RaceStandingsPanel::FormatTimeGap(gap)) << gap;
    // Fixed texts as well, so that an error shared by both formatters would still show.
    EXPECT_EQ("1.2", RaceStandingsPanel::FormatTimeGap(1.24f));
    EXPECT_EQ("-0.8", RaceStandingsPanel::FormatTimeGap(-0.76f));
    EXPECT_EQ("0.0", RaceStandingsPanel::FormatTimeGap(0.0f));
}

TEST_F(RaceEntryListTest, StandingsFollowAChangeOfOrderWithinAQuarterSecond) {
    AddCompetitor("Player", 1, true);
    AddCompetitor("A", 2);
    AddCompetitor("B", 3);
    RaceStandingsPanel& list = List<RaceStandingsPanel>();
    list.updateColors = true;
    world.StepFrame();
    ASSERT_EQ(3u, list.entryElements.size());
    EXPECT_EQ("A", TextOf(list.entryElements[1].competitorName));

    // B passes A just after the rows were filled: the rows show it with the next refresh, not at once.
    std::swap(race->raceCompetitors[1], race->raceCompetitors[2]);
    // A direct call is held back by the same interval as the panel's own refresh; without that,
    // every caller could force the rows to be rewritten each frame.
    list.UpdateEntryElements();
    EXPECT_EQ("A", TextOf(list.entryElements[1].competitorName));
    world.StepSeconds(0.3);
    EXPECT_EQ("B", TextOf(list.entryElements[1].competitorName));
    EXPECT_EQ("A", TextOf(list.entryElements[2].competitorName));
    world.StepSeconds(0.5);
    // Long after, a change is shown at once.
    std::swap(race->raceCompetitors[1], race->raceCompetitors[2]);
    list.UpdateEntryElements();
    EXPECT_EQ("A", TextOf(list.entryElements[1].competitorName));
}

TEST_F(RaceEntryListTest, ChampionshipTableNumbersRowsInStandingsOrder) {
    Engine::SceneObject& holder = world.CreateObject("Championship");
    // The holder is inactive before the component is added and instance is assigned by hand, so
    // the test supplies the table without relying on the manager's own start-up.
    holder.SetActive(false);
    ChampionshipManager& championship = holder.AddComponent<ChampionshipManager>();
    ChampionshipManager::instance = &championship;
    for (auto [name, points] : {std::pair{"Zed", 10}, std::pair{"Amy", 25}, std::pair{"Bob", 3}}) {
        ChampionshipCompetitor entry;
        entry.information.name = name;
        entry.points = points;
        championship.competitors.push_back(entry);
    }
    // Amy, the middle entry, is the player, which is what gives row 1 the text "Player Car".
    championship.competitors[1].isPlayer = true;

    ChampionshipResultsPanel& table = List<ChampionshipResultsPanel>();
    // SetupEntries takes the row count from the race, not from the championship, so the race needs
    // three competitors too.
    Field(3);
    table.SetupEntries();
    table.positionDisplayMode = PositionDisplayMode::Ordinal;
    table.UpdateEntryElements();
    // Rows follow the order of the competitors vector and are not sorted by points: Zed with 10 is
    // "1st" ahead of Amy with 25. The vector has to arrive in standings order.
    const char* names[] = {"Zed", "Amy", "Bob"};
    const char* places[] = {"1st", "2nd", "3rd"};
    const char* points[] = {"10", "25", "3"};
    const char* cars[] = {"AI Car", "Player Car", "AI Car"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(places[i], TextOf(table.entryElements[i].position));
        EXPECT_EQ(names[i], TextOf(table.entryElements[i].competitorName));
        EXPECT_EQ(points[i], TextOf(table.entryElements[i].totalPoints));
        EXPECT_EQ(cars[i], TextOf(table.entryElements[i].vehicleName));
    }
    // Without the instance the rows show the fallbacks, although UpdateEntries is still handed a
    // full list. Clearing the static pointer also keeps it from outliving this test's world.
    ChampionshipManager::instance = nullptr;
    table.UpdateEntries(championship.competitors);
    EXPECT_EQ("Unknown", TextOf(table.entryElements[0].competitorName));
    EXPECT_EQ("Unknown Car", TextOf(table.entryElements[0].vehicleName));
    EXPECT_EQ("0", TextOf(table.entryElements[0].totalPoints));
}

} // namespace
} // namespace HudTest
