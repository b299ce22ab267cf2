/*
 * Brings the player's car into a race scene and connects it to the systems around the race.
 * InstallBindings starts the offline assembly as a coroutine, which ends in OnPlayerCarAssembled;
 * that method prepares the car's object and then starts the race setup. From then on a
 * subscription to RaceManager::PlayerSpawned moves nitro and the level loader over to the car the
 * race spawns. Injection has to come before InstallBindings, because without a session the scene
 * counts as offline and car 0 is assembled.
 */
#include "race/installers/GameInstaller.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"

#include <exception>
#include <string>

#include "core/CarInstallerConfig.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/ICarInstaller.h"
#include "engine/content/InjectionContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "garage/PlayerBehaviour.h"
#include "core/OnlineServices.h"
#include "platform/multiplayer/MultiplayerClient.h"
#include "platform/vehiclekit/CarController.h"
#include "race/LevelLoader.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/ai/NitroSystem.h"
#include "race/windows/RaceCamerasBuilder.h"

using Engine::Debug;

GameInstaller* GameInstaller::instance_ = nullptr;

// The listener id and the alive token are not copied: a copied id would let one installer
// unsubscribe the other's handler, and a shared token would stay valid after the original is
// destroyed, so its coroutine would go on with a dead object.
GameInstaller::GameInstaller(const GameInstaller& other)
    : Engine::SceneInstaller(other), Engine::IInjectable(other), _spawnPosition(other._spawnPosition),
      _raceManager(other._raceManager), _levelLoader(other._levelLoader), _nitroSystem(other._nitroSystem),
      _config(other._config), _network(other._network), _gameSystem(other._gameSystem),
      _gameSession(other._gameSession) {}

GameInstaller::~GameInstaller() {
    StopFollowingSpawn();
    // OnCreate overwrites the pointer, so an older installer that dies after a newer one was
    // created must leave the newer one's entry alone.
    if (instance_ == this) instance_ = nullptr;
}

// The subscribed lambda holds a bare this, so it must be removed before the installer goes. Id 0
// means not subscribed, which lets OnDestroy and the destructor both call this.
void GameInstaller::StopFollowingSpawn() {
    if (_spawnListener != 0) RaceManager::PlayerSpawned.Unsubscribe(_spawnListener);
    _spawnListener = 0;
}

void GameInstaller::OnPlayerSpawned(RaceCompetitor& spawned) {
    RaceManager* raceManager = _raceManager.Get();
    // playerVehicle was set to the assembled car, which nitro and the loader already have; just a
    // different competitor needs the hand-over below.
    if (!raceManager || raceManager->playerVehicle.Get() == &spawned) return;
    // The event is shared by every race of the process: another world's car is not this scene's.
    if (&spawned.GetSceneObject().GetWorld() != &GetSceneObject().GetWorld()) return;
    auto* car = spawned.GetComponent<Platform::VehicleKit::CarController>();
    if (NitroSystem* nitro = _nitroSystem.Get()) {
        const PlayerBehaviour* behaviour = spawned.GetComponent<PlayerBehaviour>();
        nitro->InitializeCar(car, behaviour ? behaviour->GetNitro() : 0.0f);
    }
    if (LevelLoader* loader = _levelLoader.Get()) loader->SetCarController(car);
}

void GameInstaller::InjectDependencies(Engine::InjectionContainer& container) {
    _gameSystem = container.TryResolve<GameSystem>();
    _gameSession = container.TryResolve<GameSession>();
    // A configuration set on the scene object wins over the container's.
    if (!_config) _config = container.TryResolve<CarInstallerConfig>();
}

void GameInstaller::OnCreate() {
    instance_ = this;
    // The room screens hold the room's messages while the level loads; this scene can take them now.
    if (_network == nullptr) _network = &OnlineServices::Multiplayer();
    if (_network->IsConnected()) _network->SetMessageQueueRunning(true);
}

void GameInstaller::OnDestroy() {
    StopFollowingSpawn();
    // The scene is going: the networked car must not reach an installer that is gone.
    if (instance_ == this) instance_ = nullptr;
}

Engine::Vector3 GameInstaller::GetSpawnPosition() const {
    const Engine::Transform* spawn = _spawnPosition.Get();
    // Without a spawn point the car is assembled at the world origin.
    return spawn ? spawn->Position() : Engine::Vector3{};
}

Engine::Vector3 GameInstaller::GetSpawnRotation() const {
    return _config ? _config->DefaultSpawnRotation() : Engine::Vector3{0.0f, 90.0f, 0.0f};
}

PlayerBehaviour* GameInstaller::PlayerCar() const { return _playerCar.Get(); }

