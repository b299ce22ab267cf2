#pragma once
// The one level save record of a run. The level system and the level screens read and change this
// record and write it through here, so a level or mode one of them adds is never lost to an older
// copy the other wrote back.
//
// The record is read from the file the first time it is asked for, and again while there is no
// file. A file that cannot be read counts as none (logged once): the level screen then builds a
// first record from the catalogue, and writing it keeps the damaged file aside (BinarySaveSystem).
#include <memory>
#include <optional>

#include "core/data/LevelSaveData.h"

class ISaveSystem;

class LevelSaveStore {
public:
    // Over "levelsave.dat" in the persistent data folder as it is now.
    LevelSaveStore();
    explicit LevelSaveStore(std::unique_ptr<ISaveSystem> saveSystem);
    ~LevelSaveStore();
    LevelSaveStore(const LevelSaveStore&) = delete;
    LevelSaveStore& operator=(const LevelSaveStore&) = delete;

    // The record, read from the file when there is none yet; null while there is still none.
    Client::LevelSaveData* Get();
    // The record as it is, without reading the file.
    const Client::LevelSaveData* Peek() const { return record_ ? &*record_ : nullptr; }
    // Replaces the record (a first record) and writes it.
    Client::LevelSaveData& Replace(Client::LevelSaveData data);
    // Writes the record; false, with the error logged, when there is none or the write failed.
    bool Write();

private:
    std::unique_ptr<ISaveSystem> saveSystem_;
    std::optional<Client::LevelSaveData> record_;
    bool unreadable_ = false;
};
