/*
 * Turns the instantiation data of a network object into a car and keeps that car tied to its
 * owner. Start checks the data and launches ApplyCustomization, a coroutine that waits for the
 * installer, then parents the car, binds its synchronisation and enters it in the race. From there
 * the two sides differ: the own car sends its laps out through ReportLap, a peer's car takes them
 * in through OnRemoteCall. Both can arrive around a build that takes time, so lap reports are
 * queued and skins are fetched again from the cache once the car stands.
 */
#include "online/race/NetworkPlayerCarBehaviour.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "core/GameSession.h"
#include "core/ICarInstaller.h"
#include "engine/format/StringFormat.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PixelTexture.h"
#include "garage/PlayerBehaviour.h"
#include "paint/PaintableMeshTexture.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/NetworkEvents.h"
#include "platform/multiplayer/NetworkView.h"
#include "platform/multiplayer/VoiceRecorder.h"
#include "platform/vehiclekit/NetworkSync.h"
#include "race/CompetitiorInformation.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/installers/GameInstaller.h"

using Engine::Debug;

// Copies the scene set-up and the injected services only. Views, listener ids, queued laps and the
// running assembly belong to one live object, so OnCreate and Start must fill them anew for the
// copy.
NetworkPlayerCarBehaviour::NetworkPlayerCarBehaviour(const NetworkPlayerCarBehaviour& other)
    : Engine::Component(other), Engine::IInjectable(other), carVisualRoot(other.carVisualRoot),
      raceManager(other.raceManager), gameInstaller(other.gameInstaller), catalogueCarCount(other.catalogueCarCount), gridSlotCount(other.gridSlotCount),
      carBuilt(other.carBuilt), _carInstaller(other._carInstaller), _gameSession(other._gameSession) {}

NetworkPlayerCarBehaviour::~NetworkPlayerCarBehaviour() = default;

// Both services are optional here. ApplyCustomization logs an error and builds nothing without an
// installer, and RegisterInRaceManager falls back to the view owner's nickname without a session.
void NetworkPlayerCarBehaviour::InjectDependencies(Engine::InjectionContainer& container) {
    _carInstaller = container.TryResolve<ICarInstaller>();
    _gameSession = container.TryResolve<GameSession>();
}

void NetworkPlayerCarBehaviour::OnCreate() {
    _nimbraView = GetComponent<Platform::NetworkView>();
    _voiceView = GetComponent<Platform::VoiceView>();
    // Another player's car moves only by what its owner sends, once its synchronisation is found.
    if (_nimbraView && !IsMine()) _nimbraView->synchronization = Platform::ViewSynchronization::Off;
}

void NetworkPlayerCarBehaviour::Start() {
    if (IsMine()) ConnectVoice();
    TriggerCustomization();
    // The room scene's skin system puts each player's skin on that player's car.
    if (auto* skins = Engine::Object::FindInScene<SkinShare::NetworkSkinSystem>()) {
        _skins = skins;
        skins->RegisterCar(this);
        // The listener captures this, so the returned id has to be kept and removed in OnDestroy;
        // otherwise the event would call into an object that is gone. The download listener below
        // follows the same rule.
        _skinListener = skins->OnTextureApplied.AddListener(
            [this](std::string playerId, std::string textureType, SkinShare::Texture texture) {
                OnTextureApplied(playerId, textureType, std::move(texture));
            });
    }
    if (SkinShare::TextureShareManager* share = SkinShare::TextureShareManager::Instance) {
        _share = share;
        _downloadListener = share->OnTextureDownloaded.AddListener(
            [this](std::string owner, std::string, std::string textureType, SkinShare::Texture texture) {
                OnTextureDownloaded(owner, textureType, std::move(texture));
            });
    }
}

// Runs at the end of the assembly. SeenSkin gives the cache key last known for this owner, and
// each texture type found under that key is applied on its own, so a skin with only some of its
// types in the cache still shows those.
void NetworkPlayerCarBehaviour::ApplyCachedSkin() {
    SkinShare::TextureShareManager* share = _share.Get();
    if (!share || IsMine() || !share->Cache()) return;
    const auto seen = share->SeenSkin(OwnerIdentifier());
    if (!seen) return;
    for (const char* type : SkinShare::TextureTypes)
        if (share->Cache()->HasTexture(seen->first, type))
            if (SkinShare::Texture texture = share->Cache()->GetTexture(seen->first, type)) {
                // Through the scene's skin system when there is one, which tells its listeners.
                if (SkinShare::NetworkSkinSystem* skins = _skins.Get()) skins->ApplyTextureToPlayer(this, type, texture);
                else ApplyTextureToCar(type, texture);
            }
}

