#pragma once
// Small helpers shared by the fuzz targets: a quiet log and a scratch folder per process for the
// readers that take their input from a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/log/Debug.h"

namespace Fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Every damaged input is logged by the readers; the console would cost most of the run.
inline void QuietLog() {
    static const bool once = [] {
        Engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
}

inline const std::filesystem::path& ScratchFolder() {
    // Never destroyed, so that the clean-up at exit can still name it.
    static const std::filesystem::path* folder = [] {
        auto* dir = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                              ("vantor-fuzz-" + std::to_string(::getpid())));
        std::filesystem::remove_all(*dir);
        std::filesystem::create_directories(*dir);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return dir;
    }();
    return *folder;
}

// Empties the scratch folder and writes `text` as one file in it.
inline std::filesystem::path WriteScratch(const std::string& name, std::string_view text) {
    const auto& dir = ScratchFolder();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    const auto path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
}

} // namespace Fuzz
