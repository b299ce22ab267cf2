/*
 * Gives the game one access point to the player's record. Init or ApplySaveData points the session
 * at a record owned elsewhere and builds the car and part containers over it; the accessors then
 * work on that record directly. Without a record, its values read as defaults and writes to it are
 * dropped. Saves go through RequestSave or WriteContainers, and a SaveHold delays both, so a group
 * of changes ends in at most one of them. Decals bypass the record and live in the preferences,
 * one key per car.
 */
#include "core/GameSession.h"

#include "core/SettingsSystem.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/CarTuningService.h"
#include "core/IPaintStore.h"
#include "core/IPlayerDataController.h"
#include "core/data/SaveUserData.h"
#include "core/data/SavedBodyPartContainer.h"
#include "core/data/SavedCarContainer.h"
#include "core/save/SaveSystem.h"
#include "engine/io/Application.h"
#include "engine/io/DamagedFiles.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "core/data/CarCustomizationData.h"
#include "core/ReputationRewardService.h"
#include "core/data/Decal.h"
#include "platform/backend/Auth.h"
#include "platform/backend/CloudBackend.h"
#include "platform/backend/Database.h"

namespace {

// The first session created takes this slot, and only the session that holds it clears it, so the
// end of another one leaves it alone.
GameSession* instance = nullptr;

constexpr const char* kFirstLaunchKey = "IsFirstLaunch";

// Car 3 gives "3_Decals". The same text names the file in which SaveDecals keeps a damaged value.
std::string DecalsKey(int carIndex) { return std::to_string(carIndex) + "_Decals"; }

// The selected-part field of `type` on `car`; null for the kinds that have none.
int* SelectedPartField(Client::CarSaveModel& car, Client::BodyPartsType type) {
    using T = Client::BodyPartsType;
    // Returning the field's address lets one mapping serve both reading and writing. A part type
    // missing here reads as 0 and its writes are dropped.
    switch (type) {
    case T::Exhaust: return &car.LastActiveExhaust;
    case T::FrontBumper: return &car.LastActiveFrontBumper;
    case T::FrontFender: return &car.LastActiveFrontFender;
    case T::FrontLights: return &car.LastActiveFrontLights;
    case T::Hood: return &car.LastActiveHood;
    case T::Mirror: return &car.LastActiveMirror;
    case T::Number: return &car.LastActiveNumber;
    case T::RearBumper: return &car.LastActiveRearBumper;
    case T::RearFender: return &car.LastActiveRearFender;
    case T::RearLights: return &car.LastActiveRearLights;
    case T::SideSkirt: return &car.LastActiveSideSkirt;
    case T::Spoiler: return &car.LastActiveSpoiler;
    case T::Trunk: return &car.LastActiveTrunk;
    default: return nullptr;
    }
}

} // namespace

// Container writes go to SaveSystem unless another writer is put in containerWriter_.
GameSession::GameSession() : containerWriter_([](const Server::SaveUserData& data) { SaveSystem::Save(data); }) {}

// The record pointer, the containers, the backend handles and the save holds are not copied: they
// belong to the session that loaded or opened them. The copy gets its own through OnCreate and
// then Init or ApplySaveData.
GameSession::GameSession(const GameSession& other)
    : Engine::Component(other), IsOnlineMode(other.IsOnlineMode), IsParkingMode(other.IsParkingMode),
      CarSelected(other.CarSelected), CoinsChanged(other.CoinsChanged), GemsChanged(other.GemsChanged),
      ReputationChanged(other.ReputationChanged), PaintingSystem(other.PaintingSystem),
      CurrentLevel(other.CurrentLevel), TestDriveCarIndex(other.TestDriveCarIndex),
      containerWriter_(other.containerWriter_) {}

// Clears the slot here as well as in OnDestroy, which covers a session that ends without that
// call.
GameSession::~GameSession() {
    if (instance == this) instance = nullptr;
}

GameSession* GameSession::Instance() { return instance; }

// --- lifecycle ---

