// libFuzzer target: the racer profile "savefile.dat". The reader answers false for anything that
// is not a profile; an exception, a crash or a record that does not read back is a finding.
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "race/scoring/PlayerDataManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    using Client::PlayerDataManager;
    PlayerDataManager::PlayerData read;
    std::string error;
    if (PlayerDataManager::Deserialize(std::vector<std::uint8_t>(data, data + size), read, error)) {
        PlayerDataManager::PlayerData again;
        if (!PlayerDataManager::Deserialize(PlayerDataManager::Serialize(read), again, error)) __builtin_trap();
        read.xpLevel = 0; // not stored
        if (!(again == read)) __builtin_trap();
    }
    return 0;
}
