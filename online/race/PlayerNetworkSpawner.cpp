/*
 * Two paths meet in the room's client. GameModeSpawner settles this client's grid slot and asks
 * the room for its car, while Build turns each matching network object, announced by callback or
 * already listed at Start, into a scene object recorded in _cars. Later destroy events and remote
 * calls find their car in that map by view id. The room properties are the shared record of slots;
 * the pool and _assigned are the master's bookkeeping, rebuilt from those properties when
 * mastership moves here. Start must fill the grid count and the pool before the spawn coroutine
 * begins, since that may hand out slots at once.
 */
#include "online/race/PlayerNetworkSpawner.h"

#include "core/GameSession.h"
#include "core/OnlineServices.h"
#include "core/data/CarCustomizationData.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "online/race/NetworkPlayerCarBehaviour.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/multiplayer/NetworkEvents.h"
#include "platform/multiplayer/NetworkView.h"
#include "race/RaceManager.h"

using Engine::Debug;

namespace {
// Actor 3 gives "GridSlot3". The master writes and the other clients read through this one helper,
// so both sides agree on the key.
std::string SlotKey(int actorNumber) {
    std::string key(PlayerNetworkSpawner::kSlotPropertyPrefix);
    key += std::to_string(actorNumber);
    return key;
}

// The slot the room's master gave `actorNumber`; -1 when none yet.
int AssignedSlot(const Platform::MultiplayerClient& client, int actorNumber) {
    const Platform::Room* room = client.CurrentRoom();
    if (!room) return -1;
    return Platform::PropertyOr<int>(room->CustomProperties, SlotKey(actorNumber), -1);
}
} // namespace

// Takes over the scene's settings and the session only. _listeningTo stays null, so the copy's
// destructor does not remove a registration it never made, and _container stays null until the
// copy is injected itself.
PlayerNetworkSpawner::PlayerNetworkSpawner(const PlayerNetworkSpawner& other)
    : Engine::Component(other), Engine::IInjectable(other), Platform::INetworkEventListener(other),
      Platform::IRoomMembersListener(other), client(other.client), raceManager(other.raceManager),
      gameInstaller(other.gameInstaller), catalogueCarCount(other.catalogueCarCount),
      carBuilt(other.carBuilt), random(other.random), _gameSession(other._gameSession) {}

PlayerNetworkSpawner::~PlayerNetworkSpawner() {
    if (_listeningTo) _listeningTo->RemoveCallbackTarget(this);
}

// The container is kept because Build injects cars created long after this call. Without a
// resolved session GameModeSpawner ends before spawning anything.
void PlayerNetworkSpawner::InjectDependencies(Engine::InjectionContainer& container) {
    _container = &container;
    _gameSession = container.TryResolve<GameSession>();
}

Platform::MultiplayerClient& PlayerNetworkSpawner::Client() const {
    return client ? *client : OnlineServices::Multiplayer();
}

RaceManager* PlayerNetworkSpawner::Race() const { return raceManager.Get() ? raceManager.Get() : RaceManager::instance; }

// Has the race lay out its grid if that has not happened yet, so the count does not depend on
// which of the two starts first. Gives 0 without a race manager.
int PlayerNetworkSpawner::GridCount() const {
    RaceManager* race = Race();
    if (!race) return 0;
    if (race->gridPositions.empty()) race->SetupGridPositions();
    return static_cast<int>(race->gridPositions.size());
}

void PlayerNetworkSpawner::OnCreate() {
    // Listening from the start: the room's cars may be waiting in the paused dispatch.
    _listeningTo = &Client();
    _listeningTo->AddCallbackTarget(this);
}

void PlayerNetworkSpawner::OnDestroy() {
    // Goes to the remembered client, not Client(), which may resolve differently once the client
    // field has been reassigned. Clearing the pointer afterwards keeps the destructor from
    // removing the listener again.
    if (_listeningTo) _listeningTo->RemoveCallbackTarget(this);
    _listeningTo = nullptr;
}