void NetworkPlayerCarBehaviour::OnDestroy() {
    if (SkinShare::NetworkSkinSystem* skins = _skins.Get()) { // unless it went first
        skins->UnregisterCar(this);
        skins->OnTextureApplied.RemoveListener(_skinListener);
    }
    _skins = nullptr;
    if (SkinShare::TextureShareManager* share = _share.Get()) share->OnTextureDownloaded.RemoveListener(_downloadListener);
    _share = nullptr;
    // The id is non-zero only on the owner's client after the car was built. Exchanging it with 0
    // keeps a second call from unsubscribing the same id again.
    if (_lapListener) RaceCompetitor::OnLapCompleted.Unsubscribe(std::exchange(_lapListener, 0));
    _car = nullptr;
}

// Goes through the car reference each time instead of keeping a pointer, so it gives null before
// the car is built and after the car object is gone. ReportLap and ApplyLapReport both rely on
// that.
RaceCompetitor* NetworkPlayerCarBehaviour::Competitor() const {
    PlayerBehaviour* car = _car.Get();
    return car ? car->GetSceneObject().GetComponent<RaceCompetitor>() : nullptr;
}

void NetworkPlayerCarBehaviour::ReportLap(RaceCompetitor& competitor) {
    // OnLapCompleted belongs to the class, not to one car, so this is called for other
    // competitors' laps as well. Without the comparison their laps would go out under this car's
    // view.
    if (!_nimbraView || !_nimbraView->client || &competitor != Competitor()) return;
    if (!competitor.raceStartedForLapCounting) return; // the car's first frame: no lap yet
    // Buffered, so a client whose scene loads later still counts the laps done before.
    _nimbraView->client->Rpc(_nimbraView->ViewId(), kLapReport, Platform::CallTarget::OthersBuffered,
                             {competitor.lap, competitor.totalRaceTime, competitor.lastLapTime});
}

void NetworkPlayerCarBehaviour::OnRemoteCall(const Platform::RemoteCall& call) {
    if (call.MethodName != kLapReport || IsMine() || !_nimbraView) return;
    // Only the actor that owns the view may report its laps; a call from another actor in the room
    // is logged and dropped, so one player cannot advance another's car.
    if (call.Sender.ActorNumber != _nimbraView->object.OwnerActor) {
        Debug::LogWarning(Engine::StringFormat::Format("[CarNetworkPlayer] Lap report for the car of {0} sent by {1}; ignored",
                                                       OwnerNickname(), call.Sender.ActorNumber),
                          this);
        return;
    }
    // Until the assembly is done there is no competitor to count the lap on. The raw arguments
    // wait in arrival order and are checked only when ApplyCustomization replays them.
    if (!_assembled) {
        _earlyLaps.push_back(call.Args);
        return;
    }
    ApplyLapReport(call.Args);
}

void NetworkPlayerCarBehaviour::ApplyLapReport(const Platform::NetArgs& args) {
    // get_if matches the exact type, so a race time sent as an int gives null and the report is
    // dropped. For example {3, 95.5f, 31.0f} is taken as lap 3, while a lap of 0 or 1001 is
    // refused. The isfinite tests are needed because NaN is not less than 0 and would pass the
    // sign test alone.
    const int* lap = args.size() == 3 ? std::get_if<int>(&args[0]) : nullptr;
    const float* raceTime = args.size() == 3 ? std::get_if<float>(&args[1]) : nullptr;
    const float* lapTime = args.size() == 3 ? std::get_if<float>(&args[2]) : nullptr;
    // A peer's values: a lap far past any race, or a time that is not a time, is not one.
    if (!lap || !raceTime || !lapTime || *lap < 1 || *lap > 1000 || !std::isfinite(*raceTime) || *raceTime < 0.0f ||
        !std::isfinite(*lapTime) || *lapTime < 0.0f) {
        Debug::LogError("[CarNetworkPlayer] Ignored a malformed lap report for the car of " + OwnerNickname(), this);
        return;
    }
    if (RaceCompetitor* competitor = Competitor()) competitor->ReportedLap(*lap, *raceTime, *lapTime);
}

PlayerBehaviour* NetworkPlayerCarBehaviour::Car() const { return _car.Get(); }