void GameSession::OnCreate() {
    if (!instance) instance = this;
    auto& backend = Platform::CloudBackend::DefaultInstance();
    _auth = &backend.GetAuth();
    _databaseReference = std::make_unique<Platform::DatabaseReference>(backend.GetDatabase().RootReference());
    // Ids and names stay out of the device log; the debug level is for the developer console.
    if (const auto& user = _auth->CurrentUser())
        Engine::Debug::LogDebug("[WELCOME] User id: " + user->UserId + ", user name: " + user->DisplayName);
    else
        Engine::Debug::Log("No user is currently logged in");
}

// A mixer assigned before Start is kept. The settings are built after this choice because they
// take the mixer.
void GameSession::Start() {
    if (!Mixer) Mixer = SettingsSystem::MakeGameMixer();
    _settings = std::make_unique<SettingsSystem>(Mixer);
}

void GameSession::OnDestroy() {
    Engine::Debug::Log("[Application] Application Ended");
    // Reading the flag for this line also creates its key when it is missing.
    Engine::Debug::Log("[First launch] " + std::to_string(IsFirstLaunch()));
    Engine::Debug::Log(std::string("[Authenticated is:] ") + (IsAuthenticated() ? "True" : "False"));
    // A destroyed session must not stay reachable.
    if (instance == this) instance = nullptr;
}

// Only entering a pause asks for a sync; coming back from one does nothing.
void GameSession::OnPause(bool paused) {
    if (paused && _playerDataController) _playerDataController->TrySyncWithServer(false);
}

void GameSession::OnQuit() {
    if (!_playerDataController) return;
    // The local save comes first, so it does not depend on how the sync goes.
    _playerDataController->SaveLocally();
    _playerDataController->TrySyncWithServer(false);
}

// --- loading ---

void GameSession::BuildContainers(Server::SaveUserData& data) {
    // Both containers write through this function and so through WriteContainers, where a hold can
    // delay them. It captures the session, so the containers must not outlive it.
    const SaveWriter write = [this](const Server::SaveUserData& record) { WriteContainers(record); };
    // Assigning new containers destroys the former ones, so no pointer to a container may be kept
    // across a load.
    _savedCarContainer = std::make_unique<::SavedCarContainer>(data, write);
    _savedBodyPartContainer = std::make_unique<::SavedBodyPartContainer>(data, write);
    _reputationRewardService = std::make_unique<::ReputationRewardService>(data);
    _savedCarContainer->CurrentCarIndex = data.Garage.LastActiveCar;
    _savedBodyPartContainer->CurrentCarIndex = data.Garage.LastActiveCar;
}

// Takes the record without applying paint or raising events; ApplySaveData does both. Only
// addresses are kept, so the record and the controller must stay alive while the session uses
// them.
void GameSession::Init(Server::SaveUserData& data, IPlayerDataController& playerDataController) {
    _gameSessionData = &data;
    _playerDataController = &playerDataController;
    BuildContainers(data);
}

// The order matters: the containers are rebuilt and the paint is applied before the events, so a
// listener already finds the new record behind every accessor. The four events are raised even
// when a value is the same as before. The controller given to Init stays in use.
void GameSession::ApplySaveData(Server::SaveUserData& data) {
    _gameSessionData = &data;
    BuildContainers(data);
    if (PaintingSystem) PaintingSystem->Initialize();
    ApplySavedPaint(data);

    CarSelected.Invoke(data.Garage.LastActiveCar);
    CoinsChanged.Invoke(data.Currency.Coins);
    GemsChanged.Invoke(data.Currency.Gems);
    ReputationChanged.Invoke(data.Currency.Reputations);
}