void GameInstaller::InstallBindings() {
    const bool online = _gameSession && _gameSession->IsOnlineMode;
    Debug::Log(std::string("[GameInstaller] IsOnlineMode = ") + (online ? "True" : "False"), this);
    if (!online) _assembly = AssemblePlayerCar();
}

Engine::Task<void> GameInstaller::AssemblePlayerCar() {
    // The coroutine keeps its own weak reference, so after the await it can tell whether the
    // installer still exists without touching a member. The member holds the strong reference,
    // which ends with the installer.
    std::weak_ptr<bool> alive = _alive;
    std::string failure;
    try {
        auto& installer = Container().Resolve<ICarInstaller>();
        const Engine::Vector3 position = GetSpawnPosition();
        const Engine::Vector3 rotation = GetSpawnRotation();
        // Everything read from members for the assembly is fetched before the await, while the
        // installer is sure to exist.
        const int carIndex = _gameSession ? _gameSession->SelectedCarIndex() : 0;
        PlayerBehaviour* car = co_await installer.AssembleCarAsync(carIndex, position, rotation);
        if (alive.expired()) co_return; // the scene went while the car was on its way
        OnPlayerCarAssembled(car);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Exceptions thrown inside OnPlayerCarAssembled end up here too. No context object is passed,
    // since the await may throw after the installer is gone.
    if (!failure.empty()) Debug::LogError("[GameInstaller] Error during car assembly: " + failure);
}

void GameInstaller::OnPlayerCarAssembled(PlayerBehaviour* player) {
    if (!player) {
        Debug::LogError("[GameInstaller] Failed to assemble car", this);
        return;
    }
    if (_carTaken) {
        // A second car would put a second player on the grid and set the race up again.
        Debug::LogWarning("[GameInstaller] The player car is already in the race; ignoring " + player->Name(), this);
        return;
    }
    // Set after the null check, so a failed assembly still leaves room for a later car. Nothing
    // clears it again.
    _carTaken = true;
    _playerCar = player;

    Container().BindObject(*player).Eager();

    Engine::SceneObject& carObject = player->GetSceneObject();
    if (NitroSystem* nitro = _nitroSystem.Get()) nitro->InitializeCar(player->GetCarController(), player->GetNitro());
    if (LevelLoader* loader = _levelLoader.Get())
        loader->SetCarController(carObject.GetComponent<Platform::VehicleKit::CarController>());

    RaceManager* raceManager = _raceManager.Get();
    if (!raceManager) {
        Debug::Log("Race manager is null!", this);
    } else {
        Debug::Log("Player index: " + std::to_string(player->CarIndex), this);
        // The car templates serve the garage too; the race's own parts join the car here.
        RaceCompetitor* competitor = carObject.GetComponent<RaceCompetitor>();
        if (!competitor) competitor = &carObject.AddComponent<RaceCompetitor>();
        carObject.SetTag("Player");
        // Race cars meet on the vehicle layer: the sensors see them and a reset car's ghost passes them.
        if (const int vehicle = Engine::LayerMask::NameToLayer("Vehicle"); vehicle >= 0)
            for (Engine::Collider* c : carObject.GetComponentsInChildren<Engine::Collider>(true))
                if (!c->IsTrigger()) c->GetSceneObject().SetLayer(vehicle);
        RaceCamerasBuilder::AddCameraTargets(carObject);
        raceManager->playerVehicle = competitor;
        player->isCarInGamemode = true;
        // Subscribing ahead of InitRace means that a spawn raised during the setup is already
        // heard.
        if (_spawnListener == 0)
            _spawnListener = RaceManager::PlayerSpawned.Subscribe([this](RaceCompetitor& c) { OnPlayerSpawned(c); });
    }

    const bool online = _gameSession && _gameSession->IsOnlineMode;
    const bool parking = _gameSession && _gameSession->IsParkingMode;
    // An offline circuit race switches the assembled car off before the race is set up; online or
    // in parking mode it stays active. With no session both flags are false, so the car is
    // switched off.
    if (!parking && !online) {
        Debug::Log("Deactivate", this);
        DeactivatePlayer(*player);
    }
    if (raceManager) {
        Debug::Log("Race manager is not null!", this);
        raceManager->InitRace();
        raceManager->SetupGridPositions();
        // Raised last, so listeners run after the race is initialised and the grid positions are
        // set up.
        if (raceManager->PlayerIsReady.HasListeners()) raceManager->PlayerIsReady.Invoke();
    }
    Debug::Log("[GameInstaller] Car assembly completed successfully", this);
}

// Switches off the whole object, not just the behaviour; the container binding, _playerCar and
// playerVehicle are left as they are.
void GameInstaller::DeactivatePlayer(PlayerBehaviour& playerBehaviour) { playerBehaviour.GetSceneObject().SetActive(false); }
