#pragma once
// Runs the built `vantor` as a user would: in a folder of the caller's choice, without the
// variables the test runner sets, its console output (both streams) and exit code handed back.
#include <cstdio>
#include <string>
#include <utility>

#include <sys/wait.h>

#ifdef VANTOR_EXECUTABLE
namespace BuiltCommand {

// The output and exit code of the built command started in `folder` with `environment` prefixed.
inline std::pair<std::string, int> Run(const std::string& folder, const std::string& environment,
                                        const std::string& arguments) {
    const std::string command = "cd '" + folder + "' && env -u VANTOR_CONTENT_ROOT -u VANTOR_SOURCE_DIR " +
                                environment + " '" VANTOR_EXECUTABLE "' " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {"", -1};
    std::string output;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    const int status = ::pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

} // namespace BuiltCommand
#endif