void GameSession::ApplySavedPaint(const Server::SaveUserData& data) {
    const auto& paint = data.Garage.OptimizedPaint;
    // Part materials alone do not count as saved paint.
    if (paint.CarColors.Empty() && paint.CarPartColors.Empty()) {
        Engine::Debug::Log("[GameSession] No optimized data found, using default colors from CarItem");
        return;
    }
    Client::FullCarColors colors;
    Client::FullCarPartColors partColors;
    Client::FullCarPartMaterials partMaterials;
    paint.ToFullData(colors, partColors, partMaterials);
    // Only the cars the record stores: the expansion fills every other car with white, which is the
    // absence of paint, not paint, and would whiten each unpainted car in a coloured catalogue.
    const auto keepStored = [](auto& full, const auto& stored) {
        // Stored entries are moved into `kept`, which then replaces the expanded map. If cars 0 to
        // 4 were expanded and only car 2 is stored, one entry remains.
        std::remove_reference_t<decltype(full)> kept;
        for (auto& [car, value] : full)
            if (stored.Contains(car)) kept.Set(car, std::move(value));
        full = std::move(kept);
    };
    // Each map is filtered by its own stored list, so a car with a stored body colour but no
    // stored part colours stays in the first map only.
    keepStored(colors, paint.CarColors);
    keepStored(partColors, paint.CarPartColors);
    keepStored(partMaterials, paint.CarPartMaterials);
    if (PaintingSystem) {
        PaintingSystem->ApplySerializedColors(colors);
        PaintingSystem->ApplySerializedPartColors(partColors);
        PaintingSystem->ApplySerializedPartMaterials(partMaterials);
    } else {
        // The record itself is not touched, so its paint can still be applied by a later load.
        Engine::Debug::LogWarning("[GameSession] No painting system: saved paint not applied");
    }
    Engine::Debug::Log("[GameSession] Applied optimized data: " + std::to_string(colors.Size()) + " car colors, " +
                       std::to_string(partColors.Size()) + " part colors, " + std::to_string(partMaterials.Size()) +
                       " part materials");
}

// During a hold a request is only noted, so ten requests count as one when the last hold ends.
void GameSession::RequestSave() {
    if (saveHolds_ > 0) {
        savePending_ = true;
        return;
    }
    if (_playerDataController) _playerDataController->SaveLocally();
}

// Passes the same gate as RequestSave but has its own flag, because the end of a hold treats a
// container write and a full save differently. An empty writer drops the write.
void GameSession::WriteContainers(const Server::SaveUserData& data) {
    if (saveHolds_ > 0) {
        writePending_ = true;
        return;
    }
    if (containerWriter_) containerWriter_(data);
}

// Holds nest through a counter. The pending flags are copied before anything inside this hold can
// set them, which gives Discard a state to return to.
GameSession::SaveHold::SaveHold(GameSession& session)
    : session_(session), savePending_(session.savePending_), writePending_(session.writePending_) {
    ++session_.saveHolds_;
}

// Forgets only the requests made since this hold began; one already pending from an outer hold
// stays. Changes made to the record are not undone, and the hold lasts until it is destroyed.
void GameSession::SaveHold::Discard() {
    session_.savePending_ = savePending_;
    session_.writePending_ = writePending_;
}

GameSession::SaveHold::~SaveHold() {
    // Only the last hold to end goes on: with two nested, the counter falls from 2 to 1 and
    // returns here, then reaches 0 and the pending work runs.
    if (--session_.saveHolds_ > 0) return;
    // Both flags are cleared before saving, so a request raised by the save itself is not wiped
    // afterwards. The counter must already be 0 here, or WriteContainers would only mark the write
    // as pending again.
    const bool save = std::exchange(session_.savePending_, false);
    const bool write = std::exchange(session_.writePending_, false);
    // The local save is built from the whole record, so it carries the containers' changes too.
    if (save && session_._playerDataController) session_._playerDataController->SaveLocally();
    else if (write && session_.HasRecord()) session_.WriteContainers(*session_._gameSessionData);
}

// --- currencies: store, save, then raise ---

int GameSession::Coins() const { return HasRecord() ? _gameSessionData->Currency.Coins : 0; }
int GameSession::Gems() const { return HasRecord() ? _gameSessionData->Currency.Gems : 0; }
int GameSession::Fuels() const { return HasRecord() ? _gameSessionData->Currency.Fuels : 0; }
int GameSession::Reputations() const { return HasRecord() ? _gameSessionData->Currency.Reputations : 0; }