void PlayerNetworkSpawner::Start() {
    Platform::MultiplayerClient& mp = Client();
    _gridCount = GridCount();
    if (mp.IsMasterClient()) {
        _availableSpawnIndices.clear();
        for (int i = 0; i < _gridCount; ++i) _availableSpawnIndices.push_back(i);
        Shuffle(_availableSpawnIndices);
    }
    // Cars the room made before this scene listened.
    for (const auto& [viewId, object] : mp.NetworkObjects()) Build(object);
    _spawn = GameModeSpawner();
}

// Takes from the front of the shuffled pool: {2, 0, 1} returns 2 and leaves {0, 1}. An empty pool
// returns 0.
int PlayerNetworkSpawner::TakeSlot() {
    if (_availableSpawnIndices.empty()) return 0;
    const int slot = _availableSpawnIndices.front();
    _availableSpawnIndices.erase(_availableSpawnIndices.begin());
    return slot;
}

// Repeat calls change nothing: a known actor returns early, and a slot already in the room
// properties is adopted instead of drawing a new one, so a player never moves because of a second
// call.
void PlayerNetworkSpawner::AssignSlot(int actorNumber) {
    Platform::MultiplayerClient& mp = Client();
    if (!mp.IsMasterClient() || actorNumber <= 0 || _assigned.count(actorNumber)) return;
    int slot = AssignedSlot(mp, actorNumber);
    if (slot < 0) {
        slot = TakeSlot();
        mp.SetRoomProperties({{SlotKey(actorNumber), slot}});
    }
    _assigned[actorNumber] = slot;
}

// Needs two passes. Every recorded slot must leave the pool before the first one is drawn, or a
// member without a slot could draw one that a later member already holds. With pool {2, 0, 1} and
// slot 2 recorded for another member, the first pass leaves {0, 1} and the master then draws 0.
void PlayerNetworkSpawner::AssignSlots() {
    Platform::MultiplayerClient& mp = Client();
    const Platform::Room* room = mp.CurrentRoom();
    if (!room || !mp.IsMasterClient()) return;
    // Slots an earlier master gave stay taken.
    for (const auto& [actor, player] : room->Players) {
        const int slot = AssignedSlot(mp, actor);
        if (slot < 0) continue;
        _assigned[actor] = slot;
        std::erase(_availableSpawnIndices, slot);
    }
    AssignSlot(mp.LocalPlayer().ActorNumber); // the master's own first
    for (const auto& [actor, player] : room->Players) AssignSlot(actor);
}

void PlayerNetworkSpawner::OnPlayerJoin(const Platform::Player& player) {
    // Before the first hand-out a joiner can be skipped, because AssignSlots will walk the whole
    // member list, the joiner included.
    if (_spawnedSlot >= 0 || !_assigned.empty()) AssignSlot(player.ActorNumber);
}

void PlayerNetworkSpawner::OnMasterChanged(const Platform::Player& newMaster) {
    Platform::MultiplayerClient& mp = Client();
    if (newMaster.ActorNumber != mp.LocalPlayer().ActorNumber) return;
    // Start fills the pool on the master only, so a client promoted later builds it here.
    // AssignSlots then strikes out the slots of members still present; those of departed players
    // become free again.
    _availableSpawnIndices.clear();
    for (int i = 0; i < _gridCount; ++i) _availableSpawnIndices.push_back(i);
    Shuffle(_availableSpawnIndices);
    _assigned.clear();
    AssignSlots();
}

