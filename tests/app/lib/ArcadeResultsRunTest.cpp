// `vantor arcade results`: the result pages of the three modes on the circuit, and a second run
// that continues from what the first saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/lib/Game.h"
#include "app/lib/Options.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

std::vector<std::string> RunResults(const std::string& folder, int* exitCode) {
    setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1);
    Vantor::Options options;
    options.dataFolder = folder;
    options.arcadeResults = true;
    Engine::CapturingLogSink log;
    *exitCode = Vantor::RunGame(options);
    unsetenv("VANTOR_CONTENT_ROOT");
    std::vector<std::string> lines;
    for (const std::string& l : log.Messages(LogType::Info))
        if (l.rfind("[Results]", 0) == 0) lines.push_back(l);
    return lines;
}

std::size_t Index(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

TEST(ArcadeResultsRun, ThreeModesPayTheirRewardsAndASecondRunContinuesFromTheSave) {
    Engine::Testing::TempFolder folder;
    int code = -1;
    const auto first = RunResults(folder.PersistentDataPath(), &code);
    ASSERT_EQ(code, 0);
    // Arcade: the page titled by the track raced, finishing order, times, the second place's coins.
    for (const char* line : {"[Results] Wallet: 1 000 coins", "[Results] Arcade Circuit", "[Results]   1  LEA  01:00.015",
                             "[Results]   2  PLAYER 1  01:02.032", "[Results]   3  KAI  01:04.049", "[Results] Reward: +900",
                             "[Results] Wallet: 1 900 coins"})
        EXPECT_LT(Index(first, line), Index(first, "[Results] Time trial on the circuit")) << line;
    // Time trial: the time second on the circuit's table, its coins, the name typed on the wheel, sorted and saved.
    for (const char* line : {"[Results] Place 1 on the leaderboard", "[Results] Reward: +900", "[Results] Name ACE",
                             "[Results]   1  ZOE  00:40.000", "[Results]   2  ACE  01:00.015", "[Results]   3  IVO  01:30.000",
                             "[Results] Saved TL_0: 2_ANN_61000_BOB_75500_0_3_ZOE_40000_ACE_60015_IVO_90000_2_IDA_22000_JON_60000"})
        EXPECT_LT(Index(first, line), Index(first, "[Results] Championship race 1 on the circuit")) << line;
    // Championship: the cup of the circuit and the sprint, each race titled by its track; points to
    // finishers and to the car still driving, totals over two races, the end.
    EXPECT_EQ(Index(first, "[Results] Best time badge shown"), first.size()) << "the circuit's best is ZOE's";
    for (const char* line : {"[Results]   1  MAX  01:00.015  +10", "[Results]   4  KAI  5", "[Results] Arcade Sprint",
                             "[Results]   1  PLAYER 1  18", "[Results]   2  MAX  16", "[Results] Reward: +9000",
                             "[Results] Reward: NEW CHAMPIONSHIP UNLOCKED", "[Results] Best place in the cup: 0",
                             "[Results] Wallet: 13 100 coins"})
        EXPECT_LT(Index(first, line), first.size()) << line;
    EXPECT_LT(Index(first, "[Results] Championship race 2 on the sprint"), Index(first, "[Results] Arcade Sprint"));
    EXPECT_TRUE(first.back().starts_with("[Results] Saved PP_0: 13100|")) << first.back();
    // The menu's own tracks have no race scene: no page is titled by them.
    EXPECT_EQ(Index(first, "[Results] Desert Loop"), first.size());
    EXPECT_EQ(Index(first, "[Results] Harbour Run"), first.size());

    const auto second = RunResults(folder.PersistentDataPath(), &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(second.front(), "[Results] Wallet: 13 100 coins");
    // The same name and time once; the equal stored time counts ahead of the run.
    for (const char* line : {"[Results] Place 2 on the leaderboard", "[Results] Reward: +700",
                             "[Results] The same name and time are on the leaderboard already",
                             "[Results] Saved TL_0: 2_ANN_61000_BOB_75500_0_3_ZOE_40000_ACE_60015_IVO_90000_2_IDA_22000_JON_60000"})
        EXPECT_LT(Index(second, line), second.size()) << line;
    EXPECT_EQ(Index(second, "[Results] Reward: NEW CHAMPIONSHIP UNLOCKED"), second.size()) << "unlocked once";
    EXPECT_EQ(Index(second, "[Results] Best time badge shown"), second.size());
}

TEST(ArcadeResultsRun, TheCommandTakesNoArguments) {
    auto parsed = Vantor::ParseOptions({"arcade", "results"});
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->arcadeResults);
    EXPECT_FALSE(Vantor::ParseOptions({"arcade", "results", "--track", "X"}).options);
}

} // namespace