bool NetworkPlayerCarBehaviour::IsMine() const { return _nimbraView && _nimbraView->IsMine(); }

std::string NetworkPlayerCarBehaviour::OwnerNickname() const {
    const Platform::Player* owner = _nimbraView ? _nimbraView->Owner() : nullptr;
    return owner ? owner->NickName : std::string();
}

// This value is the key for the skin share, both when looking up a seen skin and when matching a
// download. Players without a user id are told apart by nickname only, so two of the same name
// would share a key.
std::string NetworkPlayerCarBehaviour::OwnerIdentifier() const {
    const std::string id = OwnerUserId();
    return id.empty() ? OwnerNickname() : id;
}

bool NetworkPlayerCarBehaviour::HasOwner() const { return _nimbraView && _nimbraView->Owner(); }

std::vector<Engine::Renderer*> NetworkPlayerCarBehaviour::SkinRenderers() const {
    std::vector<Engine::Renderer*> out;
    PlayerBehaviour* car = _car.Get();
    if (!car) return out;
    const Engine::Transform& root = car->GetSceneObject().GetTransform();
    // Enabled() covers paintable textures beyond this car, so each is kept only if climbing its
    // parents reaches this car's root. A part two levels below the root gets there in two steps; a
    // part of another car climbs past its top object to null and is skipped.
    for (PaintableMeshTexture* paintable : PaintableMeshTexture::Enabled()) {
        const Engine::Transform* at = &paintable->GetSceneObject().GetTransform();
        while (at && at != &root) at = at->Parent();
        if (!at) continue; // another car's, or the scene's
        auto* renderer = paintable->GetSceneObject().GetComponent<Engine::MeshRenderer>();
        // Several paintable textures can sit on one object and so share a renderer; the search
        // keeps it from being listed twice.
        if (renderer && std::find(out.begin(), out.end(), renderer) == out.end()) out.push_back(renderer);
    }
    return out;
}

std::string NetworkPlayerCarBehaviour::OwnerUserId() const {
    const Platform::Player* owner = _nimbraView ? _nimbraView->Owner() : nullptr;
    return owner ? owner->UserId : std::string();
}

void NetworkPlayerCarBehaviour::ConnectVoice() {
    // Start already asks this, but the method is public, and a peer's car must not switch the
    // local microphone.
    if (!IsMine()) return;
    Platform::VoiceRecorder* recorder = _voiceView ? _voiceView->recorderInUse : nullptr;
    if (!recorder) {
        Debug::LogWarning("[Voice] No Recorder found in NimbraVoiceView", this);
        return;
    }
    // The player's mute stands: joining a race does not open the microphone.
    if (recorder->PlayerMuted()) {
        recorder->SetTransmitEnabled(false);
        Debug::Log("[Voice] Microphone is muted; not transmitting", this);
        return;
    }
    recorder->SetTransmitEnabled(true);
    Debug::Log("[Voice] Recorder is active and transmitting", this);
}

void NetworkPlayerCarBehaviour::TriggerCustomization() {
    if (!_nimbraView) return;
    const Platform::NetArgs& data = _nimbraView->InstantiationData();
    // The slot follows the record's fields, so the data needs one entry more than kFieldCount.
    // Shorter data, such as that of an object created without a car, ends here without a message,
    // and no car is built.
    if (data.size() < static_cast<std::size_t>(Client::CarCustomizationData::kFieldCount + 1)) return;
    // A peer's values: never trust their types or ranges.
    std::string error;
    // When the record cannot be read, the parser's own text stays in error, since the checks below
    // run only with a record. Otherwise a later failed check overwrites an earlier one, and the
    // last text is logged.
    auto record = Client::CarCustomizationData::TryFromArray(data, &error);
    const int* slot = std::get_if<int>(&data[Client::CarCustomizationData::kFieldCount]);
    if (record && !slot) error = "the grid slot is not an integer: " + Platform::ToString(data[14]);
    // With a catalogue of 12 cars the indices 0 to 11 pass and 12 is refused. A count of 0 lifts
    // only the upper bound; a negative index is refused either way.
    if (record && slot && (record->CarIndex < 0 || (catalogueCarCount > 0 && record->CarIndex >= catalogueCarCount)))
        error = "car " + std::to_string(record->CarIndex) + " is not in the catalogue";
    if (record && slot && *slot < 0) error = "grid slot " + std::to_string(*slot) + " is not on the grid";
    // Same upper bound for the grid: with 8 slots, 7 is the last one accepted.
    if (record && slot && gridSlotCount > 0 && *slot >= gridSlotCount)
        error = "grid slot " + std::to_string(*slot) + " is not on the grid";
    if (!error.empty()) {
        Debug::LogError("[CarNetworkPlayer] Ignored the car of " + OwnerNickname() + ": " + error, this);
        return;
    }
    _customization = *record;
    _spawnPositionIndex = *slot;
    // The task is kept in a member because the assembly can still be waiting for the installer
    // when this method returns.
    _assembly = ApplyCustomization(_customization);
}

