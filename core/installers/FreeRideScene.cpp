/*
 * Builds a complete drivable scene in code, from the track up to the installer that supplies the
 * car. The parts are joined by plain pointers: the grid goes to the race manager, and the manager
 * goes to both the ride driver and the installer. At run time the installer fills the manager's
 * playerVehicle, the ride places that car, and the streaming objects report when it may go. Extras
 * run last, on the finished wiring.
 */
#include "core/installers/FreeRideScene.h"

#include <utility>

#include "core/installers/FreeRide.h"
#include "core/installers/TestSceneInstaller.h"
#include "core/installers/WorldInstaller.h"
#include "engine/content/ContentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneBuilding.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitCamera.h"
#include "race/GridPositions.h"
#include "race/RaceManager.h"
#include "race/installers/LevelScenes.h"
#include "race/scene/StandardInputManager.h"
#include "race/vehicle/TestTracks.h"
#include "race/windows/GrivoConnecter.h"
#include "race/windows/WorldStreamingLink.h"

using Engine::SceneObject;
using Engine::Vector3;

using Engine::ActiveSceneScope;
using Engine::CreateInScene;

void FreeRideScene::Build(Engine::Scene& scene, const std::string& sceneKey, const Extras& extras) {
    Engine::World& world = scene.GetWorld();
    ActiveSceneScope active(scene);
    // Both guards last until Build returns, so the objects that the extras create are made under
    // them too.
    Engine::World::CreationBatch batch(world);

    Client::TestTracks::SetUpRaceLayers(world);
    const Client::TestTrack track = LevelScenes::BuildTrack(world, 0);
    LevelScenes::BuildAutopilotLayout(scene, track);
    // The ride has no finish, only laps counted from this line.
    LevelScenes::BuildLapLine(scene, track, "StartLine");

    // The spawn point, and the grid of one slot the race manager puts the car on.
    const auto [spawnPosition, spawnRotation] = Client::TestTracks::GridSlot(track, 0);
    // The spawn object and the slot below share one pose: the installer assembles the car at the
    // first, and the race manager's grid offers the second.
    SceneObject& spawn = CreateInScene(scene, "PlayerSpawn");
    spawn.GetTransform().SetPositionAndRotation(spawnPosition, spawnRotation);
    SceneObject& gridObject = CreateInScene(scene, "StartingGrid");
    auto& grid = gridObject.AddComponent<GridPositions>();
    // The slot has to hang under the grid before UpdateGridPositionNames runs, or there would be
    // no child to name.
    CreateInScene(scene, "Slot", &gridObject).GetTransform().SetPositionAndRotation(spawnPosition, spawnRotation);
    grid.UpdateGridPositionNames();

    // A race manager with no race: free type, nobody else on the road, no countdown.
    SceneObject& managerObject = CreateInScene(scene, "RaceManager");
    auto& manager = managerObject.AddComponent<RaceManager>();
    manager.raceType = RaceType::Free;
    manager.opponentCount = 0;
    manager.standingStartGrid = &grid;
    manager.playerStartingPosition = StartingPosition::First;
    // Nothing counts down because FreeRide::OnWorldReady calls StartRace itself once the world is
    // in.
    manager.autoStartCountdownSequence = false;
    manager.playerInformation.name = "Player";

    // An input manager that is already there is used as it is. One made here has
    // _dontDestroyOnLoad off, so it goes away with this scene.
    if (!InputManager::instance()) {
        auto& input = CreateInScene(scene, "RaceInput").AddComponent<StandardInputManager>();
        input._dontDestroyOnLoad = false;
    }
    CreateInScene(scene, "PlayerCamera").AddComponent<Platform::VehicleKit::KitCamera>();

    // The world streaming follows the car from its spawn; its readiness step lets the car go.
    SceneObject& streaming = CreateInScene(scene, "GrivoConnecter");
    // The link plays two parts for the connecter beside it: it is the initializer and it also
    // supplies the active grid.
    auto& link = streaming.AddComponent<WorldStreamingLink>();
    auto& connecter = streaming.AddComponent<GrivoConnecter>();
    connecter._grivoInitializer = &link;
    connecter._activeGrid = &link.Grid();
    connecter._proxyPlayerTransform = &CreateInScene(scene, "PlayerProxy").GetTransform();

    // The driver of the ride and its way out.
    SceneObject& panel = CreateInScene(scene, "FreeRidePanel");
    panel.AddComponent<Engine::Canvas>();
    SceneObject& garage = CreateInScene(scene, "GarageButton", &panel);
    auto& garageButton = garage.AddComponent<Engine::Button>();
    CreateInScene(scene, "Label", &garage).AddComponent<Engine::Text>().SetText("Garage");
    SceneObject& rideObject = CreateInScene(scene, "FreeRide");
    rideObject.SetActive(false); // wired before its creation step runs
    auto& ride = rideObject.AddComponent<FreeRide>();
    // FreeRide reads both references in OnCreate and OnEnable. Were they still empty then, the
    // manager would get no bridge and the ride would mark itself subscribed without hearing the
    // car or the button.
    ride._raceManager = &manager;
    ride._garageButton = &garageButton;
    rideObject.SetActive(true);

    CreateInScene(scene, "WorldInstaller").AddComponent<WorldInstaller>();
    auto& installer = CreateInScene(scene, "TestSceneInstaller").AddComponent<TestSceneInstaller>();
    // _config stays unset unless the extras fill it, so the installer binds default options and
    // assembles the car with the rotation 0, 90, 0. It raises PlayerIsReady only if somebody
    // listens, so the ride must be subscribed before the assembly ends.
    installer._spawnPosition = &spawn.GetTransform();
    installer._raceManager = &manager;
    if (extras) extras(scene, sceneKey, manager, installer, ride);
}

void FreeRideScene::Register(Engine::ContentRegistry& registry, const std::string& sceneKey, Extras extras) {
    // The stored builder owns its key and extras, so it can run long after Register has returned.
    // Build takes the extras by const reference, which leaves them intact for the next load of the
    // scene.
    registry.RegisterScene(sceneKey, [sceneKey, extras = std::move(extras)](Engine::Scene& scene) {
        Build(scene, sceneKey, extras);
    });
}
