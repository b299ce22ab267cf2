#pragma once
// The free-ride scenes: a road to drive on with nobody to race. Each holds the track (ground, route,
// autopilot layout, respawn points), its spawn point and one-slot grid, a race manager of race type
// Free, the world-streaming link, the player camera, the race input, the free-ride driver with its
// garage button, the world installer and the test-scene installer that assembles the car of
// GameSession.TestDriveCarIndex. The test drive loads the one under "FreeZone"; a scene under
// another key (the open world of the public rooms) is built the same way and may carry extras.
//
//   FreeRideScene::Register(content.Registry());
//   FreeRideScene::Register(content.Registry(), "OpenWorld", roomExtras);
#include <functional>
#include <string>

namespace Engine {
class ContentRegistry;
class Scene;
} // namespace Engine
class FreeRide;
class RaceManager;
class TestSceneInstaller;

class FreeRideScene {
public:
    static constexpr const char* TestDriveScene = "FreeZone";

    // What the composition root adds once the scene is built: called with the scene, its key, the
    // race manager, the installer and the free-ride driver.
    using Extras = std::function<void(Engine::Scene&, const std::string& sceneKey, RaceManager&, TestSceneInstaller&,
                                      FreeRide&)>;

    static void Register(Engine::ContentRegistry& registry, const std::string& sceneKey = TestDriveScene,
                         Extras extras = {});
    static void Build(Engine::Scene& scene, const std::string& sceneKey, const Extras& extras = {});
};
