#pragma once
// The level progress record of "levelsave.dat": the levels of every game mode.
#include "core/data/GameMode.h"
#include "core/data/LevelData.h"
#include "core/data/OrderedMap.h"

#include <vector>

namespace Client {

struct LevelSaveData {
    OrderedMap<Client::GameMode, std::vector<LevelData>> LevelDatasByMode;
    Client::GameMode GameMode = Client::GameMode::Circuit; // stored, not used

    bool operator==(const LevelSaveData&) const = default;
};

} // namespace Client
