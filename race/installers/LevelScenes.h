#pragma once
// The race level scenes and the parking scene as content: one scene per level of the level
// catalogue ("GameSubCategoryData"), registered under the level's scene key. Each is a test track
// (ground, waypoint route, starting grid, finish line, track layout) with a race manager set up for
// the level's game mode, computer car templates, the race HUD and windows, nitro, the level loader,
// the adapters to the game's services and the race scene installer. A parking scene (the catalogue's
// parking levels, and "Parking" outside the catalogue) holds a ground, one parking spot per parking
// level and the parking installer.
//
//   LevelScenes::Register(content.Registry(), content.ContentRoot());
//   sceneLoader.LoadWorldAndLevelScene("Circuit_Level_0");
#include <functional>
#include <optional>
#include <string>

#include "core/data/GameMode.h"
#include "platform/vehiclekit/KitSettings.h"
#include "race/RaceTypes.h"
#include "race/scene/InputAction.h"

namespace Engine {
class ContentRegistry;
class Scene;
class World;
} // namespace Engine
struct GameSubCategoryData;
class GameInstaller;
class RaceManager;
namespace Client {
struct TestTrack;
}

class LevelScenes {
public:
    static constexpr const char* ParkingScene = "Parking";

    struct Level {
        std::string SceneKey;
        Client::GameMode Mode = Client::GameMode::Circuit;
        int LevelId = 0;
        int LevelCount = 1; // levels of the mode: the level loader's list
        // Computer drivers on the grid; the mode's own number when negative (benchmarks race bigger fields).
        int Opponents = -1;
        // The race kind, when not the mode's own (a time trial, which no mode of the catalogue plays).
        std::optional<RaceType> Race{};
    };

    // What the composition root adds to a race level once the level is built (the room's pieces
    // in an online race): called with the scene, the level, its race manager and its installer.
    using Extras = std::function<void(Engine::Scene&, const Level&, RaceManager&, GameInstaller&)>;

    // Reads the level catalogue under `contentRoot` (the file the registry's "GameSubCategoryData"
    // entry names) and registers its scenes and the parking scene. Returns the number of level
    // scenes; 0 (logged) when the catalogue cannot be read, the parking scene is registered anyway.
    static int Register(Engine::ContentRegistry& registry, const std::string& contentRoot = "content",
                        Extras extras = {});
    static int Register(Engine::ContentRegistry& registry, const GameSubCategoryData& levels, Extras extras = {});

    // The race kind a game mode plays; Free for the modes that are no race (Test, Parking).
    static RaceType RaceTypeFor(Client::GameMode mode);
    // The touch layout a race shows for the control mode chosen in the settings.
    static MobileSteerType SteerTypeFor(Platform::VehicleKit::MobileControlMode mode);

    static void BuildRaceLevel(Engine::Scene& scene, const Level& level, const Extras& extras = {});
    // The track a race level drives on (the same for every client that builds the level).
    static Client::TestTrack BuildTrack(Engine::World& world, int levelId);
    // The route the autopilot follows on that track, in `scene`.
    static void BuildAutopilotLayout(Engine::Scene& scene, const Client::TestTrack& track);
    // The line laps are counted from, at the route's start, under the race triggers' parent.
    static void BuildLapLine(Engine::Scene& scene, const Client::TestTrack& track, const std::string& name);
    // `levelCount` spots, the first at index 0 (three for the scene outside the catalogue).
    static void BuildParking(Engine::Scene& scene, int levelCount = 3);
};
