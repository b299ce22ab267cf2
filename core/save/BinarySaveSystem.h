#pragma once
// The level save "levelsave.dat": the plain binary-formatter form, written atomically.
// Errors reach the caller (the level system decides what to do).
#include "core/save/ISaveSystem.h"

#include <string>

class BinarySaveSystem : public ISaveSystem {
public:
    // Takes the persistent data folder as it is now.
    BinarySaveSystem();

    void Save(const Client::LevelSaveData& data) override;
    std::optional<Client::LevelSaveData> Load() override;
    void DeleteSaveFile() override;

    const std::string& FilePath() const { return _filePath; }

private:
    std::string _filePath;
};
