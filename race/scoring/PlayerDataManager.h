#pragma once
// The race stack's own small racer profile (name, country, currency, experience, wins, distance
// driven), kept apart from the game's save in "savefile.dat" in the persistent data folder. The
// owner loads it when created, writes the whole file after every change, and follows the race's
// finish events to count wins and distance.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceEvent.h"
#include "race/scoring/Country.h"

namespace Client {

class PlayerDataManager : public Engine::Component {
public:
    PlayerDataManager() = default;
    PlayerDataManager(const PlayerDataManager&) = default;

    // The profile record; the file holds every member but `avatar` (always empty there) and
    // `xpLevel` (always 0 there).
    struct PlayerData {
        std::string name;
        Country country = Country::Other;
        Engine::ObjectRef avatar; // picture asset, may be none
        int currency = 0;
        int xpPoints = 0;
        int xpLevel = 0;
        int totalWins = 0;
        float totalDistance = 0.0f; // metres driven in the races the player ended

        bool operator==(const PlayerData& other) const;
    };

    static constexpr const char* FileName = "savefile.dat";
    // A file that cannot be read as a profile is moved aside under this suffix and a fresh
    // profile starts, so one damaged write never blocks the race stack.
    static constexpr const char* DamagedSuffix = ".bad";

    // The scene's profile owner; null when there is none. Does not own.
    static PlayerDataManager* instance;

    PlayerData playerData;

    // The profile file's full path in the current persistent data folder.
    static std::string FilePath();

    // Reads the file into `playerData` (keeping `xpLevel`), or starts a fresh profile and writes it.
    void Load();
    // Writes the file (atomically); a failed write is logged and the record in memory stays.
    // False when the file could not be written.
    bool Save();
    void SetPlayerName(const std::string& name);
    void SetPlayerCountry(Country country);
    void AddCurrency(int amount);
    void AddXP(int amount);
    // Race over: one more win when the player ended first and was not disqualified.
    void AddTotalWins();
    // The player's race ended: its distance is added.
    void AddTotalDistance();
    // A fresh empty record, written at once.
    void ResetData();
    // Removes the file; the record in memory stays.
    void Delete();
    void UnlockItem(const std::string& id);

    // The stream bytes of a record and the strict reading of them. Read accepts exactly the
    // profile's class with exactly its members (an empty avatar, a country of the list, a finite
    // distance) and nothing else in the stream; false with the reason otherwise.
    static std::vector<std::uint8_t> Serialize(const PlayerData& data);
    static bool Deserialize(const std::vector<std::uint8_t>& bytes, PlayerData& out, std::string& error);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool isInstance_ = false;
    bool subscribed_ = false;
    RaceEvent<>::Id raceFinishListener_ = 0;
    RaceEvent<>::Id playerFinishListener_ = 0;
};

} // namespace Client