// The record is taken by value, so the coroutine holds its own copy while it is suspended.
Engine::Task<void> NetworkPlayerCarBehaviour::ApplyCustomization(Client::CarCustomizationData customization) {
    if (!_carInstaller) {
        Debug::LogError("[CarNetworkPlayer] Машина не была собрана через Addressables", this);
        co_return;
    }
    // Taken before the wait so that the coroutine can tell afterwards whether this component still
    // exists. After the co_await, and again after carBuilt, it must be tested before a member is
    // touched.
    const Engine::ObjectRef self(this);
    Engine::Transform& transform = GetSceneObject().GetTransform();
    const Engine::Vector3 position = transform.Position();
    const Engine::Vector3 euler = transform.EulerAngles();
    // Every client builds the car with the owner's own parts, not with its player's.
    PlayerBehaviour* car = co_await _carInstaller->AssembleCarAsync(customization, position, euler);
    if (!self.Get()) co_return; // the object went (its owner left) while the car was built
    if (!car) {
        Debug::LogError("[CarNetworkPlayer] Машина не была собрана через Addressables", this);
        co_return;
    }
    // Set before the steps below, which need it: Competitor, SkinRenderers and Car all read _car.
    // From _assembled on, OnRemoteCall applies lap reports directly instead of queueing them.
    _car = car;
    _assembled = true;
    Engine::Transform& model = car->GetSceneObject().GetTransform();
    // The car was built at the object's world pose. Once parented, its local offset is cleared so
    // that it sits exactly on the visual root, whatever the root's own offset is.
    if (Engine::Transform* root = carVisualRoot.Get()) {
        model.SetParent(root, false);
        model.SetLocalPosition(Engine::Vector3::zero);
        model.SetLocalRotation(Engine::Quaternion::identity);
    }

    auto* sync = car->GetSceneObject().GetComponentInChildren<Platform::VehicleKit::NetworkSync>(true);
    if (_nimbraView && sync) {
        // The check keeps the component from being observed twice by one view.
        if (!_nimbraView->IsObserved(sync)) _nimbraView->observedComponents.push_back(sync);
        sync->SetEnabled(true);
        // Lifts the Off that OnCreate set for a peer's car, now that there is a component to
        // receive the data.
        _nimbraView->synchronization = Platform::ViewSynchronization::Unreliable;
        if (_nimbraView->client)
            sync->Bind(*_nimbraView->client, _nimbraView->ViewId(), _nimbraView->object.OwnerActor, IsMine());
    }

    const bool mine = IsMine();
    RaceCompetitor* competitor = car->GetSceneObject().GetComponent<RaceCompetitor>();
    // The car templates serve the garage too: in a race scene every networked car is a race car.
    if (!competitor && (raceManager.Get() || RaceManager::instance))
        competitor = &car->GetSceneObject().AddComponent<RaceCompetitor>();
    if (mine) {
        if (competitor) {
            RegisterInRaceManager(*competitor);
            // Subscribed on the owner's client only, so one client alone sends reports for a given
            // car.
            _lapListener = RaceCompetitor::OnLapCompleted.Subscribe([this](RaceCompetitor& c) { ReportLap(c); });
        } else {
            Debug::LogError("[CarNetworkPlayer] RaceCompetitor in player not found", this);
        }
        GameInstaller* installer = gameInstaller ? gameInstaller : GameInstaller::Instance();
        // Called even when no competitor was found, so the scene still receives the player's car.
        if (installer) installer->OnPlayerCarAssembled(car);
    } else if (competitor) {
        RegisterPeerInRace(*competitor);
        // The peer has to be registered first, so that the queued laps land on a competitor the
        // race already knows. The queue is emptied by the exchange before the first report is
        // applied.
        for (const Platform::NetArgs& report : std::exchange(_earlyLaps, {})) ApplyLapReport(report);
    }
    Debug::Log(Engine::StringFormat::Format("[CarNetworkPlayer] Applying customization. IsMine: {0}, Owner: {1}",
                                    mine ? "True" : "False", OwnerNickname()),
               this);
    // The callback is scene code and may destroy this object, hence the second test of self. The
    // cached skin goes on last, after the scene has done its own work on the car.
    if (carBuilt) carBuilt(*this);
    if (!self.Get()) co_return;
    ApplyCachedSkin();
}

