// Every `vantor` command the README lists, played by the built program as a reader would type it:
// on a fresh data folder, then again on the same folder. A step that cannot happen twice (an award
// claimed, a car bought, the coins spent) is said and skipped, so both runs end with exit code 0.
// One test case per command, so CTest plays them side by side.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/lib/BuiltCommand.h"
#include "tests/support/TempFolder.h"

#ifdef VANTOR_EXECUTABLE
namespace {

// The arguments of each "    build/app/vantor ..." line of the README, without its comment.
std::vector<std::string> ReadmeCommands() {
    std::vector<std::string> commands;
    std::ifstream readme(VANTOR_SOURCE_DIR "/README.md");
    const std::string prefix = "    build/app/vantor";
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        std::string arguments = line.substr(prefix.size());
        if (const std::size_t comment = arguments.find('#'); comment != std::string::npos) arguments.resize(comment);
        while (!arguments.empty() && arguments.back() == ' ') arguments.pop_back();
        while (!arguments.empty() && arguments.front() == ' ') arguments.erase(0, 1);
        commands.push_back(arguments);
    }
    return commands;
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = "n" + std::to_string(info.index) + "_";
    for (char c : info.param.empty() ? std::string("default") : info.param)
        name += (std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
    return name;
}

class ReadmeCommand : public ::testing::TestWithParam<std::string> {};

TEST(ReadmeCommands, TheReadmeListsTheCommands) {
    const std::vector<std::string> commands = ReadmeCommands();
    EXPECT_GE(commands.size(), 25u);
    EXPECT_EQ(commands.front(), ""); // the start-up run without a command
}

TEST_P(ReadmeCommand, PlaysOnAFreshFolderAndAgainOnTheSameFolder) {
    Engine::Testing::TempFolder folder;
    const std::string data = "--data '" + folder.File("data") + "' ";
    for (int run = 1; run <= 2; ++run) {
        const auto [output, code] = BuiltCommand::Run(folder.Path(), "", data + GetParam());
        const std::size_t tail = output.size() > 3000 ? output.size() - 3000 : 0;
        EXPECT_EQ(code, 0) << "vantor " << GetParam() << ", run " << run << ":\n..." << output.substr(tail);
    }
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeCommand, ::testing::ValuesIn(ReadmeCommands()), CaseName);

} // namespace
#endif