// A negative balance is refused whole, not clamped: with 50 coins, setting -10 leaves 50. Zero is
// accepted, so a balance can be spent completely.
bool GameSession::AcceptsBalance(const char* currency, int value) {
    if (value >= 0) return true;
    Engine::Debug::LogError(std::string("[GameSession] ") + currency + " cannot go below zero: " + std::to_string(value) +
                            " refused");
    return false;
}

// The record is tested first, so without one even a negative value is dropped without a log.
// Listeners run after the value is stored and read the new balance, but under a hold the save is
// still to come. The event is raised for an unchanged value too.
void GameSession::SetCoins(int value) {
    if (!HasRecord() || !AcceptsBalance("Coins", value)) return;
    _gameSessionData->Currency.Coins = value;
    RequestSave();
    CoinsChanged.Invoke(value);
}

void GameSession::SetGems(int value) {
    if (!HasRecord() || !AcceptsBalance("Gems", value)) return;
    _gameSessionData->Currency.Gems = value;
    RequestSave();
    GemsChanged.Invoke(value);
}

// No event follows a change of fuel, so a screen that shows it has to read Fuels() again.
void GameSession::SetFuels(int value) {
    if (!HasRecord() || !AcceptsBalance("Fuels", value)) return;
    _gameSessionData->Currency.Fuels = value;
    RequestSave();
}

void GameSession::SetReputations(int value) {
    if (!HasRecord() || !AcceptsBalance("Reputations", value)) return;
    _gameSessionData->Currency.Reputations = value;
    RequestSave();
    ReputationChanged.Invoke(value);
}

// --- garage selections ---

int GameSession::SelectedCarIndex() const { return HasRecord() ? _gameSessionData->Garage.LastActiveCar : 0; }

// Sets the last active car, a field separate from the one behind CarIndex. Neither a save nor an
// event follows.
void GameSession::SetSelectedCarIndex(int value) {
    if (HasRecord()) _gameSessionData->Garage.LastActiveCar = value;
}

int GameSession::CarIndex() const { return HasRecord() ? _gameSessionData->Garage.SelectedCarIndex : 0; }

// The containers move to the new car before the event, so a listener that calls GetCurrentCar gets
// that car. No save is requested here.
void GameSession::SetCarIndex(int value) {
    if (!HasRecord()) return;
    _gameSessionData->Garage.SelectedCarIndex = value;
    if (_savedCarContainer) _savedCarContainer->CurrentCarIndex = value;
    if (_savedBodyPartContainer) _savedBodyPartContainer->CurrentCarIndex = value;
    CarSelected.Invoke(value);
}

int GameSession::SelectedRimsIndex() const { return HasRecord() ? _gameSessionData->Garage.LastActiveRim : 0; }

// Unlike the car setters, this one requests a save itself, and it raises no event.
void GameSession::SetSelectedRimsIndex(int value) {
    if (!HasRecord()) return;
    _gameSessionData->Garage.LastActiveRim = value;
    RequestSave();
}

int GameSession::SelectedCarStyleIndex() const {
    return HasRecord() ? _gameSessionData->Garage.SelectedCarStyleIndex : 0;
}

void GameSession::SetSelectedCarStyleIndex(int value) {
    if (HasRecord()) _gameSessionData->Garage.SelectedCarStyleIndex = value;
}

// --- selected parts of the current car ---

Client::CarSaveModel* GameSession::GetCurrentCar() const {
    return _savedCarContainer ? _savedCarContainer->GetCurrentCar() : nullptr;
}

// 0 also stands for no current car and for a part type without a field, so the result alone cannot
// tell these from a selected index 0.
int GameSession::GetSelectedPartIndex(Client::BodyPartsType partType) const {
    auto* car = GetCurrentCar();
    if (!car) return 0;
    const int* field = SelectedPartField(*car, partType);
    return field ? *field : 0;
}

