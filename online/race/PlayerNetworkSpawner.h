#pragma once
// The level scene's spawner of networked player cars. Once the scene starts it creates this
// client's own car as the room's networked object "NetworkPlayer" at its grid slot, with the car's
// customisation record and the slot as its 15 integers; and it builds the scene object of every
// "NetworkPlayer" the room holds (its network and voice views, the carVisualRoot node and the
// NetworkPlayerCarBehaviour that builds the car), removing it when the room destroys the object.
//
// Slots: the room's master shuffles the grid's slots, takes the first and hands one to every other
// member, in actor order and to later joiners as they come, as the room property "GridSlot" + actor
// number; the other clients wait for theirs. So no two cars start in the same slot.
#include <functional>
#include <map>
#include <vector>

#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/RandomSource.h"
#include "engine/tasks/Task.h"
#include "platform/multiplayer/MultiplayerListeners.h"

class GameInstaller;
class NetworkPlayerCarBehaviour;
class GameSession;
class RaceManager;
namespace Platform {
class MultiplayerClient;
}

class PlayerNetworkSpawner : public Engine::Component,
                             public Engine::IInjectable,
                             public Platform::INetworkEventListener,
                             public Platform::IRoomMembersListener {
public:
    static constexpr const char* kTemplateName = "NetworkPlayer";
    static constexpr const char* kSlotPropertyPrefix = "GridSlot";

    PlayerNetworkSpawner() = default;
    // A copy starts with no slots, no spawn and no objects.
    PlayerNetworkSpawner(const PlayerNetworkSpawner& other);
    ~PlayerNetworkSpawner() override;

    // --- set on the scene (each may be empty) ---
    Platform::MultiplayerClient* client = nullptr; // the room client; the device's when null
    Engine::Ref<RaceManager> raceManager;          // the scene's instance when empty
    GameInstaller* gameInstaller = nullptr;        // the scene's instance when null; not owned
    int catalogueCarCount = 0;                     // cars a peer's record may name (0: not checked)
    // Handed to every car this spawner builds: what the scene does with a car once it stands.
    std::function<void(NetworkPlayerCarBehaviour&)> carBuilt;
    Engine::RandomSource random{0};

    // --- injected ---
    GameSession* _gameSession = nullptr;
    void InjectDependencies(Engine::InjectionContainer& container) override;

    Engine::Task<void> GameModeSpawner();
    template <typename T>
    void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = random.Range(0, n); // 0..n-1
            --n;
            std::swap(list[static_cast<std::size_t>(n)], list[static_cast<std::size_t>(k)]);
        }
    }

    const std::vector<int>& AvailableSpawnIndices() const { return _availableSpawnIndices; }
    // The own car's view id once it was asked for; 0 before.
    int SpawnedViewId() const { return _spawnedViewId; }
    int SpawnedSlot() const { return _spawnedSlot; }
    // The scene objects built for the room's cars, by view id.
    std::vector<Engine::SceneObject*> NetworkCars() const;

    void OnNetworkObjectInstantiated(const Platform::NetworkObjectInfo& object) override;
    void OnNetworkObjectDestroyed(const Platform::NetworkObjectInfo& object) override;
    // Calls addressed to a car's view go to that car.
    void OnRemoteCall(const Platform::RemoteCall& call) override;
    void OnPlayerJoin(const Platform::Player& player) override;
    void OnMasterChanged(const Platform::Player& newMaster) override;

protected:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::MultiplayerClient& Client() const;
    RaceManager* Race() const;
    int GridCount() const;
    void AssignSlots();
    void AssignSlot(int actorNumber);
    int TakeSlot();
    void Build(const Platform::NetworkObjectInfo& object);

    std::vector<int> _availableSpawnIndices;
    std::map<int, int> _assigned; // actor -> slot, on the master
    std::map<int, Engine::ObjectRef> _cars; // view id -> scene object
    Engine::InjectionContainer* _container = nullptr; // the scene's; not owned
    Platform::MultiplayerClient* _listeningTo = nullptr;
    int _gridCount = 0;
    int _spawnedViewId = 0;
    int _spawnedSlot = -1;
    Engine::Task<void> _spawn;
};
