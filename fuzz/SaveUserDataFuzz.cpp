// libFuzzer target: "gamesave.dat" as the save system reads it. The input is the plain record
// stream (an empty key leaves the bytes as they are), so mutations reach the record reader; the
// same bytes are also read under a device key. Whatever the save system's own loader would not
// catch is a finding, and a record that was read must write and read back unchanged.
#include <cstdint>

#include "core/save/SaveSystem.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    const std::span<const std::uint8_t> bytes(data, size);
    try {
        if (const auto read = SaveSystem::Decode(bytes, "")) {
            // Compared as written bytes: a stored NaN is not equal to itself.
            const auto written = SaveSystem::Encode(*read, "DEV-1");
            const auto again = SaveSystem::Decode(written, "DEV-1");
            if (!again || SaveSystem::Encode(*again, "DEV-1") != written) __builtin_trap();
        }
    } catch (const std::exception&) {
    }
    try {
        (void)SaveSystem::Decode(bytes, "DEV-1");
    } catch (const std::exception&) {
    }
    return 0;
}
