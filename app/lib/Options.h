#pragma once
// Command line of `vantor`, the headless game.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Vantor {

struct Options {
    std::string dataFolder = "vantor-data";
    int frames = 600;                   // frames to run when no scenario ends the run itself
    std::optional<double> seconds;      // game seconds to run instead of a frame count
    std::uint32_t seed = 1;
    std::string deviceId = "vantor-headless-device";
    bool verbose = false;
    bool help = false;
    std::string command;                // subcommand; empty plays the default scenario
    std::vector<std::string> arguments; // what follows the subcommand
};

struct ParseResult {
    std::optional<Options> options;
    std::string error; // set when options is empty
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

} // namespace Vantor
