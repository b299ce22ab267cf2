// The time-trial result page's name entry and leaderboard, the table view and its menu steps.
#include <gtest/gtest.h>

#include "arcade/menus/results/Leaderboard.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "tests/arcade/menus/results/ResultFixture.h"

namespace Arcade::Testing {
namespace {

// Drives the name wheel, the stored times and the score table through live components in a scene
// stepped by hand. In the first scene each test calls InitTimeTrialResult before it types;
// Validate then turns the shown name and timeScore into an entry of track 0's list and starts the
// saves. The second scene runs the other way, from stored entries or a flat list of values to rows
// under a content object. Both sit on the race fixture, whose mode state, wallet and save store
// the components share.
struct TimeTrialPage : RaceScene {
    // Members are initialised from top to bottom after the RaceScene base, so page has to stay
    // above the objects parented to it and above the component added to it.
    Engine::SceneObject& page = Object("TimeTrialPage");
    Engine::SceneObject& name = TextObject("PlayerName", &page);
    Engine::SceneObject& score = TextObject("Score", &page);
    LeaderboardSaveName& entry = page.AddComponent<LeaderboardSaveName>();
    std::vector<Engine::SceneObject*> cells;

    explicit TimeTrialPage(std::vector<std::string> alphabet = {"A", "B", "C", "D", "E", "F", "G", "H"}) : RaceScene(1, 1) {
        entry.arrChara = std::move(alphabet);
        // Nine cells over the default eight letters make the display wrap: cell 8 shows letter 8 %
        // 8 = 0.
        for (int i = 0; i < 9; ++i) {
            Engine::SceneObject& cell = Object(std::string("Cell") + std::to_string(i), &page);
            entry.txt_Center.emplace_back(&cell.AddComponent<Engine::Text>());
            cells.push_back(&cell);
        }
        entry.txtPlayerName = Engine::Ref<CurrentText>(name.GetComponent<CurrentText>());
        entry.txt_Leaderboard_Score = Engine::Ref<CurrentText>(score.GetComponent<CurrentText>());
        // The frame runs only once the lists and references are filled, so the components' first
        // frame meets a complete page.
        world.StepFrame();
    }
    std::string Name() const { return name.GetComponent<CurrentText>()->Shown(); }
    std::vector<GameModeTimeTrial::leadEntry>& Board() { return timeTrial.listLeaderboardByTrack[0].listLeadEntry; }
    // Works for A to H on the default alphabet only, because a letter's index is taken as its
    // distance from 'A' modulo 8.
    void Type(const std::string& letters) {
        for (char c : letters) {
            // Inverts the lookup in AddLetter, which takes the letter at cmpt plus OffsetLetter.
            // With an offset of 4, 'B' gives (1 - 4 + 8) % 8 = 5, and (5 + 4) % 8 leads back to
            // index 1. Adding 8 keeps the left side of % from going negative.
            entry.cmpt = (c - 'A' - entry.OffsetLetter + 8) % 8;
            entry.AddLetter();
        }
    }
};

TEST(NameEntry, TheWheelPicksTheLetterAtItsOffsetAndWrapsBothWays) {
    TimeTrialPage scene;
    EXPECT_TRUE(scene.entry.InitTimeTrialResult());
    EXPECT_EQ(scene.Name(), "-");
    EXPECT_EQ(scene.cells[0]->GetComponent<Engine::Text>()->GetText(), "A");
    EXPECT_EQ(scene.cells[8]->GetComponent<Engine::Text>()->GetText(), "A") << "nine cells on eight letters";
    // The letter taken is not the one in cell 0 but the one OffsetLetter further on: cmpt 0 gives
    // index 4, E. After a step back cmpt is 7, cell 0 shows H, and (7 + 4) % 8 = 3 gives D.
    scene.entry.AddLetter();
    EXPECT_EQ(scene.Name(), "E");
    scene.entry.SupprLetter();
    scene.entry.Display_Last_Letter();
    EXPECT_EQ(scene.entry.cmpt, 7);
    EXPECT_EQ(scene.cells[0]->GetComponent<Engine::Text>()->GetText(), "H");
    scene.entry.AddLetter();
    EXPECT_EQ(scene.Name(), "D");
    scene.entry.Display_Next_Letter();
    EXPECT_EQ(scene.entry.cmpt, 0);
}

TEST(NameEntry, NamesStopAtTheLetterLimitAndFallBackToADash) {
    TimeTrialPage scene;
    scene.entry.InitTimeTrialResult();
    // The sixth letter is ignored; it does not push out the fifth.
    scene.Type("ABCDEF");
    EXPECT_EQ(scene.Name(), "ABCDE");
    for (int i = 0; i < 4; ++i) scene.entry.SupprLetter();
    EXPECT_EQ(scene.Name(), "A");
    scene.entry.SupprLetter();
    EXPECT_EQ(scene.Name(), "-");
    // The dash is a placeholder and not a letter, so B replaces it instead of giving "-B".
    scene.Type("B");
    EXPECT_EQ(scene.Name(), "B");
    scene.entry.step = 1;
    scene.Type("C");
    scene.entry.SupprLetter();
    EXPECT_EQ(scene.Name(), "B") << "the wheel is closed after the first step";
}

TEST(NameEntry, SeparatorsNeverReachTheRecord) {
    // A stored name and an alphabet cell that hold separators.
    TimeTrialPage scene({"A", "_", "|", "B", "", "C", "D", "E"});
    // The stored name is cleaned before it is cut: dropping both separators leaves ABCDEFG, whose
    // first five letters are shown. Cutting first would leave only ABC.
    Engine::Preferences::SetString("LastTimeTrialPlayer", "A_B|CDEFG");
    scene.entry.InitTimeTrialResult();
    EXPECT_EQ(scene.Name(), "ABCDE");
    for (int i = 0; i < 5; ++i) scene.entry.SupprLetter();
    // Cells 1, 2 and 4 hold the underscore, the bar and the empty string. A blank still counts as
    // a letter, so the name ends up three long.
    for (int cell : {1, 2, 4}) {
        scene.entry.cmpt = (cell - scene.entry.OffsetLetter + 8) % 8;
        scene.entry.AddLetter();
    }
    EXPECT_EQ(scene.Name(), "   ") << "a separator cell adds a blank, as an empty one";
    // These letters take two bytes each in UTF-8, so a limit counted in bytes would cut the third
    // one in half.
    EXPECT_EQ(LeaderboardSaveName::CleanName("Гонка_Т", 5), "Гонка") << "five letters, not five bytes";
    EXPECT_EQ(LeaderboardSaveName::CleanName("Ан|я", 5), "Аня");
}

TEST(NameEntry, AnEmptyAlphabetStepsNothing) {
    TimeTrialPage scene(std::vector<std::string>{});
    scene.entry.InitTimeTrialResult();
    scene.entry.Display_Next_Letter();
    scene.entry.Display_Last_Letter();
    scene.entry.AddLetter();
    // There is no letter count to wrap around here, so the position must stay put and the
    // placeholder must remain.
    EXPECT_EQ(scene.entry.cmpt, 0);
    EXPECT_EQ(scene.Name(), "-");
}

TEST(Leaderboard, ValidatedEntriesAreUniqueSortedAndTrimmed) {
    TimeTrialPage scene;
    scene.entry.InitTimeTrialResult();
    scene.Board() = {{"A", 61000}, {"B", 59000}};
    scene.Type("C");
    scene.entry.timeScore = 61000;
    scene.entry.Validate();
    scene.entry.Validate();
    EXPECT_EQ(scene.Board().size(), 3u) << "the same name and time once";
    EXPECT_EQ(Engine::Preferences::GetString("LastTimeTrialPlayer"), "C");
    scene.entry.ReOrderLeaderboard();
    // On equal times the newly entered C comes out ahead of the A that was there first.
    EXPECT_EQ(scene.Board(), (std::vector<GameModeTimeTrial::leadEntry>{{"B", 59000}, {"C", 61000}, {"A", 61000}}));
    scene.entry.timeScore = 62000;
    scene.entry.Validate();
    EXPECT_EQ(scene.Board().size(), 4u) << "the same name with another time";

    scene.Board().clear();
    // The times run from 50000 to 50029, and SLOW makes 31 entries. The cut to 30 has to drop the
    // slowest, leaving 50029 at the back.
    for (int i = 0; i < 30; ++i) scene.Board().emplace_back("N", 50000 + i);
    scene.Board().emplace_back("SLOW", 99000);
    scene.entry.ReOrderLeaderboard();
    ASSERT_EQ(scene.Board().size(), 30u);
    EXPECT_EQ(scene.Board().back().time, 50029);
}

TEST(Leaderboard, ValidatingSavesTheProgressionAndTheLeaderboardsAndReportsARefusal) {
    TimeTrialPage scene;
    MethodsList save;
    save.obj = Engine::Ref<Engine::SceneObject>(&scene.page);
    // The save step is found by component and method name, so renaming either in the class breaks
    // this text link without a compile error.
    save.scriptRef = "LeaderboardSaveName";
    save.methodInfoName = "SavePlayerTimeAndName";
    scene.entry.savePlayerTimeAndName = {save};
    scene.entry.InitTimeTrialResult();
    scene.wallet.currentPlayerCoins = 300;
    scene.Type("BED");
    scene.entry.timeScore = 70000;
    scene.entry.Validate();
    // The saves are not expected to be complete when Validate returns; the world has to run on
    // before the result is read.
    scene.world.StepSeconds(1.5);
    EXPECT_FALSE(scene.entry.lastSaveFailed);
    EXPECT_EQ(scene.store.LoadDAT("PP_0"), "300|");
    EXPECT_EQ(scene.store.LoadDAT("TL_0"), scene.timeTrial.SaveLeaderboards());
    // Name and time are joined by an underscore in the record, which is why a typed name may not
    // contain one.
    EXPECT_NE(scene.store.LoadDAT("TL_0").find("BED_70000"), std::string::npos);

    // The fault hook is not tied to this scene, so it has to be cleared again below or later
    // writes would be refused too.
    Engine::Files::SetWriteFault([](Engine::Files::WriteStage, const std::string&) { return true; });
    // A new time keeps this entry from being a duplicate of the one just saved.
    scene.entry.timeScore = 71000;
    scene.entry.Validate();
    scene.world.StepSeconds(1.5);
    Engine::Files::SetWriteFault({});
    EXPECT_TRUE(scene.entry.lastSaveFailed);
    EXPECT_TRUE(scene.world.Log().Contains(Engine::LogType::Error, "The leaderboards could not be saved as TL_0"));
}

struct TablePage : RaceScene {
    Engine::SceneObject& page = Object("LeaderboardPage");
    Engine::SceneObject& content = Object("Rows", &page);
    Engine::SceneObject& title = TextObject("BoardTitle", &page);
    Engine::SceneObject& templ = Object("ScoreRow");
    Leaderboard& board = page.AddComponent<Leaderboard>();
    LeaderboardAssistant& assistant = page.AddComponent<LeaderboardAssistant>();

