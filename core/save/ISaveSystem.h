#pragma once
// The level save, as the level system sees it. Errors of the file reach the caller.
#include <optional>

namespace Client {
struct LevelSaveData;
}

class ISaveSystem {
public:
    virtual ~ISaveSystem() = default;
    virtual void Save(const Client::LevelSaveData& data) = 0;
    // Nothing when there is no file; throws when the file cannot be read back.
    virtual std::optional<Client::LevelSaveData> Load() = 0;
    virtual void DeleteSaveFile() = 0;
};
