#pragma once
// The player's local save "gamesave.dat" in the persistent data folder: the record in the
// binary-formatter form, every byte enciphered at its offset with the device identifier as key.
//
// Writes are atomic (a temporary file renamed over the old one). A save file that exists but
// cannot be read is never lost to the next save: it is kept beside it as "gamesave.dat.bad"
// before being replaced. Nothing here throws; failures are logged.
#include "core/data/SaveUserData.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

class SaveSystem {
public:
    static constexpr const char* FileName = "gamesave.dat";
    static constexpr const char* LevelFileName = "levelsave.dat";
    static constexpr const char* UnreadableSuffix = ".bad";

    static void Save(const Server::SaveUserData& data);
    static std::optional<Server::SaveUserData> Load();
    // Removes both save files; the preferences go too, but only when there was a game save.
    static void Reset();

    // The device's unique identifier, read each time.
    static std::string GetKey();
    static std::string GetSaveFilePath() { return FilePath(); }
    // Both follow the persistent data folder setting.
    static std::string FilePath();
    static std::string LevelFilePath();

    // The file's bytes for a record and back, under a given key (no file involved).
    static std::vector<std::uint8_t> Encode(const Server::SaveUserData& data, const std::string& key);
    // Throws on bytes that do not decipher to a save record; nothing for a graph of another class.
    static std::optional<Server::SaveUserData> Decode(std::span<const std::uint8_t> bytes, const std::string& key);
};
