#pragma once
// One level of a game mode in the level save.
#include "core/data/LevelInformation.h"

#include <optional>
#include <string>

namespace Client {

struct LevelData {
    bool IsComplete = false; // the level is open to play
    std::optional<std::string> GameScene; // content key of the level's scene
    std::optional<Client::LevelInformation> LevelInformation; // may be missing in a stored record
    int LevelId = 0;

    bool operator==(const LevelData&) const = default;
};

} // namespace Client
