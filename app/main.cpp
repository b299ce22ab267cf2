/*
 * Turns the command line into options and runs the game with them. The exit status is 2 for
 * arguments that do not parse, 0 after help, and otherwise what RunGame returns.
 */
#include "app/lib/Game.h"
#include "app/lib/Options.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = Vantor::ParseOptions(args);
    if (!parsed.options) {
        std::fprintf(stderr, "vantor: %s\n\n%s", parsed.error.c_str(), Vantor::UsageText().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::fputs(Vantor::UsageText().c_str(), stdout);
        return 0;
    }
    return Vantor::RunGame(*parsed.options);
}
