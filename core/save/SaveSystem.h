#pragma once
// The player's local save "gamesave.dat" in the persistent data folder: the record in the
// binary-formatter form, every byte enciphered at its offset with the device identifier as key.
//
// Writes are atomic (a temporary file renamed over the old one). A save file that exists but
// cannot be read is never lost to the next save: it is kept beside it as "gamesave.dat.bad"
// before being replaced. Nothing here throws; failures are logged.
//
// A save can carry tags: names of changes another store must know were saved, such as a purchase
// granted into the record while its delivery journal still waits to hear so. While any tag is
// carried, each save first writes "gamesave.dat.carried" (the tags of the file there now and those
// of the bytes about to be written, each under its save's digest), then the save; a save file
// carries the tags listed under its own digest, so a run stopped between the two writes leaves the
// old save with its old tags. The record's own format is untouched.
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

    static constexpr const char* CarriedSuffix = ".carried";

    static void Save(const Server::SaveUserData& data);
    // Also takes the tags the loaded file carries (none when there is no file).
    static std::optional<Server::SaveUserData> Load();

    // From now on every save carries `tag` (until Release), so the record it holds is known saved.
    static void Carry(const std::string& tag);
    static void Release(const std::string& tag);
    // Whether the record in play (the last one loaded from the file, and saved since) carries it.
    static bool Carries(const std::string& tag);
    // The record in play came from elsewhere (the backend copy, defaults): it carries no tag.
    static void ForgetCarried();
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