void NetworkPlayerCarBehaviour::RegisterInRaceManager(RaceCompetitor& competitor) {
    RaceManager* race = raceManager.Get() ? raceManager.Get() : RaceManager::instance;
    if (!race) {
        Debug::Log("[CarNetworkPlayer] RaceManager is null", this);
        return;
    }
    // A failed registration is logged and goes no further, so the assembly still hands the car to
    // the installer. The two race pointers below are then left as they were, since they are set
    // only after RegisterCompetitor returns.
    try {
        CompetitiorInformation information;
        information.name = OwnerNickname();
        const std::string nickname = _gameSession ? _gameSession->GetPlayerNickname() : OwnerNickname();
        race->RegisterCompetitor(competitor, _spawnPositionIndex, &information, nickname, race->playerMinimapIcon.Get(),
                                 race->competitorNamePanel.Get(), true);
        race->playerCompetitor = &competitor;
        race->currentPlayer = &competitor;
    } catch (const std::exception& e) {
        Debug::LogError(std::string("[CarNetworkPlayer] Exception during RegisterCompetitor: ") + e.what(), this);
    }
}

// Unlike the own car, a peer takes no grid slot, icon or name panel here, and the race's
// playerCompetitor and currentPlayer are not touched.
void NetworkPlayerCarBehaviour::RegisterPeerInRace(RaceCompetitor& competitor) {
    RaceManager* race = raceManager.Get() ? raceManager.Get() : RaceManager::instance;
    if (!race) return;
    CompetitiorInformation information;
    information.name = OwnerNickname();
    race->RegisterPeerCompetitor(competitor, &information, OwnerNickname());
}

void NetworkPlayerCarBehaviour::OnTextureDownloaded(const std::string& ownerUserId, const std::string& textureType,
                                                    std::shared_ptr<Engine::Texture> texture) {
    // The share announces downloads for all owners, so each car picks out its own. The empty test
    // matters when the owner is not known: OwnerIdentifier is then empty too, and two empty
    // strings would match.
    if (IsMine() || ownerUserId.empty() || ownerUserId != OwnerIdentifier()) return;
    ApplyTextureToCar(textureType, std::move(texture));
}

void NetworkPlayerCarBehaviour::OnTextureApplied(const std::string& playerId, const std::string& textureType,
                                                 std::shared_ptr<Engine::Texture> texture) {
    if (playerId != OwnerUserId() || IsMine()) return;
    ApplyTextureToCar(textureType, std::move(texture));
    Debug::Log("[NetworkPlayerCarBehaviour] Applied " + textureType + " texture from NetworkSkinSystem", this);
}

void NetworkPlayerCarBehaviour::ApplyTextureToCar(const std::string& textureType, std::shared_ptr<Engine::Texture> texture) {
    Engine::Transform* root = carVisualRoot.Get();
    if (!root) {
        Debug::LogWarning("[NetworkPlayerCarBehaviour] carVisualRoot is null", this);
        return;
    }
    // Goes over each mesh renderer under the visual root, so before the car is parented there the
    // texture does not reach it; ApplyCachedSkin makes up for that after the build. The type picks
    // the material slot: Final the base map, Metallic the metallic map with both factors set to 1,
    // Normal the bump map with its keyword. Another type leaves the materials unchanged.
    for (Engine::MeshRenderer* renderer : root->GetSceneObject().GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        std::shared_ptr<Engine::Material> material = renderer->GetMaterial();
        if (!material) continue;
        if (textureType == "Final") {
            material->SetTexture("_BaseMap", texture);
        } else if (textureType == "Metallic") {
            material->SetTexture("_MetallicGlossMap", texture);
            material->SetFloat("_Metallic", 1.0f);
            material->SetFloat("_Smoothness", 1.0f);
        } else if (textureType == "Normal") {
            material->SetTexture("_BumpMap", texture);
            material->EnableKeyword("_NORMALMAP");
        }
    }
    Debug::Log("[NetworkPlayerCarBehaviour] Applied " + textureType + " texture to car of " + OwnerNickname(), this);
}
