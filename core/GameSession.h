#pragma once
// The session-state hub: the loaded save record (held, not owned) exposed as typed properties,
// the two ownership containers and the reputation rewards over it, the change events the screens
// observe, and the per-session flags the scene installers read. It never writes files itself:
// every save request goes to the player data controller.
//
// Made from the object template "GameSession" by the project container; reached by injection or
// through GameSession::Instance(). Main thread only; events are raised synchronously.
#include <memory>
#include <string>
#include <vector>

#include "core/data/BodyPartsType.h"
#include "core/data/SaveWriter.h"
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace Server {
struct SaveUserData;
}
namespace Client {
struct CarSaveModel;
struct CarCustomizationData;
} // namespace Client
namespace Platform {
class Auth;
class DatabaseReference;
} // namespace Platform

class CarTuningService;
class Decal;
class IPaintStore;
class IPlayerDataController;
class ReputationRewardService;
class SavedBodyPartContainer;
class SavedCarContainer;
class SettingsSystem;
namespace Engine {
class AudioMixer;
}

class GameSession : public Engine::Component {
public:
    GameSession();
    // Copies the flags only (a template holds no loaded state), so the template can be instantiated.
    GameSession(const GameSession& other);
    ~GameSession() override;

    // The first session created; cleared when that session is destroyed.
    static GameSession* Instance();

    bool IsOnlineMode = false;
    bool IsParkingMode = false;

    // Raised after the change is stored (and, for the currencies, saved).
    Engine::UiEvent<int> CarSelected;
    Engine::UiEvent<int> CoinsChanged;
    Engine::UiEvent<int> GemsChanged;
    Engine::UiEvent<int> ReputationChanged;

    // Not owned; filled by the container before the session is created. May be null in tests.
    IPaintStore* PaintingSystem = nullptr;
    int CurrentLevel = 0;
    int TestDriveCarIndex = 0;

    // --- backend handles, taken when the component is created ---
    Platform::Auth* Auth() const { return _auth; }
    // The controller that loaded the record; null before Init.
    IPlayerDataController* PlayerData() const { return _playerDataController; }
    const Platform::DatabaseReference* DatabaseReference() const { return _databaseReference.get(); }

    // --- the loaded record ---
    // Not owned: the player data controller keeps it for the run. Null until Init.
    Server::SaveUserData* GameSessionData() const { return _gameSessionData; }
    void SetGameSessionData(Server::SaveUserData* data) { _gameSessionData = data; }
    ::SavedCarContainer* SavedCarContainer() const { return _savedCarContainer.get(); }
    ::SavedBodyPartContainer* SavedBodyPartContainer() const { return _savedBodyPartContainer.get(); }
    ::ReputationRewardService* ReputationRewardService() const { return _reputationRewardService.get(); }

    // Keeps both references (neither owned; both must outlive the session), builds the containers and
    // the reward service over the record, and points the containers at the last active car.
    void Init(Server::SaveUserData& data, IPlayerDataController& playerDataController);
    // Rebuilds the containers, applies the saved paint and raises the load events.
    void ApplySaveData(Server::SaveUserData& data);
    void RequestSave();

    // While a hold is open, the saves the setters and the containers ask for are put off and made
    // once, when the last hold closes: a purchase's charge and hand-over reach the file together.
    class SaveHold {
    public:
        explicit SaveHold(GameSession& session);
        ~SaveHold();
        SaveHold(const SaveHold&) = delete;
        SaveHold& operator=(const SaveHold&) = delete;
        // Forgets the saves asked for since this hold opened (their changes were undone).
        void Discard();

    private:
        GameSession& session_;
        bool savePending_;
        bool writePending_;
    };

    // --- properties over the record: 0 and silent no-ops until a record is loaded ---
    // The four currencies never go below zero: a negative value is refused with an error line.
    int Coins() const;
    void SetCoins(int value);
    int Gems() const;
    void SetGems(int value);
    int Fuels() const;
    void SetFuels(int value);
    int Reputations() const;
    void SetReputations(int value);
    // The owned car the player drives (Garage.LastActiveCar); not saved by itself.
    int SelectedCarIndex() const;
    void SetSelectedCarIndex(int value);
    // The car on the stand, owned or not (Garage.SelectedCarIndex); not saved by itself.
    int CarIndex() const;
    void SetCarIndex(int value);
    int SelectedRimsIndex() const;
    void SetSelectedRimsIndex(int value);
    int SelectedCarStyleIndex() const;
    void SetSelectedCarStyleIndex(int value);

