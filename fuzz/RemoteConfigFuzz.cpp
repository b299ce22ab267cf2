// libFuzzer target: the remote configuration's values file. A text that is not an object is
// refused with a logged error; nothing may escape.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/LocalRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    Platform::LocalRemoteConfig config;
    (void)config.LoadRemoteValuesFromText(std::string(Fuzz::Text(data, size)));
    return 0;
}
