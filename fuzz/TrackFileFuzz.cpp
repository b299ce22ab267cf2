// libFuzzer target: the track files under content/tracks. Reading is strict: anything that is not
// a track is refused with a reason; an exception, a crash or a hang is a finding.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "race/vehicle/TrackFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    (void)Client::TrackFile::Parse(Fuzz::Text(data, size), "fuzz.json");
    return 0;
}
