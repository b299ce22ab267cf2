#pragma once
// The level save "levelsave.dat": the plain binary-formatter form, written atomically.
// Errors reach the caller. A file that does not read as a level save is never overwritten: the
// next save keeps it beside the new one as "levelsave.dat.bad".
#include "core/save/ISaveSystem.h"

#include <string>

class BinarySaveSystem : public ISaveSystem {
public:
    static constexpr const char* UnreadableSuffix = ".bad";

    // Takes the persistent data folder as it is now.
    BinarySaveSystem();

    void Save(const Client::LevelSaveData& data) override;
    std::optional<Client::LevelSaveData> Load() override;
    void DeleteSaveFile() override;

    const std::string& FilePath() const { return _filePath; }

private:
    std::string _filePath;
};
