#pragma once
// Flat test tracks for the race car model: a ground of static boxes and a closed waypoint route on
// it, built into the current scene. Races, the `vantor` command, tests and benchmarks call these.
//
//   Client::TestTrack track = Client::TestTracks::BuildCircuit(world);
//   auto [position, rotation] = Client::TestTracks::GridSlot(track, 0);
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class GameObject;
class PhysicMaterial;
class World;
} // namespace Engine

namespace Dorvex {
class WaypointCircuit;
}

namespace Client {

struct TestTrack {
    std::string name;
    Engine::GameObject* root = nullptr;          // owned by the world; holds the ground and the route
    Dorvex::WaypointCircuit* circuit = nullptr;  // on the route object under root
    std::vector<Engine::Vector3> route;          // waypoint positions in driving order, closed loop
    float length = 0.0f;                         // metres around the loop
};

class TestTracks {
public:
    // Two 200 m straights joined by half circles of 60 m radius, driven anticlockwise seen from above.
    static TestTrack BuildOval(Engine::World& world);
    // A closed route of changing curvature with left and right bends (a rounded trefoil, about 900 m).
    static TestTrack BuildCircuit(Engine::World& world);
    // The pose of grid slot `slot` (0 is pole): two columns, 8 m between rows, behind the first
    // waypoint, facing along the route, 0.6 m above the ground.
    static std::pair<Engine::Vector3, Engine::Quaternion> GridSlot(const TestTrack& track, int slot);
    // Names the race layers "Vehicle", "IgnoreCollision", "Sensor" and "Obstacle" (8 to 11) where the
    // project has not named them yet.
    static void EnsureRaceLayers();
    // The ground's surfaces; assets that live for the whole program.
    static Engine::PhysicMaterial& Asphalt();
    static Engine::PhysicMaterial& Grass();

private:
    static TestTrack Build(Engine::World& world, std::string name, std::vector<Engine::Vector3> route,
                           Engine::Vector3 groundCenter, Engine::Vector3 groundSize);
};

} // namespace Client
