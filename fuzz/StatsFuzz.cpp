// libFuzzer target: "Stats.json". A list that was read must write and read back.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "ui/stats/StatsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    if (const auto list = Tallyon::StatsFile::FromJson(Fuzz::Text(data, size))) {
        const std::string written = Tallyon::StatsFile::ToJson(*list);
        const auto again = Tallyon::StatsFile::FromJson(written);
        if (!again || Tallyon::StatsFile::ToJson(*again) != written) __builtin_trap();
    }
    return 0;
}
