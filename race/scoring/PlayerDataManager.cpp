/*
 * Keeps one racer profile in memory and mirrors it to disk. The first component created claims
 * `instance` and loads the file, and a later one destroys its own scene object. While enabled, the
 * owner listens to the race's finish events, which add wins and distance. Each setter or counter
 * changes `playerData` first and then calls Save, so the file follows memory unless a write fails.
 */
#include "race/scoring/PlayerDataManager.h"

#include <cmath>
#include <span>

#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/nrbf/Codec.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"

using Engine::Debug;
using Client::PlayerDataManager;

namespace Client {

PlayerDataManager* PlayerDataManager::instance = nullptr;

std::string PlayerDataManager::FilePath() {
    return Engine::Application::PersistentDataPath() + "/" + FileName;
}

// `isInstance_` is set only on the path that claims the slot, so a duplicate neither loads the
// file nor subscribes later.
void PlayerDataManager::OnCreate() {
    if (instance && instance != this) {
        Engine::Object::Destroy(&GetSceneObject());
        return;
    }
    instance = this;
    isInstance_ = true;
    Load();
}

// `subscribed_` keeps a repeated enable from adding second listeners, which would count one race
// twice.
void PlayerDataManager::OnEnable() {
    if (!isInstance_ || subscribed_) return;
    raceFinishListener_ = RaceManager::OnRaceFinish.Subscribe([this] { AddTotalWins(); });
    playerFinishListener_ = RaceManager::OnPlayerFinish.Subscribe([this] { AddTotalDistance(); });
    subscribed_ = true;
}

void PlayerDataManager::OnDisable() {
    if (!subscribed_) return;
    RaceManager::OnRaceFinish.Unsubscribe(raceFinishListener_);
    RaceManager::OnPlayerFinish.Unsubscribe(playerFinishListener_);
    subscribed_ = false;
}

// The listeners capture `this`, so they must be gone before the object is. OnDisable does nothing
// if it has already run. The pointer is cleared only by its owner, so a dying duplicate leaves the
// live one in place.
void PlayerDataManager::OnDestroy() {
    OnDisable();
    if (instance == this) instance = nullptr;
}

void PlayerDataManager::Load() {
    const std::string path = FilePath();
    if (!Engine::Files::Exists(path)) {
        ResetData();
        return;
    }
    auto bytes = Engine::Files::ReadAllBytes(path);
    if (!bytes) {
        // Unreadable but there: leave it be, it may come back; play on with a fresh profile.
        Debug::LogError("[PlayerDataManager] Cannot read " + path + ": " + bytes.Error + ". Starting a fresh profile.",
                        this);
        // Unlike ResetData this path writes nothing, so the file on disk stays as it is until the
        // next Save.
        const int xpLevel = playerData.xpLevel;
        playerData = PlayerData{};
        playerData.xpLevel = xpLevel;
        return;
    }
    PlayerData read;
    std::string error;
    if (!Deserialize(*bytes, read, error)) {
        const std::string aside = path + DamagedSuffix;
        // The move comes before ResetData, which writes a new file to the same path.
        const Engine::IoStatus moved = Engine::Files::Move(path, aside, true);
        Debug::LogError("[PlayerDataManager] " + path + " is not a racer profile (" + error + "); " +
                            (moved ? "kept as " + aside : "could not move it aside: " + moved.Error) +
                            ". Starting a fresh profile.",
                        this);
        ResetData();
        return;
    }
    // Serialize stores the level as 0, so the one in memory is carried across the load.
    const int xpLevel = playerData.xpLevel;
    playerData = std::move(read);
    playerData.avatar.Reset();
    playerData.xpLevel = xpLevel;
}

bool PlayerDataManager::Save() {
    const std::string path = FilePath();
    const std::vector<std::uint8_t> bytes = Serialize(playerData);
    const Engine::IoStatus written = Engine::Files::WriteAllBytes(path, bytes);
    if (!written) {
        Debug::LogError("[PlayerDataManager] Cannot write " + path + ": " + written.Error, this);
        return false;
    }
    return true;
}

void PlayerDataManager::SetPlayerName(const std::string& name) {
    playerData.name = name;
    Save();
}

void PlayerDataManager::SetPlayerCountry(Country country) {
    playerData.country = country;
    Save();
}

// The sign is kept and no bound is applied: 100 with an amount of -30 becomes 70.
void PlayerDataManager::AddCurrency(int amount) {
    playerData.currency += amount;
    Save();
}

void PlayerDataManager::AddXP(int amount) {
    playerData.xpPoints += amount;
    Save();
}

void PlayerDataManager::AddTotalWins() {
    RaceManager* race = RaceManager::instance;
    if (!race || !race->raceFinished) return;
    RaceCompetitor* player = race->GetPlayerCompetitor();
    // A leader who was disqualified did not win.
    if (!player || player->position != 1 || player->disqualified) return;
    ++playerData.totalWins;
    Save();
}

// Adds the player's whole race distance on each call, so it must run once per race.
// Disqualification is not checked here, unlike for wins.
void PlayerDataManager::AddTotalDistance() {
    RaceManager* race = RaceManager::instance;
    RaceCompetitor* player = race ? race->GetPlayerCompetitor() : nullptr;
    if (!player) return;
    playerData.totalDistance += player->totalDistance;
    Save();
}

void PlayerDataManager::ResetData() {
    playerData = PlayerData{};
    Save();
}

// A later setter or counter creates the file again, because Save writes the whole record.
void PlayerDataManager::Delete() {
    const std::string path = FilePath();
    if (!Engine::Files::Exists(path)) return;
    if (const Engine::IoStatus removed = Engine::Files::Delete(path); !removed)
        Debug::LogError("[PlayerDataManager] Cannot delete " + path + ": " + removed.Error, this);
}

void PlayerDataManager::UnlockItem(const std::string& id) { (void)id; }

} // namespace Client
