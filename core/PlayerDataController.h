#pragma once
// Where the player's save comes from at start-up, and where it goes: a signed-in player plays on
// the backend copy only, a player who is not signed in on the local file only; there is no merge.
// Every local save marks the backend copy as behind; the upload (SaveAll) runs at pause and quit
// through the session, when a screen asks, or when forced.
//
// Two rules keep the player's cloud save safe:
// - a backend copy that could not be loaded (the backend failed, not "no record") is never
//   overwritten: the game plays on the local copy and uploads nothing until a load succeeds;
// - the changed mark is cleared only when both backend writes succeeded and no local save
//   happened meanwhile, so a failed upload is tried again at the next pause or quit.
//
// Bound in the project container to itself and its interfaces; Initialize runs when the container
// runs its initialisations. Main thread only; the awaits of backend requests resume there.
#include <cstdint>
#include <memory>
#include <string>

#include "core/IPlayerDataController.h"
#include "core/data/SaveUserData.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/IStartable.h"
#include "engine/tasks/Task.h"

class GameSession;
class ICharacterCustomizationService;
class ILocalStorageService;
class IRemoteSaveService;
class ISaveDataProvider;

namespace Platform {
class Auth;
}

class PlayerDataController final : public IPlayerDataController, public Engine::IStartable {
public:
    using ConstructorArgs = Engine::InjectArgs<ISaveDataProvider, ILocalStorageService, IRemoteSaveService,
                                           ICharacterCustomizationService, GameSession>;
    using Interfaces = Engine::InjectArgs<IPlayerDataController, Engine::IStartable>;

    // None owned; all must outlive the controller.
    PlayerDataController(ISaveDataProvider& saveDataProvider, ILocalStorageService& localStorage,
                         IRemoteSaveService& remoteStorage, ICharacterCustomizationService& characterService,
                         GameSession& gameSession);
    ~PlayerDataController() override;

    // Starts the start-up load without waiting for it (see Loading()).
    void Initialize() override;
    void SaveLocally() override;
    void TrySyncWithServer(bool force) override;
    // What a full save achieved. It never throws: a failed upload keeps the changed mark.
    enum class SaveOutcome {
        Saved,    // local save and both backend records written
        Failed,   // the local save was written, a backend write was not
        HeldBack, // the local save was written; the backend copy was never loaded, so nothing went up
    };
    // Builds and writes the local save, then the backend copy (user record, then character record).
    Engine::Task<SaveOutcome> SaveAll(std::string userId, std::string playerName);

    // The backend copy's service, for the screens that read a part of it back (the character).
    IRemoteSaveService& RemoteStorage() { return _remoteStorage; }

    void SetDirty(bool dirty) { _isDirty = dirty; }
    bool IsDirty() const { return _isDirty; }
    // Null until the first start-up load has finished. The session holds the same record.
    Server::SaveUserData* LoadedData() { return _hasLoadedData ? &_loadedData : nullptr; }
    void SetLoadedData(const Server::SaveUserData& data);
    // True after a start-up load whose backend copy could not be read; uploads are held back.
    bool IsBackendCopyUnknown() const { return _backendLoadFailed; }

    // The last start-up load and the last upload, for whoever wants to wait on them.
    Engine::Task<void>& Loading() { return _loading; }
    Engine::Task<void>& Syncing() { return _syncing; }

    // The first four bytes of the id's SHA-256 digest as eight lower-case hexadecimal digits.
    static std::string GenerateShortId(const std::string& longId);
    // Every car without an entry in the earlier-form map CarPartMaterials gets "Gloss" for every part.
    static void InitializeDefaultMaterials(Server::GarageCustomizationData& garage);

private:
    Engine::Task<void> LoadAsync();
    Engine::Task<void> SyncAsync(std::string userId, std::string playerName);
    void LoadLocalOrDefaults(bool writeDefaults);
    void LogClaimedRewards(const Server::SaveUserData& data) const;
    static void SwitchDevConsole(bool show);

    ISaveDataProvider& _saveDataProvider;
    ILocalStorageService& _localStorage;
    IRemoteSaveService& _remoteStorage;
    ICharacterCustomizationService& _characterService;
    Platform::Auth* _auth = nullptr; // not owned; the backend client lives for the run
    GameSession& _gameSession;

    Server::SaveUserData _loadedData;
    bool _hasLoadedData = false;
    bool _isDirty = false;
    bool _backendLoadFailed = false;
    // Counts local saves, so an upload only clears the mark for the state it carried.
    std::uint64_t _localSaves = 0;
    std::uint64_t _loads = 0;

    Engine::Task<void> _loading;
    Engine::Task<void> _syncing;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
