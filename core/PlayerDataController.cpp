/*
 * Loads the player's save into the session at start-up and writes it out again, locally and to the
 * backend. LoadAsync picks the source by sign-in, fills _loadedData and passes it to the session
 * last. Saving goes the other way: the provider builds a record, which is stored on the device
 * before anything is uploaded. _backendLoadFailed links the two, as a failed load holds uploads
 * back until a later load clears it. The counters _loads and _localSaves let a coroutine notice,
 * after an await, that it has been overtaken.
 */
#include "core/PlayerDataController.h"

#include <utility>

#include "core/ICharacterCustomizationService.h"
#include "core/GameSession.h"
#include "core/IDevDebugConsole.h"
#include "core/IRemoteSaveService.h"
#include "core/ISaveDataProvider.h"
#include "core/data/User.h"
#include "core/save/ILocalStorageService.h"
#include "core/save/SaveSystem.h"
#include "engine/format/Crypto.h"
#include "engine/log/Debug.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"

namespace {

constexpr const char* kTag = "[PlayerDataController] ";

} // namespace

PlayerDataController::PlayerDataController(ISaveDataProvider& saveDataProvider, ILocalStorageService& localStorage,
                                           IRemoteSaveService& remoteStorage,
                                           ICharacterCustomizationService& characterService, GameSession& gameSession)
    : _saveDataProvider(saveDataProvider), _localStorage(localStorage), _remoteStorage(remoteStorage),
      _characterService(characterService), _gameSession(gameSession) {}

PlayerDataController::~PlayerDataController() { *_alive = false; }

void PlayerDataController::Initialize() {
    if (!_auth) _auth = &Platform::CloudBackend::DefaultInstance().GetAuth();
    _loading = LoadAsync();
}

void PlayerDataController::SetLoadedData(const Server::SaveUserData& data) {
    _loadedData = data;
    _hasLoadedData = true;
}

// --- start-up load ---

void PlayerDataController::LoadLocalOrDefaults(bool writeDefaults) {
    // A stored file is taken as it is, without filling in cars or materials. Otherwise a starter
    // garage is built; the car goes in before InitializeDefaultMaterials, which only covers cars
    // already in the list. With writeDefaults false the starter record stays in memory, so a
    // failed backend load does not itself put defaults into the local file.
    if (auto local = _localStorage.Load()) {
        _loadedData = std::move(*local);
        Engine::Debug::Log(std::string(kTag) + "Загружены локальные данные");
        return;
    }
    _loadedData = Server::SaveUserData();
    if (_loadedData.Garage.Cars.empty()) {
        Client::CarSaveModel car;
        car.CarIndex = 0;
        car.RimIndexes = {0, 136, 272, 408};
        _loadedData.Garage.Cars.push_back(std::move(car));
    }
    InitializeDefaultMaterials(_loadedData.Garage);
    if (writeDefaults) {
        _localStorage.Save(_loadedData);
        Engine::Debug::Log(std::string(kTag) + "Созданы дефолтные данные");
    }
}

Engine::Task<void> PlayerDataController::LoadAsync() {
    std::weak_ptr<bool> alive = _alive;
    // A newer load (Initialize again after a sign-in) supersedes this one.
    const std::uint64_t load = ++_loads;
    // Expiry is tested first, since _loads belongs to a controller that may no longer exist. If
    // load 1 is waiting when Initialize starts load 2, load 1 sees 2 != 1 and ends there, leaving
    // the rest to load 2.
    const auto superseded = [&] { return alive.expired() || _loads != load; };
    if (!_auth || !_auth->IsSignedIn()) {
        LoadLocalOrDefaults(true);
        _backendLoadFailed = false;
    } else {
        const std::string userId = _auth->CurrentUserId();
        RemoteLoadResult<Server::User> loaded = co_await _remoteStorage.LoadUser(userId);
        if (superseded()) co_return;

        if (loaded.Failed()) {
            // Not the same as a missing record: the player's real copy may be there. Play on
            // what this device has and keep the backend copy as it is.
            _backendLoadFailed = true;
            Engine::Debug::LogWarning(std::string(kTag) +
                                      "The backend copy could not be loaded; playing on the local copy, "
                                      "no upload until it loads");
            LoadLocalOrDefaults(false);
            SwitchDevConsole(false);
        } else {
            _backendLoadFailed = false;
            // The record in play is the backend copy, which carries nothing the local file's tags name.
            SaveSystem::ForgetCarried();
            // NotFound can still carry a value: a record with friends but no save object. Its
            // friends are taken over while the save starts from defaults.
            const bool found = loaded.Status == RemoteLoadStatus::Found && loaded.Value;
            // The stored friends reach the session before any save of this run, which writes them
            // back; the record's default list holds one empty id, which is no friend.
            if (loaded.Value) {
                std::vector<std::string> friendIds;
                for (const auto& id : loaded.Value->Friends.Friends)
                    if (id && !id->empty()) friendIds.push_back(*id);
                _gameSession.SetFriendIds(friendIds);
            }
            _loadedData = found ? std::move(loaded.Value->SaveData) : Server::SaveUserData();
            SwitchDevConsole(found && _loadedData.DevMode);
            if (!found) {
                Engine::Debug::LogWarning(std::string(kTag) + "Данные на сервере не найдены, использованы дефолтные");
                if (_loadedData.Garage.Cars.empty()) {
                    Client::CarSaveModel car;
                    car.CarIndex = 0;
                    _loadedData.Garage.Cars.push_back(std::move(car));
                }
                InitializeDefaultMaterials(_loadedData.Garage);
            }
        }

        RemoteLoadResult<std::string> character = co_await _remoteStorage.LoadCharacterCustomization(userId);
        if (superseded()) co_return;
        // A failed or absent character record is passed over and does not stop the load; it is
        // asked for even after the user record failed.
        if (character.Value && !character.Value->empty()) {
            Engine::Debug::Log(std::string(kTag) + "Загружена кастомизация персонажа");
            _characterService.KeepBackendPurchases(*character.Value);
        }
    }
    _hasLoadedData = true;
    _gameSession.Init(_loadedData, *this);
    _gameSession.ApplySaveData(_loadedData);
}