Engine::Task<void> PlayerNetworkSpawner::GameModeSpawner() {
    if (!_gameSession || !_gameSession->IsOnlineMode) co_return;
    // The component may be destroyed during any wait, so self is checked straight after each
    // resume, before a member is touched.
    const Engine::ObjectRef self(this);
    Platform::MultiplayerClient* mp = &Client();
    while (!mp->InRoom()) {
        co_await Engine::Wait::NextFrame();
        if (!self.Get()) co_return;
    }
    int slot = -1;
    if (mp->IsMasterClient()) {
        AssignSlots();
        // The count test comes first because indexing a missing actor would insert it with slot 0,
        // and AssignSlot would then take it as served.
        slot = _assigned.count(mp->LocalPlayer().ActorNumber) ? _assigned[mp->LocalPlayer().ActorNumber] : 0;
    } else {
        while ((slot = AssignedSlot(*mp, mp->LocalPlayer().ActorNumber)) < 0) {
            co_await Engine::Wait::NextFrame();
            if (!self.Get()) co_return;
            if (mp->IsMasterClient()) { // the master left before handing out our slot
                AssignSlots();
                slot = _assigned.count(mp->LocalPlayer().ActorNumber) ? _assigned[mp->LocalPlayer().ActorNumber] : 0;
                break;
            }
        }
    }
    Engine::Vector3 position, euler;
    if (RaceManager* race = Race()) race->GetStartPositionForActor(slot, position, euler);
    else Debug::LogError("[PlayerNetworkSpawner] No race manager: the car starts at the origin", this);
    const Client::CarCustomizationData record = _gameSession->GetSelectedCarCustomization();
    Platform::NetArgs data = record.ToArray();
    // The slot follows the record's own integers, so it is the last element.
    data.emplace_back(slot);
    _spawnedSlot = slot;
    _spawnedViewId = mp->Instantiate(kTemplateName, position, Engine::Quaternion::Euler(euler), 0, std::move(data));
}

void PlayerNetworkSpawner::OnNetworkObjectInstantiated(const Platform::NetworkObjectInfo& object) { Build(object); }

// Ids that Build never recorded, such as those of other templates, are ignored. The entry goes
// even if its scene object has already been destroyed.
void PlayerNetworkSpawner::OnNetworkObjectDestroyed(const Platform::NetworkObjectInfo& object) {
    auto it = _cars.find(object.ViewId);
    if (it == _cars.end()) return;
    if (Engine::Object* go = it->second.Get()) Engine::Object::Destroy(go);
    _cars.erase(it);
}

void PlayerNetworkSpawner::OnRemoteCall(const Platform::RemoteCall& call) {
    auto it = _cars.find(call.ViewId);
    if (it == _cars.end()) return;
    if (auto* go = dynamic_cast<Engine::SceneObject*>(it->second.Get()))
        if (auto* car = go->GetComponent<NetworkPlayerCarBehaviour>()) car->OnRemoteCall(call);
}

// The same object can arrive both by callback and from Start's walk over the existing ones; the
// view id test keeps it from being built twice.
void PlayerNetworkSpawner::Build(const Platform::NetworkObjectInfo& object) {
    if (object.TemplateName != kTemplateName || _cars.count(object.ViewId)) return;
    Platform::MultiplayerClient& mp = Client();
    Engine::SceneObject& go = GetSceneObject().GetWorld().CreateSceneObject(kTemplateName, &GetSceneObject().GetScene());
    go.SetActive(false); // wired up before any of it wakes
    go.GetTransform().SetPositionAndRotation(object.Position, object.Rotation);
    auto& view = go.AddComponent<Platform::NetworkView>();
    view.client = &mp;
    view.object = object;
    auto& voice = go.AddComponent<Platform::VoiceView>();
    if (object.OwnerActor == mp.LocalPlayer().ActorNumber) voice.recorderInUse = &mp.Recorder();
    Engine::SceneObject& root = GetSceneObject().GetWorld().CreateSceneObject("carVisualRoot", &GetSceneObject().GetScene());
    root.GetTransform().SetParent(&go.GetTransform(), false);
    auto& car = go.AddComponent<NetworkPlayerCarBehaviour>();
    car.carVisualRoot = &root.GetTransform();
    car.raceManager = raceManager;
    car.gameInstaller = gameInstaller;
    car.catalogueCarCount = catalogueCarCount;
    car.carBuilt = carBuilt;
    // Listening begins in OnCreate, so a car may be built before Start has set _gridCount; the
    // count is then worked out on the spot.
    car.gridSlotCount = _gridCount > 0 ? _gridCount : GridCount();
    if (_container) _container->InjectSceneObject(go);
    _cars[object.ViewId] = Engine::ObjectRef(&go);
    go.SetActive(true);
}

std::vector<Engine::SceneObject*> PlayerNetworkSpawner::NetworkCars() const {
    std::vector<Engine::SceneObject*> out;
    for (const auto& [id, ref] : _cars)
        if (auto* go = dynamic_cast<Engine::SceneObject*>(ref.Get())) out.push_back(go);
    return out;
}
