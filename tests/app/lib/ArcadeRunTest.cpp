// `vantor arcade` over a temporary data folder: the boot to the main menu, the walk, and a second
// run that finds the language and the progression of the first.
#include <gtest/gtest.h>

#include <cstdlib>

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
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Page 0: [MAIN MENU] [PLAY SOLO] [VERSUS] [OPTIONS] [EARN COINS] [QUIT] [1 000]"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Players 2, mode 1, track Desert Loop"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Wallet: 1 300 coins"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Page 8: [ВЫЙТИ ИЗ ИГРЫ?] [ДА] [НЕТ]"));
        EXPECT_TRUE(log.Has(LogType::Info, "Leaderboards Loaded"));
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    EXPECT_TRUE(Engine::Files::Exists(Engine::Files::Combine(folder.PersistentDataPath(), "PP_0.dat")));
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Booted; language 1"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Wallet: 1 300 coins"));
        EXPECT_TRUE(log.Has(LogType::Info, "[Arcade] Wallet: 1 600 coins"));
    }
    unsetenv("VANTOR_CONTENT_ROOT");
}

} // namespace
