// Our save encode and decode of the 20-car garage (serialise + encipher, decipher + deserialise, in
// memory) against .NET's BinaryFormatter writing and reading the same record on Mono
// (bench/dotnet/SaveRoundTrip.cs with the game's record classes from the interop tests), measured in
// the same run. Counters: the medians of both, and how many times faster ours is. Skipped without
// mcs and mono or without the source tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/lib/ContentLocation.h"
#include "bench/SampleGarage.h"
#include "core/save/SaveSystem.h"
#include "engine/log/Debug.h"

namespace {

namespace fs = std::filesystem;

// Goes to both Encode and Decode below, so what an iteration writes is read back with the same
// device value.
constexpr const char* Device = "3f9a1c07d2b84e6f90a1b2c3d4e5f607";

// True only when the command could be started and exited with status 0. Standard error is merged
// into out, so after a failure out holds the messages that the caller puts in its error text.
bool Run(const std::string& command, std::string& out) {
    out.clear();
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return false;
    // fgets stores at most 511 characters and a terminator, so a longer line arrives in several
    // pieces that the appending joins again.
    std::array<char, 512> chunk;
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe)) out += chunk.data();
    // pclose waits for the command to end and gives its exit status, which is why success is known
    // only after all output has been read.
    return ::pclose(pipe) == 0;
}

// The single quotes keep a path with spaces one argument when the shell splits the command.
std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

// The .NET medians ("write_us", "read_us", "bytes"), or an error.
std::map<std::string, double> DotNet(const fs::path& source, std::string& error) {
    const fs::path records = source / "tests/engine/nrbf/interop";
    const fs::path program = source / "bench/dotnet/SaveRoundTrip.cs";
    if (!fs::exists(records) || !fs::exists(program)) {
        error = "the source tree's record classes are not there: " + records.string();
        return {};
    }
    std::string out;
    // The && makes the check fail when either tool is absent, before any folder is created.
    if (!Run("command -v mcs && command -v mono", out)) {
        error = "mcs or mono is not installed";
        return {};
    }
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("vantor-bench-dotnet-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string sources;
    // Each path brings its own leading space, so the list can be appended straight to the
    // compiler's command.
    for (const auto& e : fs::directory_iterator(records))
        if (e.path().extension() == ".cs" && e.path().filename() != "NrbfInterop.cs") sources += " " + Quote(e.path());
    std::map<std::string, double> values;
    // The order matters: the program is compiled against the library, then run. The || stops at
    // the first failure, and since Run clears its output each time, out then holds the messages of
    // the step that failed.
    if (!Run("mcs -nologo -target:library -out:" + Quote(dir / "Vantor.dll") + sources, out) ||
        !Run("mcs -nologo -r:" + Quote(dir / "Vantor.dll") + " -out:" + Quote(dir / "SaveRoundTrip.exe") + " " +
                 Quote(program),
             out) ||
        !Run("mono " + Quote(dir / "SaveRoundTrip.exe") + " 300", out)) {
        error = "the .NET side failed: " + out;
    } else {
        // Each line is a name, a space and a number: "write_us 812.5" becomes values["write_us"] =
        // 812.5. Lines without a space are skipped.
        std::size_t at = 0;
        while (at < out.size()) {
            // A last line without a newline makes find return npos; the min turns that into the
            // end of the text, and at then passes the size and ends the loop.
            const std::size_t end = std::min(out.find('\n', at), out.size());
            const std::string line = out.substr(at, end - at);
            if (const auto space = line.find(' '); space != std::string::npos)
                values[line.substr(0, space)] = std::stod(line.substr(space + 1));
            at = end + 1;
        }
    }
    // Cleanup runs after success and failure alike. With the error code overload a folder that
    // can't be removed raises no exception, and the values are still returned.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    return values;
}

// Sorts its own copy, so the caller's samples keep their order. With an even count it takes the
// upper of the two middle values: 300 samples give index 150. Needs at least one sample.
double MedianMicroseconds(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void BM_SaveRoundTripAgainstDotNet(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const Vantor::ContentLocation content = Vantor::FindContent(Vantor::CurrentContentSearch());
    if (!content) {
        state.SkipWithError(content.error.c_str());
        return;
    }
    std::string error;
    // The folder above the content root is taken as the source tree.
    const auto dotnet = DotNet(fs::path(content.root).parent_path(), error);
    // Both timings are required for the comparison; the byte count is optional and is reported as
    // 0 when absent.
    if (!error.empty() || !dotnet.count("write_us") || !dotnet.count("read_us")) {
        state.SkipWithError(error.empty() ? "the .NET side printed no timings" : error.c_str());
        return;
    }
    // Built once ahead of the loop, so making the garage is in no sample.
    const Server::SaveUserData data = SampleGarage(20);
    std::vector<double> writes, reads;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto stored = SaveSystem::Encode(data, Device);
        // This one reading ends the write and starts the read, so the two samples meet without a
        // gap or an overlap.
        const auto written = std::chrono::steady_clock::now();
        auto loaded = SaveSystem::Decode(stored, Device);
        const auto read = std::chrono::steady_clock::now();
        // Nothing else uses the decoded record; this keeps the compiler from dropping the work
        // that made it.
        benchmark::DoNotOptimize(loaded);
        bytes = stored.size();
        writes.push_back(std::chrono::duration<double, std::micro>(written - start).count());
        reads.push_back(std::chrono::duration<double, std::micro>(read - written).count());
    }
    const double ourWrite = MedianMicroseconds(writes), ourRead = MedianMicroseconds(reads);
    const double theirs = dotnet.at("write_us") + dotnet.at("read_us");
    state.counters["our_write_us"] = ourWrite;
    state.counters["our_read_us"] = ourRead;
    state.counters["dotnet_write_us"] = dotnet.at("write_us");
    state.counters["dotnet_read_us"] = dotnet.at("read_us");
    state.counters["our_bytes"] = static_cast<double>(bytes);
    state.counters["dotnet_bytes"] = dotnet.count("bytes") ? dotnet.at("bytes") : 0.0;
    // A ratio of sums, not a mean of two ratios: 900 + 1500 against 100 + 200 gives 8.
    state.counters["times_faster"] = theirs / (ourWrite + ourRead);
}

} // namespace

// The fixed count gives 300 samples of each kind however fast the machine is.
BENCHMARK(BM_SaveRoundTripAgainstDotNet)->Iterations(300)->Unit(benchmark::kMicrosecond);