    TablePage() : RaceScene(1, 1) {
        Object("Bg", &templ).AddComponent<Engine::Image>();
        TextObject("Rank", &templ);
        TextObject("Name", &templ);
        TextObject("PlayerTime", &templ);
        // The template lies outside content, so Rows counts only what the board has built.
        templ.SetActive(false);
        Grp_Score style;
        style.scorePrefab = Engine::Ref<Engine::SceneObject>(&templ);
        style.b_alternateBackgroundColor = true;
        MethodsList show;
        show.obj = Engine::Ref<Engine::SceneObject>(&page);
        show.scriptRef = "LeaderboardAssistant";
        show.methodInfoName = "DisplayTimeTrialLeaderboard";
        style.setupLeaderboard = {show};
        board.listGrpScore = {style};
        board.objContent = Engine::Ref<Engine::SceneObject>(&content);
        board.objTxtleaderboardName = Engine::Ref<Engine::SceneObject>(&title);
        world.StepFrame();
    }
};

TEST(LeaderboardTable, RowsTakeWholeColumnsAndFormatTheTimeColumn) {
    TablePage scene;
    // Values are read in pairs of name and time. Five values make two rows, and the unpaired fifth
    // is dropped.
    scene.board.NewLeaderboard(0, {"ANN", "61000", "BOB", "75500", "EXTRA"}, "Desert", true);
    auto rows = RaceScene::Rows(scene.content);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(RaceScene::Shown(*rows[1], 1), "2");
    EXPECT_EQ(RaceScene::Shown(*rows[1], 2), "BOB");
    EXPECT_EQ(RaceScene::Shown(*rows[1], 3), "01:15.500");
    EXPECT_EQ(scene.title.GetComponent<CurrentText>()->Shown(), "Desert");
    EXPECT_EQ(rows[1]->GetTransform().GetChild(0)->GetSceneObject().GetComponent<Engine::Image>()->GetColor(), Engine::Color::white);

    // The rows are counted without stepping a frame, so the old ones must have left content by the
    // time the call returns.
    scene.board.NewLeaderboard(0, {}, "Empty", true);
    EXPECT_TRUE(RaceScene::Rows(scene.content).empty());
    EXPECT_EQ(scene.title.GetComponent<CurrentText>()->Shown(), "Empty");

    struct Case {
        const char* value;
        const char* shown;
    };
    // 83456 milliseconds are 1 minute, 23 seconds and 456. Text that is not a number throughout,
    // such as 12x, passes through unchanged.
    for (const Case c : {Case{"83456", "01:23.456"}, Case{"abc", "abc"}, Case{"12x", "12x"}, Case{"", ""}})
        EXPECT_EQ(Leaderboard::FormatTimer(c.value), c.shown) << c.value;
    // Empty text gives no pieces at all, not one empty piece.
    EXPECT_TRUE(Leaderboard::returnParseString("").empty());
    EXPECT_EQ(Leaderboard::returnParseString("A|1|B|2").size(), 4u);
}

TEST(LeaderboardTable, TheTrackStepsWrapAndDoNothingWithoutTracks) {
    TablePage scene;
    scene.timeTrial.listLeaderboardByTrack[2].listLeadEntry = {{"ANN", 61000}};
    // The fixture has three tracks, so a step back from 0 lands on 2 and the next step forward
    // returns to 0.
    scene.assistant.SetupNewTheLeaderboard(-1);
    EXPECT_EQ(scene.board.currentSelectedLead, 2);
    ASSERT_EQ(RaceScene::Rows(scene.content).size(), 1u);
    EXPECT_EQ(RaceScene::Shown(*RaceScene::Rows(scene.content)[0], 2), "ANN");
    scene.assistant.SetupNewTheLeaderboard(1);
    EXPECT_EQ(scene.board.currentSelectedLead, 0);
    EXPECT_TRUE(RaceScene::Rows(scene.content).empty());

    // With no tracks there is nothing to wrap around, and the selection keeps its value.
    scene.data.tracksData.listTrackParams.clear();
    scene.assistant.SetupNewTheLeaderboard(1);
    EXPECT_EQ(scene.board.currentSelectedLead, 0);
}

} // namespace
} // namespace Arcade::Testing
