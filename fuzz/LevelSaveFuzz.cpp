// libFuzzer target: "levelsave.dat" as the level save reads it. The level system catches what
// the reader throws as a standard exception; anything else, and a record that does not read back
// after writing, is a finding.
#include <cstdint>

#include "core/save/SaveRecordsNrbf.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    try {
        const auto read = Engine::Nrbf::Deserialize<Client::LevelSaveData>(std::span<const std::uint8_t>(data, size));
        const auto written = Engine::Nrbf::Serialize(read);
        const auto again = Engine::Nrbf::Deserialize<Client::LevelSaveData>(written);
        if (Engine::Nrbf::Serialize(again) != written) __builtin_trap();
    } catch (const std::exception&) {
    }
    return 0;
}