void GameSession::SetSelectedPartIndex(Client::BodyPartsType partType, int value) {
    auto* car = GetCurrentCar();
    if (!car) return;
    if (int* field = SelectedPartField(*car, partType)) *field = value;
}

Client::CarCustomizationData GameSession::GetSelectedCarCustomization() const {
    using T = Client::BodyPartsType;
    // The result is a snapshot of plain values; selections made later do not show up in it.
    Client::CarCustomizationData data;
    data.CarIndex = SelectedCarIndex();
    data.RimsIndex = SelectedRimsIndex();
    data.ExhaustIndex = GetSelectedPartIndex(T::Exhaust);
    data.FrontBumperIndex = GetSelectedPartIndex(T::FrontBumper);
    data.FrontFenderIndex = GetSelectedPartIndex(T::FrontFender);
    data.FrontLightIndex = GetSelectedPartIndex(T::FrontLights);
    data.HoodIndex = GetSelectedPartIndex(T::Hood);
    data.MirrorIndex = GetSelectedPartIndex(T::Mirror);
    data.RearBumperIndex = GetSelectedPartIndex(T::RearBumper);
    data.RearFenderIndex = GetSelectedPartIndex(T::RearFender);
    data.RearLightIndex = GetSelectedPartIndex(T::RearLights);
    data.SideSkirtIndex = GetSelectedPartIndex(T::SideSkirt);
    data.SpoilerIndex = GetSelectedPartIndex(T::Spoiler);
    data.TrunkIndex = GetSelectedPartIndex(T::Trunk);
    return data;
}

// --- tuning of the car on the stand ---

CarTuningService GameSession::CarTuningService() {
    // The car is found by its CarIndex, not by its position in the list. The returned service
    // points into the record, so it is meant for immediate use and must not be kept across a load.
    const int carIndex = CarIndex();
    if (HasRecord())
        for (auto& car : _gameSessionData->Garage.Cars)
            if (car.CarIndex == carIndex) return ::CarTuningService(&car);
    // For a car the record lacks, each call makes a new blank one. The session owns it, which
    // keeps the service's pointer valid after the return, but the next such call replaces it, so a
    // level written to it is not found again.
    detachedCar_ = std::make_unique<Client::CarSaveModel>();
    detachedCar_->CarIndex = carIndex;
    return ::CarTuningService(detachedCar_.get());
}

// Each of these accessors looks the car up anew and so follows a SetCarIndex made in between. The
// names must match those in CarTuningService exactly, and the setters request no save.
int GameSession::Engine() { return CarTuningService().GetAttribute("Engine", 0); }
void GameSession::SetEngine(int value) { CarTuningService().SetAttribute("Engine", value); }
int GameSession::Turbo() { return CarTuningService().GetAttribute("Turbo", 0); }
void GameSession::SetTurbo(int value) { CarTuningService().SetAttribute("Turbo", value); }
int GameSession::Tires() { return CarTuningService().GetAttribute("Tires", 0); }
void GameSession::SetTires(int value) { CarTuningService().SetAttribute("Tires", value); }
int GameSession::Transmission() { return CarTuningService().GetAttribute("Transmission", 0); }
void GameSession::SetTransmission(int value) { CarTuningService().SetAttribute("Transmission", value); }
int GameSession::Suspension() { return CarTuningService().GetAttribute("Suspension", 0); }
void GameSession::SetSuspension(int value) { CarTuningService().SetAttribute("Suspension", value); }
int GameSession::Nitro() { return CarTuningService().GetAttribute("Nitro", 0); }
void GameSession::SetNitro(int value) { CarTuningService().SetAttribute("Nitro", value); }

// --- backend identity ---

bool GameSession::IsAuthenticated() const { return _auth && _auth->IsSignedIn(); }

// The check must come first: the user is dereferenced below, which needs a signed-in user to be
// present.
std::string GameSession::GetPlayerNickname() const {
    if (!IsAuthenticated()) return "Guest";
    return _auth->CurrentUser()->DisplayName;
}

