#pragma once
// Runs the .NET side of the binary-format interop tests on Mono. Header-only so that the tests
// of other modules can include it too.
//
// Every .cs file in tests/engine/nrbf/interop/ except NrbfInterop.cs is compiled into
// Vantor.dll (the game's assembly name, so the stream records the same library name as
// the game); NrbfInterop.cs becomes NrbfInterop.exe. Both are built once per test process into a
// temporary folder. To add a case: put the record classes and a static method marked
// [NrbfCase("name")] that returns the graph into a new .cs file in that folder, then call
// Write("name") / Dump(bytes) from a test. Nothing here needs to change.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace NrbfTest {

class MonoInterop {
public:
    // The shared instance, or nullptr with `whyNot` set when mcs/mono are missing or the C#
    // sources do not compile.
    static MonoInterop* Get(std::string& whyNot) {
        static std::string failure;
        static std::unique_ptr<MonoInterop> instance = Build(failure);
        whyNot = failure;
        return instance.get();
    }

    // Builds the named case in C# and returns the bytes BinaryFormatter wrote.
    std::optional<std::vector<std::uint8_t>> Write(const std::string& caseName, std::string& error) const {
        const auto file = dir_ / ("case-" + caseName + ".bin");
        std::string out;
        if (!Run("mono " + Quote(exe_) + " write " + Quote(caseName) + " " + Quote(file), out, error)) return std::nullopt;
        std::ifstream in(file, std::ios::binary);
        return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
    }

    // Reads `bytes` with BinaryFormatter and returns its dump of the graph.
    std::optional<std::string> Dump(const std::vector<std::uint8_t>& bytes, std::string& error) const {
        const auto file = dir_ / ("dump-" + std::to_string(counter_++) + ".bin");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        std::string out;
        if (!Run("mono " + Quote(exe_) + " dump " + Quote(file), out, error)) return std::nullopt;
        return out;
    }

    ~MonoInterop() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    static std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }
    static std::string Quote(const std::string& s) { return "'" + s + "'"; }

    static bool Run(const std::string& command, std::string& out, std::string& error) {
        FILE* pipe = popen((command + " 2>&1").c_str(), "r");
        if (!pipe) {
            error = "cannot start: " + command;
            return false;
        }
        char buf[4096];
        std::size_t n = 0;
        while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        const int status = pclose(pipe);
        if (status != 0) {
            error = command + " failed:\n" + out;
            return false;
        }
        return true;
    }

    static std::unique_ptr<MonoInterop> Build(std::string& whyNot) {
        if (std::system("command -v mcs >/dev/null 2>&1") != 0 || std::system("command -v mono >/dev/null 2>&1") != 0) {
            whyNot = "mcs or mono is not installed; the .NET interop checks are skipped";
            return nullptr;
        }
        const char* env = std::getenv("VANTOR_SOURCE_DIR");
#ifdef VANTOR_SOURCE_DIR
        const std::filesystem::path root = env ? env : VANTOR_SOURCE_DIR;
#else
        const std::filesystem::path root = env ? env : ".";
#endif
        const auto sources = root / "tests/engine/nrbf/interop";
        std::string records;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(sources, ec))
            if (e.path().extension() == ".cs" && e.path().filename() != "NrbfInterop.cs") records += " " + Quote(e.path());
        if (ec || records.empty()) {
            whyNot = "no C# sources in " + sources.string();
            return nullptr;
        }
        auto self = std::unique_ptr<MonoInterop>(new MonoInterop());
        self->dir_ = std::filesystem::temp_directory_path() / ("vantor-nrbf-" + std::to_string(getpid()));
        std::filesystem::create_directories(self->dir_, ec);
        const auto dll = self->dir_ / "Vantor.dll";
        self->exe_ = self->dir_ / "NrbfInterop.exe";
        std::string out;
        if (!Run("mcs -nologo -target:library -out:" + Quote(dll) + records, out, whyNot) ||
            !Run("mcs -nologo -r:" + Quote(dll) + " -out:" + Quote(self->exe_) + " " + Quote(sources / "NrbfInterop.cs"), out, whyNot))
            return nullptr;
        return self;
    }

    MonoInterop() = default;

    std::filesystem::path dir_;
    std::filesystem::path exe_;
    mutable int counter_ = 0;
};

} // namespace NrbfTest
