#include "app/lib/Options.h"

#include <charconv>
#include <cmath>

namespace Vantor {
namespace {

template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

} // namespace

std::string UsageText() {
    return "usage: vantor [options] [command [arguments]]\n"
           "\n"
           "Runs the game headlessly: builds the services, runs the start-up and plays a scenario\n"
           "on a virtual clock, printing the game's log.\n"
           "\n"
           "options:\n"
           "  --data DIR         data folder for saves and preferences (default: vantor-data)\n"
           "  --frames N         number of frames to run (default: 600)\n"
           "  --seconds S        game seconds to run instead of a frame count\n"
           "  --seed N           random seed (default: 1)\n"
           "  --device-id ID     device identifier, which keys the save cipher\n"
           "  --verbose          also print debug lines\n"
           "  --help             show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    Options options;
    auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (!options.command.empty()) {
            options.arguments.push_back(arg);
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--data") {
            if (!value(text) || text.empty()) return fail("--data needs a folder");
            options.dataFolder = text;
        } else if (arg == "--frames") {
            if (!value(text) || !ParseNumber(text, options.frames) || options.frames < 0)
                return fail("--frames needs a whole number of frames, 0 or more");
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(text) || !ParseNumber(text, s) || !std::isfinite(s) || s < 0)
                return fail("--seconds needs a number of seconds, 0 or more");
            options.seconds = s;
        } else if (arg == "--seed") {
            if (!value(text) || !ParseNumber(text, options.seed)) return fail("--seed needs a whole number");
        } else if (arg == "--device-id") {
            if (!value(text) || text.empty()) return fail("--device-id needs an identifier");
            options.deviceId = text;
        } else if (arg.starts_with("-")) {
            return fail("unknown option " + arg);
        } else {
            options.command = arg;
        }
    }
    return ParseResult{options, {}};
}

} // namespace Vantor