// --- preferences ---

int GameSession::IsFirstLaunch() const {
    // The first read stores 1, so the fallback 0 in the next line does not apply to a missing key.
    // The flag then stays 1 until SetIsFirstLaunch changes it.
    if (!Engine::Preferences::HasKey(kFirstLaunchKey)) Engine::Preferences::SetInt(kFirstLaunchKey, 1);
    return Engine::Preferences::GetInt(kFirstLaunchKey, 0);
}

void GameSession::SetIsFirstLaunch(int value) {
    Engine::Preferences::SetInt(kFirstLaunchKey, value);
    Engine::Preferences::Save();
}

namespace {

// The layers of a stored value; `damage` says what could not be read (empty when all of it could).
std::vector<Decal> ReadDecals(const std::string& text, std::string& damage) {
    std::vector<Decal> decals;
    // Cleared first, so a string reused by the caller cannot report old damage.
    damage.clear();
    try {
        // Empty text means no decals and is not damage; the parser would throw on it.
        if (text.empty()) return decals;
        const auto json = nlohmann::json::parse(text);
        // The array form is ours; the layer service's object keeps the same array under "decals".
        const nlohmann::json* list = &json;
        if (json.is_object() && json.contains("decals")) list = &json.at("decals");
        if (list->is_null()) return decals;
        if (!list->is_array()) throw std::runtime_error("not a list of decals");
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The inner try keeps one bad entry from costing the others: if the second of three is
            // unreadable, the first and third are returned and `damage` names decal 1.
            try {
                decals.push_back((*list)[i].get<Decal>());
            } catch (const std::exception& e) {
                if (!damage.empty()) damage += "; ";
                damage += "decal " + std::to_string(i) + " is unreadable and left out: " + e.what();
            }
        }
    } catch (const std::exception& e) {
        // Text that does not parse or holds no list ends here, with the reason in `damage` and no
        // decals returned.
        damage = e.what();
    }
    return decals;
}

} // namespace

void GameSession::SaveDecals(const std::vector<Decal>& decals, int carIndex) {
    const std::string key = DecalsKey(carIndex);
    // Only this store writes the key, so a value it cannot read whole was damaged: it is kept in a
    // file beside the preferences before the new layers replace it.
    if (Engine::Preferences::HasKey(key)) {
        const std::string stored = Engine::Preferences::GetString(key, "[]");
        std::string damage;
        // Only the damage report matters here; the layers read are discarded.
        ReadDecals(stored, damage);
        if (!damage.empty()) {
            const std::string path = Engine::Files::Combine(Engine::Application::PersistentDataPath(), key);
            // The raw text is kept, not the layers read from it, so the unreadable entries are
            // preserved as well.
            auto kept = Engine::DamagedFiles::WriteAside(path, stored);
            Engine::Debug::LogError("[GameSession] The damaged decals under \"" + key + "\" (" + damage.substr(0, 200) +
                                    ") " + (kept ? "were kept as " + *kept : "could not be kept: " + kept.Error) +
                                    " before the new layers were saved");
        }
    }
    // Reached even when the damaged text could not be kept: that failure is logged and the new
    // layers still replace the old value.
    Engine::Preferences::SetString(key, DecalsToJson(decals));
    Engine::Preferences::Save();
}

// Changes nothing in the store: readable layers are returned and damage is only logged. A missing
// key reads as an empty list without a warning.
std::vector<Decal> GameSession::LoadDecals(int carIndex) const {
    const std::string key = DecalsKey(carIndex);
    std::string damage;
    std::vector<Decal> decals = ReadDecals(Engine::Preferences::GetString(key, "[]"), damage);
    if (!damage.empty())
        Engine::Debug::LogWarning("[GameSession] Unreadable decals under \"" + key + "\": " + damage.substr(0, 200) +
                                  "; the stored value is kept aside at the next save");
    return decals;
}