    // --- selected part of each kind on the current car; in memory only ---
    // Body, Door and Roof have no selected part: 0 and ignored.
    int GetSelectedPartIndex(Client::BodyPartsType partType) const;
    void SetSelectedPartIndex(Client::BodyPartsType partType, int value);
    int SelectedExhaustIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::Exhaust); }
    void SetSelectedExhaustIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::Exhaust, v); }
    int SelectedFrontBumperIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::FrontBumper); }
    void SetSelectedFrontBumperIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::FrontBumper, v); }
    int SelectedFrontFenderIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::FrontFender); }
    void SetSelectedFrontFenderIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::FrontFender, v); }
    int SelectedFrontLightIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::FrontLights); }
    void SetSelectedFrontLightIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::FrontLights, v); }
    int SelectedHoodIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::Hood); }
    void SetSelectedHoodIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::Hood, v); }
    int SelectedMirrorIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::Mirror); }
    void SetSelectedMirrorIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::Mirror, v); }
    int SelectedNumberIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::Number); }
    void SetSelectedNumberIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::Number, v); }
    int SelectedRearBumperIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::RearBumper); }
    void SetSelectedRearBumperIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::RearBumper, v); }
    int SelectedRearFenderIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::RearFender); }
    void SetSelectedRearFenderIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::RearFender, v); }
    int SelectedRearLightIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::RearLights); }
    void SetSelectedRearLightIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::RearLights, v); }
    int SelectedSideSkirtIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::SideSkirt); }
    void SetSelectedSideSkirtIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::SideSkirt, v); }
    int SelectedSpoilerIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::Spoiler); }
    void SetSelectedSpoilerIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::Spoiler, v); }
    int SelectedTrunkIndex() const { return GetSelectedPartIndex(Client::BodyPartsType::Trunk); }
    void SetSelectedTrunkIndex(int v) { SetSelectedPartIndex(Client::BodyPartsType::Trunk, v); }

    // --- tuning levels of the car on the stand; not saved by themselves ---
    // A fresh service on every read: over the owned record of CarIndex(), or over a detached record
    // (reads 0, writes lost) when that car is not owned or nothing is loaded.
    ::CarTuningService CarTuningService();
    int Engine();
    void SetEngine(int value);
    int Turbo();
    void SetTurbo(int value);
    int Tires();
    void SetTires(int value);
    int Transmission();
    void SetTransmission(int value);
    int Suspension();
    void SetSuspension(int value);
    int Nitro();
    void SetNitro(int value);

    // The current car of the car container; null when it is not owned or nothing is loaded.
    Client::CarSaveModel* GetCurrentCar() const;
    Client::CarCustomizationData GetSelectedCarCustomization() const;

    std::vector<std::string> GetFriendIds() const { return _friendIds; }
    void SetFriendIds(const std::vector<std::string>& ids) { _friendIds = ids; }

    bool IsAuthenticated() const;

    // The game's mixer (made when the session starts unless set) and the sound volumes over it;
    // null until the session has started.
    std::shared_ptr<Engine::AudioMixer> Mixer;
    SettingsSystem* Settings() const { return _settings.get(); }
    // "Guest" when not signed in, else the display name (possibly empty).
    std::string GetPlayerNickname() const;

    // The preference "IsFirstLaunch"; reading a missing key first stores 1 (unflushed).
    int IsFirstLaunch() const;
    void SetIsFirstLaunch(int value);

    // Decal layers of one car under the preference key "<carIndex>_Decals".
    void SaveDecals(const std::vector<Decal>& decals, int carIndex);
    std::vector<Decal> LoadDecals(int carIndex) const;

    // How the ownership containers write the local save at once (the save system by default).
    void SetContainerSaveWriter(SaveWriter writer) { containerWriter_ = std::move(writer); }

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    void BuildContainers(Server::SaveUserData& data);
    void ApplySavedPaint(const Server::SaveUserData& data);
    bool HasRecord() const { return _gameSessionData != nullptr; }
    // False, with an error line naming the currency, for a negative value.
    static bool AcceptsBalance(const char* currency, int value);
    void WriteContainers(const Server::SaveUserData& data);

    Platform::Auth* _auth = nullptr; // not owned; the backend client lives for the run
    std::unique_ptr<Platform::DatabaseReference> _databaseReference;
    IPlayerDataController* _playerDataController = nullptr; // not owned
    std::vector<std::string> _friendIds;
    Server::SaveUserData* _gameSessionData = nullptr; // not owned
    std::unique_ptr<::ReputationRewardService> _reputationRewardService;
    std::unique_ptr<::SavedCarContainer> _savedCarContainer;
    std::unique_ptr<::SavedBodyPartContainer> _savedBodyPartContainer;
    SaveWriter containerWriter_;
    int saveHolds_ = 0;
    bool savePending_ = false;  // a RequestSave put off by a hold
    bool writePending_ = false; // a container write put off by a hold
    // The record that tuning reads and writes go to when the car on the stand is not owned;
    // renewed on every CarTuningService() read, so such writes are lost.
    std::unique_ptr<Client::CarSaveModel> detachedCar_;
    std::unique_ptr<SettingsSystem> _settings;
};
