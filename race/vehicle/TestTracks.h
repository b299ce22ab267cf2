#pragma once
// Flat test tracks for the race car model: a road on a grass ground and a closed waypoint route on
// it, read from content/tracks and built into the current scene. Races, the `vantor` command, tests
// and benchmarks call these.
//
//   Client::TestTrack track = Client::TestTracks::BuildCircuit(world);
//   auto [position, rotation] = Client::TestTracks::GridSlot(track, 0);
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
class PhysicsMaterial;
class World;
} // namespace Engine

namespace Dorvex {
class WaypointCircuit;
}

namespace Client {

struct TrackFile;

struct TestTrack {
    std::string name;
    Engine::SceneObject* root = nullptr;          // owned by the world; holds the ground and the route
    Dorvex::WaypointCircuit* circuit = nullptr;  // on the route object under root
    std::vector<Engine::Vector3> route;          // waypoint positions in driving order, closed loop
    float length = 0.0f;                         // metres around the loop
};

class TestTracks {
public:
    // Builds the track of a file under content/tracks (see TrackFile). A file that cannot be read or
    // is refused gives an empty track (no root, no circuit) and leaves the world untouched.
    static TestTrack Load(Engine::World& world, const std::string& path);
    static TestTrack Build(Engine::World& world, const TrackFile& file);

    // The content folder the shipped tracks are read from. Unless set, $VANTOR_CONTENT_ROOT, else
    // "content" under the working folder when it holds the tracks, else $VANTOR_SOURCE_DIR/content.
    static void SetContentRoot(std::string root);
    static std::string ContentRoot();

    // The shipped tracks (tracks/Oval.json, tracks/Circuit.json under the content folder). Where a
    // file is missing or refused, the same track is laid out in code instead, with a warning.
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
    // The race layers and what meets what in `world`'s physics: ghost cars ("IgnoreCollision") pass
    // through cars and other ghosts; a car's sensors ("Sensor") meet only cars, ghosts and obstacles,
    // so they never cross a track trigger on the car's behalf.
    static void SetUpRaceLayers(Engine::World& world);
    // The ground's surfaces; assets that live for the whole program.
    static Engine::PhysicsMaterial& Asphalt();
    static Engine::PhysicsMaterial& Grass();

    // The layouts the shipped files were made from, and the fallback when they are missing.
    static TrackFile OvalLayout();
    static TrackFile CircuitLayout();

private:
    static TestTrack LoadOrLayOut(Engine::World& world, const char* fileName, TrackFile (*layout)());
};

} // namespace Client
