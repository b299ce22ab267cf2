/*
 * Checks how the menu components read, write and display their state: leaderboards, unlocks,
 * names, languages, texts and coins. The fixture's DataRef holds the game content, and the mode
 * components size and fill their lists from it, so a test sets the content first and calls Init
 * afterwards. Saved records are underscore-separated strings, tested both by round trip and with
 * damaged or outdated input. Text tests also need the LanguageManager that Texts() adds, and the
 * letter-by-letter ones an InfoPlayerKQ, whose flag tells whether a sentence is being written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Records.h"
#include "engine/core/Transform.h"
#include "engine/io/Preferences.h"
#include "engine/render/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using ::testing::ElementsAre;
using Lead = GameModeTimeTrial::leadEntry;

struct MenuState : ::testing::Test {
    // Declared before the world, so it is destroyed after it and outlasts every component.
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    Engine::SceneObject& root = world.CreateObject("AllScenes");
    DataRef& data = root.AddComponent<DataRef>();

    // Replaces the whole list with default tracks, so changes to single tracks must follow this
    // call. The count must not be negative: the cast would turn it into a huge size.
    void Tracks(int n) {
        data.tracksData.listTrackParams.assign(static_cast<std::size_t>(n), TracksData::trackParams{});
    }
    // Adds a new LanguageManager at each call, so use it once per test. In the one text set,
    // entries 0 and 1 have two languages while entries 2 and 3 have only the first, which lets a
    // test ask for a missing translation.
    LanguageManager& Texts() {
        auto& texts = root.AddComponent<LanguageManager>();
        TextDatas d;
        d.TextsList = {{{"LAPS", "КРУГИ"}}, {{"Track A", "Трасса A"}}, {{"Track B"}}, {{"Track C"}}};
        texts._GlobalTextDatas.textDatasList = {d};
        return texts;
    }
};

TEST_F(MenuState, LeaderboardRecordWritesAndReads) {
    Tracks(3);
    auto& tt = root.AddComponent<GameModeTimeTrial>();
    tt.listLeaderboardByTrack = {{{Lead("A", 61000), Lead("B", 75500)}}, {}, {{Lead("C", 59000)}}};
    // Each track writes its entry count, then a name and a time per entry. Track 0 gives
    // 2_A_61000_B_75500, the empty track 1 just 0, and track 2 gives 1_C_59000. Nothing but the
    // counts marks where a track ends.
    EXPECT_EQ(tt.SaveLeaderboards(), "2_A_61000_B_75500_0_1_C_59000");
    tt.listLeaderboardByTrack = {{}, {}};
    EXPECT_EQ(tt.SaveLeaderboards(), "0_0");
    tt.listLeaderboardByTrack = {{{Lead("A", 1)}}, {}};
    EXPECT_EQ(tt.SaveLeaderboards(), "1_A_1_0");

    tt.InitLeaderboards("2_A_61000_B_75500_0_1_C_59000");
    // Stops the test on a wrong size, since the lines below index the list.
    ASSERT_EQ(tt.listLeaderboardByTrack.size(), 3u);
    EXPECT_THAT(tt.listLeaderboardByTrack[0].listLeadEntry, ElementsAre(Lead("A", 61000), Lead("B", 75500)));
    EXPECT_TRUE(tt.listLeaderboardByTrack[1].listLeadEntry.empty());
    EXPECT_THAT(tt.listLeaderboardByTrack[2].listLeadEntry, ElementsAre(Lead("C", 59000)));
    // A second load replaces the first.
    tt.InitLeaderboards("2_A_61000_B_75500_0_1_C_59000");
    EXPECT_EQ(tt.SaveLeaderboards(), "2_A_61000_B_75500_0_1_C_59000");
}

TEST_F(MenuState, LeaderboardReaderToleratesDamagedAndChangedRecords) {
    struct Case {
        const char* record;
        int tracks;
        std::vector<std::vector<Lead>> expected;
        int damaged = 0; // entries left out, which the loader keeps the record for
    };
    // One byte over the limit. The table keeps a pointer into this string, so it has to outlive
    // the table.
    const std::string longName = "1_" + std::string(GameModeTimeTrial::MaxStoredNameBytes + 1, 'N') + "_5";
    // Damage costs as little as possible. In 2_A_x_B_7 the bad time drops only A's entry and
    // reading goes on with B, counted as one damaged entry. A count of 9 with one entry present
    // keeps that entry and counts no damage. An unreadable count leaves the boards empty, also
    // without damage.
    const std::vector<Case> cases = {
        {"2_A_61000_B_75500_0_1_C_59000", 2, {{Lead("A", 61000), Lead("B", 75500)}, {}}},    // a track removed
        {"1_A_5", 3, {{Lead("A", 5)}, {}, {}}},                                              // tracks added
        {"9_A_5", 2, {{Lead("A", 5)}, {}}},                                                  // count past the end
        {"2_A_x_B_7", 1, {{Lead("B", 7)}}, 1},                                               // a time that is no number
        {"zz_A_5", 2, {{}, {}}},                                                             // a count that is no number
        {"-3_A_5", 1, {{}}},
        {longName.c_str(), 1, {{}}, 1},                                                      // a name no wheel writes
    };
    for (const Case& c : cases) {
        Tracks(c.tracks);
        // A new object per case, so boards and damage counts of the previous record cannot leak
        // in.
        auto& tt = world.CreateObject().AddComponent<GameModeTimeTrial>();
        tt.InitLeaderboards(c.record);
        EXPECT_EQ(tt.damagedEntries, c.damaged) << c.record;
        ASSERT_EQ(tt.listLeaderboardByTrack.size(), c.expected.size()) << c.record;
        for (std::size_t t = 0; t < c.expected.size(); ++t)
            EXPECT_EQ(tt.listLeaderboardByTrack[t].listLeadEntry, c.expected[t]) << c.record << " track " << t;
    }
}

TEST_F(MenuState, TracksAddedSinceTheLeaderboardRecordStartFromTheirDefaults) {
    Tracks(3);
    // All three tracks get the default, so an empty board on track 1 proves that a saved 0 is
    // respected and not taken for a missing track.
    for (auto& track : data.tracksData.listTrackParams) track.listLeadeboardEntries = {{"Zed", 40000}};
    auto& tt = root.AddComponent<GameModeTimeTrial>();
    // Two tracks saved, the second emptied by the player's runs: only the third is new.
    tt.InitLeaderboards("1_A_5_0");
    ASSERT_EQ(tt.listLeaderboardByTrack.size(), 3u);
    EXPECT_THAT(tt.listLeaderboardByTrack[0].listLeadEntry, ElementsAre(Lead("A", 5)));
    EXPECT_TRUE(tt.listLeaderboardByTrack[1].listLeadEntry.empty());
    EXPECT_THAT(tt.listLeaderboardByTrack[2].listLeadEntry, ElementsAre(Lead("Zed", 40000)));
    // The default given to the new track is now part of the record, so the next load treats it as
    // saved.
    EXPECT_EQ(tt.SaveLeaderboards(), "1_A_5_0_1_Zed_40000");
}

TEST_F(MenuState, FirstStartGivesEachTrackOneLeaderboardWithItsDefaults) {
    Tracks(2);
    data.tracksData.listTrackParams[0].listLeadeboardEntries = {{"Ann", 90000}};
    auto& tt = root.AddComponent<GameModeTimeTrial>();
    tt.Init("");
    tt.InitLeaderboards("");
    ASSERT_EQ(tt.listLeaderboardByTrack.size(), 2u);
    // Track 0 gets its single default entry; track 1 has none and writes 0.
    EXPECT_EQ(tt.SaveLeaderboards(), "1_Ann_90000_0");
    EXPECT_THAT(tt.listTimeTrialTrackState, ElementsAre(true, true));
}

TEST_F(MenuState, ModeRecordsRoundTripAndKeepToTheContent) {
    Tracks(3);
    // Locked in the content, so a state taken from the content differs from a plain true.
    data.tracksData.listTrackParams[2].isUnlockedArcade = false;
    auto& arcade = root.AddComponent<GameModeArcade>();
    arcade.Init("");
    EXPECT_THAT(arcade.listArcadeTrackState, ElementsAre(true, true, false));
    arcade.Init("F_T_T_T_T"); // a second load, from a record with more tracks than the content now has
    // Only the first three of the five saved flags are used, and the saved T overrides the
    // content's lock on track 2.
    EXPECT_THAT(arcade.listArcadeTrackState, ElementsAre(false, true, true));
    arcade.Init("T");
    // The record covers track 0 only; tracks 1 and 2 fall back to the content, true and false.
    EXPECT_THAT(arcade.listArcadeTrackState, ElementsAre(true, true, false));

    data.championshipModeData.listOfChampionship.resize(2);
    data.championshipModeData.listOfChampionship[1].Unlock = false;
    auto& champ = root.AddComponent<GameModeChampionship>();
    champ.Init("");
    EXPECT_EQ(champ.Save(), "2_T_F_2_-1_-1_0");
    champ.Init("2_T_T_2_-1_3_1");
    EXPECT_EQ(champ.Save(), "2_T_T_2_-1_3_1");
    champ.Init("2_T"); // cut short
    // Nothing of the previous load survives a short record: the second flag returns to F, and the
    // 3 and 1 return to -1 and 0.
    EXPECT_EQ(champ.Save(), "2_T_F_2_-1_-1_0");
}

TEST_F(MenuState, NameListPutsPlayersFirst) {
    data.vehicleGlobalData.aiNamesList.resize(3);
    data.vehicleGlobalData.aiNameRandom = false;
    PlayerMainMenuSelection selection;
    selection.HowManyPlayer = 2;
    // The component only points at the local selection, so the names must be generated while this
    // test body runs.
    root.AddComponent<InfoRememberMainMenuSelection>().playerMainMenuSelection = &selection;
    auto& global = root.AddComponent<GameModeGlobal>();
    global.GenerateNameList();
    // Players are negative numbers, -1 for the first and -2 for the second, while 0 and up index
    // the AI names. Two players and three names make five.
    EXPECT_THAT(global.vehicleNames, ElementsAre(-1, -2, 0, 1, 2));
    data.vehicleGlobalData.aiNameRandom = true;
    // A second call rebuilds the list instead of adding to it: there are still five values.
    global.GenerateNameList();
    std::vector<int> sorted = global.vehicleNames;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_THAT(sorted, ElementsAre(-2, -1, 0, 1, 2));
    // Only the AI names may be shuffled; the players keep the first two places in order.
    EXPECT_THAT(std::vector<int>(global.vehicleNames.begin(), global.vehicleNames.begin() + 2), ElementsAre(-1, -2));
}

TEST_F(MenuState, TrackNameFollowsTheCustomOrder) {
    Texts();
    Tracks(3);
    // Text entry 0 is LAPS, so track i uses entry i + 1.
    for (int i = 0; i < 3; ++i) data.tracksData.listTrackParams[static_cast<std::size_t>(i)].NameIDMultiLanguage = i + 1;
    data.arcadeModeData.bDisplayTrackUsingTrackListOrder = false;
    // The first place in the custom order holds track 2, whose name is entry 3, "Track C". The
    // plain list order would give "Track A".
    data.arcadeModeData.customTrackList = {2, 0, 1};
    root.AddComponent<GameModeArcade>();
    auto& global = root.AddComponent<GameModeGlobal>();
    EXPECT_EQ(global.NameOfTheTrackDependingGameMode(), "Track C");
}

TEST_F(MenuState, GateChecksOnlyTheUsedFlags) {
    auto& gate = root.AddComponent<InfoPlayerKQ>();
    // This state uses none of the four flags, while the default state beside it does. Raising one
    // flag then closes the gate for state 0 only.
    InfoPlayerKQ::CheckState none;
    none.b_Use_IsSentenceInProcess = none.b_Use_IsPageInProcess = none.b_Use_IsAvailableToDoSomething =
        none.b_Use_ProcessToDisplayNewPageInProgress = false;
    gate.listCheckStates = {InfoPlayerKQ::CheckState{}, none};
    gate.b_IsPageCustomPartInProcess = false;
    EXPECT_TRUE(gate.returnCheckState(0));
    gate.b_ProcessToDisplayNewPageInProgress = true;
    EXPECT_FALSE(gate.returnCheckState(0));
    EXPECT_TRUE(gate.returnCheckState(1));
    // A state the scene lacks is the idle one, not a crash.
    EXPECT_FALSE(gate.returnCheckState(7));
    gate.b_ProcessToDisplayNewPageInProgress = false;
    // The unknown index was refused while the flag was up and passes now, so it follows the flags
    // rather than giving a fixed answer.
    EXPECT_TRUE(gate.returnCheckState(7));
}

TEST_F(MenuState, TextsLookUpComposeAndClampTheLanguage) {
    LanguageManager& texts = Texts();
    EXPECT_EQ(texts.String_ReturnText(0, 0), "LAPS");
    texts.currentLanguage = 1;
    EXPECT_EQ(texts.String_ReturnText(0, 0), "КРУГИ");
    EXPECT_EQ(texts.String_ReturnText(0, 2), kTextMissing); // the entry lacks language 1: no fallback
    // The first argument picks the text set, the second the entry; either one out of range gives
    // the missing-text marker.
    EXPECT_EQ(texts.String_ReturnText(5, 0), kTextMissing);
    EXPECT_EQ(texts.String_ReturnText(0, 99), kTextMissing);
    texts.currentLanguage = 0;
    // The first part is literal, the second is looked up in set 0, entry 0. The flag only decides
    // whether a blank goes between parts.
    EXPECT_EQ(ComposeText({TextEntry("12"), TextEntry(0, 0)}, true), "12 LAPS");
    EXPECT_EQ(ComposeText({TextEntry("12"), TextEntry(0, 0)}, false), "12LAPS");

    Engine::Preferences::SetInt("LG", 1);
    texts.Bool_InitLanguage();
    EXPECT_EQ(texts.currentLanguage, 1);
    Engine::Preferences::SetInt("LG", 2); // more than the texts have
    texts.Bool_InitLanguage();
    // The texts have languages 0 and 1, so a saved 2 falls back to 0. The corrected value is also
    // written back; the -1 default in the check tells a stored 0 from a missing key.
    EXPECT_EQ(texts.currentLanguage, 0);
    EXPECT_EQ(Engine::Preferences::GetInt("LG", -1), 0);
    Engine::Preferences::DeleteKey("LG");
    // Set away from 0, so that the 0 below shows a real reset when no language is saved.
    texts.currentLanguage = 1;
    texts.Bool_InitLanguage();
    EXPECT_EQ(texts.currentLanguage, 0);
    EXPECT_TRUE(Engine::Preferences::HasKey("LG"));
}

TEST_F(MenuState, ChangingTheLanguageRefreshesWidgetsBelowActiveCanvases) {
    LanguageManager& texts = Texts();
    // Builds a label below the given canvas. It is switched on or off last, once both components
    // are in place.
    auto widget = [&](Engine::SceneObject& canvas, bool active) -> CurrentText& {
        auto& obj = world.CreateObject("label");
        obj.GetTransform().SetParent(&canvas.GetTransform());
        obj.AddComponent<Engine::Text>();
        auto& t = obj.AddComponent<CurrentText>();
        obj.SetActive(active);
        return t;
    };
    auto& shown = world.CreateObject("Shown");
    shown.AddComponent<Engine::Canvas>();
    auto& hiddenCanvas = world.CreateObject("Hidden");
    hiddenCanvas.AddComponent<Engine::Canvas>();
    CurrentText& visible = widget(shown, true);
    CurrentText& inactive = widget(shown, false);
    CurrentText& underHidden = widget(hiddenCanvas, true);
    // The label below stays active itself, so only its canvas can be what keeps it from being
    // refreshed.
    hiddenCanvas.SetActive(false);
    world.StepFrame();
    texts.Bool_UpdateSelectedLanguage(1, true);
    EXPECT_EQ(visible.Shown(), "КРУГИ");
    // Inactive labels below an active canvas are refreshed too, so they already have the right
    // language when shown later.
    EXPECT_EQ(inactive.Shown(), "КРУГИ");
    EXPECT_NE(underHidden.Shown(), "КРУГИ");
}

TEST_F(MenuState, LetterByLetterWritesOneStepAtATime) {
    Texts();
    root.AddComponent<InfoPlayerKQ>();
    auto& obj = world.CreateObject("Sentence");
    obj.AddComponent<Engine::Text>();
    auto& text = obj.AddComponent<CurrentText>();
    // Counts the letters written in addition to the first, so 0 means one per step. With a
    // duration of 0, a step takes one frame.
    text.sentenceHowManyLetter = 0;
    text.sentenceSpeedDuration = 0.0f;
    auto clip = Engine::AudioClip::Create("tick", 0.1f);
    text.NewTextManageByScript_LetterByLetter({TextEntry("AB|C")}, true, clip.get(), true);
    EXPECT_TRUE(InfoPlayerKQ::instance->b_IsSentenceInProcess);
    std::vector<std::string> steps;
    for (int i = 0; i < 4; ++i) {
        world.StepFrame();
        steps.push_back(text.Shown());
    }
    // The bar in the source text becomes a line break and takes a step of its own.
    EXPECT_THAT(steps, ElementsAre("A", "AB", "AB\n", "AB\nC"));
    // Four steps but one sound: the tick does not follow every step.
    EXPECT_EQ(text.soundedSteps, 1);
    // The busy flag drops only some frames after the last letter, so whoever waits on it waits a
    // little longer than the writing.
    world.StepFrames(2);
    EXPECT_FALSE(InfoPlayerKQ::instance->b_IsSentenceInProcess);
}

TEST_F(MenuState, LetterByLetterWritesWholeRussianLetters) {
    Texts();
    root.AddComponent<InfoPlayerKQ>();
    auto& obj = world.CreateObject("Sentence");
    obj.AddComponent<Engine::Text>();
    auto& text = obj.AddComponent<CurrentText>();
    text.sentenceSpeedDuration = 0.0f;
    // One letter a step, then the default two: a blank (one byte) between two-byte letters.
    const std::vector<std::pair<float, std::vector<std::string>>> cases = {
        {0.0f, {"Я", "ЯЗ", "ЯЗ ", "ЯЗ Ы"}},
        {1.0f, {"ЯЗ", "ЯЗ Ы", "ЯЗ ЫК"}},
    };
    for (const auto& [further, expected] : cases) {
        text.sentenceHowManyLetter = further;
        // The same widget is used for both rows, so the new sentence must start from nothing and
        // not continue the old one.
        text.NewTextManageByScript_LetterByLetter({TextEntry("ЯЗ ЫК")}, true, nullptr, true);
        std::vector<std::string> steps;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            world.StepFrame();
            steps.push_back(text.Shown());
        }
        EXPECT_EQ(steps, expected) << "further letters " << further;
        // Lets the sentence finish before the next row: after four single-letter steps one of the
        // five characters is still to come.
        world.StepFrames(4);
        EXPECT_EQ(text.Shown(), "ЯЗ ЫК");
    }
}

TEST_F(MenuState, CoinsAreShownWithBlankGroupsAndLoadedSafely) {
    // Groups of three are counted from the right, and the minus sign is not part of a group: -1500
    // becomes "-1 500".
    const std::vector<std::pair<long long, std::string>> formats = {
        {0, "0"}, {999, "999"}, {1000, "1 000"}, {1234567, "1 234 567"}, {-1500, "-1 500"}};
    for (const auto& [amount, text] : formats) EXPECT_EQ(FormatCoins(amount), text);

    Texts();
    auto& wallet = root.AddComponent<InfoCoins>();
    // A coin label: label / child 0 / child 1 with the text, on an inactive page.
    auto& page = world.CreateObject("Page");
    auto& label = world.CreateObject("Coins");
    label.GetTransform().SetParent(&page.GetTransform());
    label.AddComponent<btnCoin>();
    auto& frame = world.CreateObject("Frame");
    frame.GetTransform().SetParent(&label.GetTransform());
    // The icon has to be created before the amount, because the label's text is found by position:
    // child 0, then child 1.
    world.CreateObject("Icon").GetTransform().SetParent(&frame.GetTransform());
    auto& amount = world.CreateObject("Amount");
    amount.GetTransform().SetParent(&frame.GetTransform());
    amount.AddComponent<Engine::Text>();
    auto& shown = amount.AddComponent<CurrentText>();
    // Coin labels on hidden pages must be updated as well, otherwise a page would open with an old
    // amount.
    page.SetActive(false);

    wallet.currentPlayerCoins = 1234567;
    // Adding 0 leaves the balance alone and only redraws the labels.
    wallet.UpdateCoins(0);
    EXPECT_EQ(shown.Shown(), "1 234 567");
    wallet.currentPlayerCoins = 1000;
    wallet.InitCoins("");
    EXPECT_EQ(wallet.currentPlayerCoins, 1000);
    wallet.InitCoins("2500_x");
    // Only the field before the first underscore is read.
    EXPECT_EQ(wallet.currentPlayerCoins, 2500);
    wallet.InitCoins("12abc");
    // The field must be a number as a whole: "12abc" is not read as 12. The balance and the label
    // keep 2500, and the log names the rejected text.
    EXPECT_EQ(wallet.currentPlayerCoins, 2500);
    EXPECT_TRUE(world.Log().Contains("Saved coins \"12abc\""));
    EXPECT_EQ(shown.Shown(), "2 500");
}

TEST_F(MenuState, PlatformSwitchesAndSingleHolders) {
    GlobalDatas g;
    g.b_DesktopOtherUIEnterSelect = true;
    EXPECT_TRUE(g.returnButtonNavigationAllowed());
    g.selectedPlatform = 1;
    // The desktop flag is still set but has no effect on platform 1.
    EXPECT_FALSE(g.returnButtonNavigationAllowed());
    g.selectedPlatform = 2;
    // Platform 2 allows all four.
    EXPECT_TRUE(g.returnPageInitSetSelectedButtonAllowed() && g.returnPageInSetSelectedButtonAllowed() &&
                g.returnPageOutSetSelectedButtonAllowed() && g.returnButtonNavigationAllowed());
    EXPECT_EQ(TracksData{}.listArcadeCoins, (std::vector<int>{1500, 1000, 750, 500, 250, 125, 75, 50}));
    EXPECT_EQ(ChampionshipModeData{}.listEndChampionshipCoins,
              (std::vector<int>{20000, 17500, 15000, 11000, 9000, 7000, 5000, 2000}));

    world.CreateObject("Later").AddComponent<DataRef>();
    world.StepFrame();
    // The first holder stays. The second is removed together with its whole object, which is
    // looked for only after a frame has passed.
    EXPECT_EQ(DataRef::instance.Get(), &data);
    EXPECT_EQ(Engine::SceneObject::Find("Later"), nullptr);
}

} // namespace
} // namespace Arcade::Testing
