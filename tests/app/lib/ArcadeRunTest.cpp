// `vantor arcade` over a temporary data folder: the boot to the main menu, the walk, and a second
// run that finds the language and the progression of the first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/lib/Game.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

TEST(ArcadeRun, WalksTheMenusAndTheSecondRunKeepsLanguageAndProgression) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    Engine::Testing::TempFolder folder;
    Vantor::Options options;
    options.dataFolder = folder.PersistentDataPath();
    options.arcade = true;
    options.timeLimit = 120.0;
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Booted; language 0"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Page 0: [MAIN MENU] [PLAY SOLO] [VERSUS] [OPTIONS] [EARN COINS] [QUIT] [ESC: BACK] [1 000]"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Players 2, mode 1, track Desert Loop"));
        // Each page prints its own widgets: the widgets its components write show nothing until written.
        // The mode page lays out its cup slide show as it opens: the cards and the "1/3" counter; a
        // lone player also reads the solo line, two players do not.
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Page 1: [SELECT A MODE] [ARCADE] [TIME TRIAL] [CHAMPIONSHIP] [BACK] "
                                           "[AGAINST THE COMPUTER DRIVERS] [DESERT CUP] [HARBOUR CUP] [WIN THE DESERT CUP TO UNLOCK] "
                                           "[ARCADE CUP] [1/3]"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Page 1: [SELECT A MODE] [ARCADE] [TIME TRIAL] [CHAMPIONSHIP] [BACK] [DESERT CUP] "
                                           "[HARBOUR CUP] [WIN THE DESERT CUP TO UNLOCK] [ARCADE CUP] [1/3]"));
        EXPECT_TRUE(log.Contains(LogType::Info, "[Arcade] Page 2: [SELECT A TRACK] [Desert Loop] [BACK] [Desert Loop] [Harbour Run] "));
        EXPECT_TRUE(log.Contains(LogType::Info, " [1/4] "));
        for (const std::string& m : log.Messages(LogType::Info)) {
            if (m.rfind("[Arcade] Page ", 0) == 0 && m.rfind("[Arcade] Page 0:", 0) != 0) {
                EXPECT_EQ(m.find("[PLAY SOLO]"), std::string::npos) << m;
            }
        }
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Wallet: 1 300 coins"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Page 8: [ВЫЙТИ ИЗ ИГРЫ?] [ДА] [НЕТ]"));
        // The splash and the main menu come through the scene manager by build index.
        EXPECT_TRUE(log.Contains(LogType::Info, "[Arcade] Scene Splash: "));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Splash progress 0% 22% 45% 67%"));
        EXPECT_TRUE(log.Contains(LogType::Info, "[Arcade] Scene MainMenu: "));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Page 9: [CHAMPIONSHIP] [DESERT CUP] [NEXT RACE] [Desert Loop] [Harbour Run] [RACE] [BACK]"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Championship picture: desert_loop_full"));
        // The track by its name and back to the main menu by its build index; the boot ran once.
        EXPECT_TRUE(log.Has(LogType::Info, "Loading Scene -1with list 0is finished"));
        EXPECT_TRUE(log.Has(LogType::Info, "Init Game Mode Done"));
        // The cup's first track is its race scene; its result pages' menu button leads back.
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Scene DesertLoop: the race scene of the track"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Scene DesertLoop loaded; progress 0% 22% 45% 67%"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Back to the main menu by the race's menu button"));
        EXPECT_TRUE(log.Has(LogType::Info, "Loading Scene 1with list 0is finished"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Scene MainMenu loaded; progress 0% 22% 45% 67%"));
        int boots = 0;
        for (const std::string& m : log.Messages(LogType::Info)) boots += m == "Leaderboards Loaded";
        EXPECT_EQ(boots, 1);
        // RX-9 costs 2 500: with 1 300 coins the refusal page, and back to the coins page.
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Page 5: [НЕ ХВАТАЕТ МОНЕТ] [НАЗАД]"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Page 6: [ЗАРАБОТАТЬ МОНЕТЫ] [+300 МОНЕТ] [1 300] [КУПИТЬ RX-9] [НАЗАД]"));
        EXPECT_TRUE(log.Has(LogType::Info, "Leaderboards Loaded"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Auto-save shown: СОХРАНЕНИЕ..."));
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    EXPECT_TRUE(Engine::Files::Exists(Engine::Files::Combine(folder.PersistentDataPath(), "PP_0.dat")));
    // The record ends with the customisation part: the four vehicles with their sections, the
    // first one's colours (free red, two to buy) first.
    auto record = Engine::Files::ReadAllText(Engine::Files::Combine(folder.PersistentDataPath(), "PP_0.dat"));
    ASSERT_TRUE(record.Ok());
    EXPECT_NE(record->find("|Info_01|4_4_3_0_T_F_F_"), std::string::npos) << *record;
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Booted; language 1"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Wallet: 1 300 coins"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Wallet: 1 600 coins"));
    }
    unsetenv("VANTOR_CONTENT_ROOT");
}

// A damaged progression or leaderboard record is kept beside the file before the run saves over
// it, and the run says where; the progression then starts from its defaults.
TEST(ArcadeRun, ADamagedRecordIsKeptAsideBeforeTheRunSavesOverIt) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    struct Case {
        const char* file;
        std::string text;
        const char* said; // in the error line
        bool movedAway;   // the damaged file itself is gone (only a copy is kept otherwise)
    };
    const std::vector<Case> cases = {
        {"PP_0.dat", "{\"data\":\"1300|1300|5|Info_01|3_T_F", "PP_0: the file is not a save file", true},
        {"PP_0.dat", "[1,2]", "PP_0: the file is not a save file", true},
        {"PP_0.dat", "{\"data\":\"" + std::string(2 << 20, '7') + "|\"}", "PP_0: the file holds 2097164 bytes", true},
        {"TL_0.dat", "{\"data\":\"2_Ann_61000_Bob_x9\"}", "TL_0: 1 damaged leaderboard entries were left out", false},
        {"TL_0.dat", "{\"data\":\"1_" + std::string(10000, 'N') + "_61000\"}", "TL_0: 1 damaged leaderboard entries", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.text.substr(0, 40));
        Engine::Testing::TempFolder folder;
        const std::string path = Engine::Files::Combine(folder.PersistentDataPath(), c.file);
        ASSERT_TRUE(Engine::Files::WriteAllText(path, c.text).Ok);
        Vantor::Options options;
        options.dataFolder = folder.PersistentDataPath();
        options.arcade = true;
        options.timeLimit = 120.0;
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(log.Contains(LogType::Error, c.said));
        EXPECT_TRUE(log.Contains(LogType::Error, path + ".bad"));
        EXPECT_EQ(Engine::Files::ReadAllText(path + ".bad").ValueOr("<none>"), c.text);
        if (c.movedAway) {
            EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Wallet: 1 300 coins"));
        }
        // Nothing of the damaged record is copied into the log.
        for (const Engine::LogEntry& e : log.Entries()) EXPECT_LT(e.message.size(), 1000u);
    }
    unsetenv("VANTOR_CONTENT_ROOT");
}

} // namespace
