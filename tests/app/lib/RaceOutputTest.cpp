// What a person reads when `vantor race` runs: the game's information lines and the command's own
// summary; the race order's every change only with --verbose.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/app/lib/BuiltCommand.h"
#include "tests/support/TempFolder.h"

#ifdef VANTOR_EXECUTABLE
namespace {

std::size_t LinesWith(const std::string& output, const std::string& fragment) {
    std::istringstream lines(output);
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find(fragment) != std::string::npos) ++count;
    return count;
}

TEST(RaceOutput, TheOrderIsShownOnceAndEveryChangeOnlyWhenVerbose) {
    Engine::Testing::TempFolder temp;
    const std::string race = " --clock 2024-05-01T10:00:00Z race --mode Circuit --level 0";
    const auto [plain, plainCode] = BuiltCommand::Run(temp.Path(), "", "--data '" + temp.File("plain") + "'" + race);
    ASSERT_EQ(plainCode, 0) << plain;
    EXPECT_EQ(LinesWith(plain, "[RaceManager] Race order changed"), 1u) << plain;
    EXPECT_EQ(LinesWith(plain, "[debug]"), 0u);
    EXPECT_GE(LinesWith(plain, "[RaceManager] 🏁 LapCompleted: "), 12u); // the game's own lines stay
    EXPECT_EQ(LinesWith(plain, "[Vantor] Final positions:"), 1u);

    const auto [verbose, verboseCode] =
        BuiltCommand::Run(temp.Path(), "", "--verbose --data '" + temp.File("verbose") + "'" + race);
    ASSERT_EQ(verboseCode, 0) << verbose;
    EXPECT_EQ(LinesWith(verbose, "[RaceManager] Race order changed"),
              1u + LinesWith(verbose, "[debug] [RaceManager] Race order changed"));
    EXPECT_GT(LinesWith(verbose, "[debug] [RaceManager] Race order changed"), 1u);
    // Each panel of the race shows its first update; the updates after it are detail.
    const std::size_t updates = LinesWith(verbose, "[RacePanel] Started UpdateEntries");
    const std::size_t laterUpdates = LinesWith(verbose, "[debug] [RacePanel] Started UpdateEntries");
    EXPECT_GT(laterUpdates, 1u);
    EXPECT_EQ(LinesWith(plain, "[RacePanel] Started UpdateEntries"), updates - laterUpdates);
    EXPECT_EQ(LinesWith(verbose, "[Vantor] Final positions:"), 1u);
}

} // namespace
#endif