void PlayerDataController::SwitchDevConsole(bool show) {
    IDevDebugConsole* console = IDevDebugConsole::Current();
    if (!console) return;
    if (show) console->ShowTool();
    else console->HideTool();
}

// --- saving ---

void PlayerDataController::LogClaimedRewards(const Server::SaveUserData& data) const {
    std::string ids;
    for (int id : data.ReputationAward.ClaimedReputationRewardIds.Items()) {
        if (!ids.empty()) ids += ", ";
        ids += std::to_string(id);
    }
    Engine::Debug::Log("[SaveDataProvider] ClaimedRewardIds: " + ids);
}

void PlayerDataController::SaveLocally() {
    Server::SaveUserData data = _saveDataProvider.BuildSaveUserData();
    LogClaimedRewards(data);
    _localStorage.Save(data);
    Engine::Debug::Log(std::string(kTag) + "Локальное сохранение (без Fyrlo)");
    // The count lets a running SaveAll see that its upload is already out of date.
    ++_localSaves;
    _isDirty = true;
}

void PlayerDataController::TrySyncWithServer(bool force) {
    // Force overrides only the clean mark; without a signed-in player there is still no upload.
    if (!_isDirty && !force) return;
    if (!_auth || !_auth->IsSignedIn()) return;
    const auto& user = *_auth->CurrentUser();
    // The id and name are copied into the coroutine, so the upload stays with this player if the
    // sign-in changes meanwhile.
    _syncing = SyncAsync(user.UserId, user.DisplayName);
}

Engine::Task<void> PlayerDataController::SyncAsync(std::string userId, std::string playerName) {
    co_await SaveAll(std::move(userId), std::move(playerName));
}

Engine::Task<PlayerDataController::SaveOutcome> PlayerDataController::SaveAll(std::string userId,
                                                                              std::string playerName) {
    std::weak_ptr<bool> alive = _alive;
    Server::SaveUserData data = _saveDataProvider.BuildSaveUserData();
    LogClaimedRewards(data);
    _localStorage.Save(data);
    Engine::Debug::Log(std::string(kTag) + "Локальное сохранение завершено");
    // This save is itself a local save: the mark stands until the upload below has gone through.
    ++_localSaves;
    _isDirty = true;
    // If this save is number 5 and SaveLocally runs during the upload, the count becomes 6; 6 != 5
    // at the end, so the mark stays and the next sync sends the newer state.
    const std::uint64_t savesCarried = _localSaves;

    if (_backendLoadFailed) {
        Engine::Debug::LogWarning(std::string(kTag) +
                                  "The backend copy was never loaded; not uploading over it");
        co_return SaveOutcome::HeldBack;
    }

    Server::User user;
    user.UserId = userId;
    user.ShortUserId = GenerateShortId(userId);
    user.PlayerName = playerName;
    user.SaveData = std::move(data);
    std::vector<std::optional<std::string>> friends;
    for (auto& id : _gameSession.GetFriendIds()) friends.emplace_back(std::move(id));
    user.Friends = Server::FriendList(std::move(friends));

    // user lives in this coroutine's frame, which SaveUser needs because it takes the record by
    // reference. A false result does not end the upload here: the character record is tried all
    // the same.
    const bool userSaved = co_await _remoteStorage.SaveUser(user);
    if (alive.expired()) co_return SaveOutcome::Failed;
    if (userSaved) Engine::Debug::Log(std::string(kTag) + "Удалённое сохранение завершено");

    // The character text is fetched after the first await, so it can be newer than the record just
    // sent.
    const bool characterSaved = co_await _remoteStorage.SaveCharacterCustomization(userId, _characterService.GetCharacterJson());
    if (alive.expired()) co_return SaveOutcome::Failed;

    if (!userSaved || !characterSaved) {
        Engine::Debug::LogWarning(std::string(kTag) + "The backend copy is still behind; the next sync tries again");
        co_return SaveOutcome::Failed;
    }
    // A local save made while the upload ran is not in the backend copy yet.
    if (_localSaves == savesCarried) _isDirty = false;
    co_return SaveOutcome::Saved;
}

// --- helpers ---

std::string PlayerDataController::GenerateShortId(const std::string& longId) {
    // Only 4 of the digest's 32 bytes are kept, so different ids can share a short one. The id abc
    // has a digest starting ba 78 16 bf and becomes ba7816bf.
    const Engine::Crypto::Digest digest = Engine::Crypto::Sha256(longId);
    return Engine::Crypto::ToHex(std::span<const std::uint8_t>(digest.data(), 4));
}

void PlayerDataController::InitializeDefaultMaterials(Server::GarageCustomizationData& garage) {
    for (const auto& car : garage.Cars) {
        // An existing entry is left whole, even if some part in it has no value. Two cars with the
        // same index share the entry made for the first.
        if (garage.CarPartMaterials.Contains(car.CarIndex)) continue;
        Client::PartTextMap gloss;
        for (Client::BodyPartsType part : Client::AllBodyPartsTypes) gloss.Set(part, std::string("Gloss"));
        garage.CarPartMaterials.Set(car.CarIndex, std::move(gloss));
    }
}
