#include "race/vehicle/TestTracks.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "race/track/WaypointCircuit.h"
#include "race/vehicle/TrackFile.h"

namespace Client {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRoadWidth = 14.0f;
} // namespace

Engine::PhysicsMaterial& TestTracks::Asphalt() {
    static Engine::PhysicsMaterial material("Asphalt");
    return material;
}

Engine::PhysicsMaterial& TestTracks::Grass() {
    static Engine::PhysicsMaterial material("Grass");
    return material;
}

void TestTracks::EnsureRaceLayers() {
    const char* names[] = {"Vehicle", "IgnoreCollision", "Sensor", "Obstacle"};
    for (int i = 0; i < 4; ++i)
        if (Engine::LayerMask::NameToLayer(names[i]) < 0 && Engine::LayerMask::LayerToName(8 + i).empty())
            Engine::LayerMask::SetLayerName(8 + i, names[i]);
}

void TestTracks::SetUpRaceLayers(Engine::World& world) {
    EnsureRaceLayers();
    Engine::PhysicsScene* physics = Engine::PhysicsScene::Of(world);
    if (!physics) return;
    Engine::PhysicsWorld& matrix = physics->GetPhysicsWorld();
    const int vehicle = Engine::LayerMask::NameToLayer("Vehicle");
    const int ghost = Engine::LayerMask::NameToLayer("IgnoreCollision");
    const int sensor = Engine::LayerMask::NameToLayer("Sensor");
    const int obstacle = Engine::LayerMask::NameToLayer("Obstacle");
    if (ghost >= 0) {
        if (vehicle >= 0) matrix.IgnoreLayerCollision(ghost, vehicle);
        matrix.IgnoreLayerCollision(ghost, ghost);
    }
    if (sensor >= 0)
        for (int layer = 0; layer < 32; ++layer)
            matrix.IgnoreLayerCollision(sensor, layer, layer != vehicle && layer != ghost && layer != obstacle);
}

namespace {

std::string g_contentRoot; // set by the game at start-up; empty means "look for it"

std::shared_ptr<Engine::Mesh> RenderMesh(const std::string& name, const TrackFile::Surface& surface) {
    auto mesh = Engine::Mesh::Create(name);
    mesh->SetVertices(surface.vertices);
    mesh->SetTriangles(surface.triangles);
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// A layout made in code has not been through the file checks; the physics must never see an index
// outside its mesh.
bool Buildable(const TrackFile::Surface& surface) {
    if (surface.vertices.empty() || surface.triangles.empty() || surface.triangles.size() % 3 != 0) return false;
    for (int index : surface.triangles)
        if (index < 0 || index >= static_cast<int>(surface.vertices.size())) return false;
    return true;
}

Engine::SceneObject& Child(Engine::World& world, Engine::SceneObject& parent, const std::string& name) {
    Engine::SceneObject& go = world.CreateSceneObject(name);
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    return go;
}

} // namespace

void TestTracks::SetContentRoot(std::string root) { g_contentRoot = std::move(root); }

std::string TestTracks::ContentRoot() {
    if (!g_contentRoot.empty()) return g_contentRoot;
    if (const char* root = std::getenv("VANTOR_CONTENT_ROOT"); root && *root) return root;
    // Tests and benchmarks run from the build folder, where only the source tree has the tracks.
    if (Engine::Files::DirectoryExists("content/tracks")) return "content";
    if (const char* source = std::getenv("VANTOR_SOURCE_DIR"); source && *source)
        return Engine::Files::Combine(source, "content");
    return "content";
}

TestTrack TestTracks::Load(Engine::World& world, const std::string& path) {
    const std::optional<TrackFile> file = TrackFile::Read(path);
    return file ? Build(world, *file) : TestTrack{};
}

TestTrack TestTracks::Build(Engine::World& world, const TrackFile& file) {
    if (file.route.size() < 3 || !Buildable(file.road) || !Buildable(file.ground)) {
        Engine::Debug::LogError("[TestTracks] " + file.name + ": not a closed route on sound meshes, nothing built");
        return {};
    }
    EnsureRaceLayers();
    TestTrack track;
    track.name = file.name;
    track.route = file.route;
    for (std::size_t i = 0; i < track.route.size(); ++i)
        track.length += (track.route[(i + 1) % track.route.size()] - track.route[i]).Magnitude();

    // One batch, so the circuit caches its route once, with every waypoint in place.
    Engine::World::CreationBatch batch(world);
    Engine::SceneObject& root = world.CreateSceneObject(file.name);
    track.root = &root;

    // The grass is solid as the box around its mesh: a box keeps the cars' contacts with it cheap.
    Engine::SceneObject& grass = Child(world, root, "Grass");
    grass.GetTransform().SetLocalPosition(file.ground.position);
    Engine::Vector3 low = file.ground.vertices.front();
    Engine::Vector3 high = low;
    for (const Engine::Vector3& v : file.ground.vertices) {
        low = Engine::Vector3::Min(low, v);
        high = Engine::Vector3::Max(high, v);
    }
    auto& grassBox = grass.AddComponent<Engine::BoxCollider>();
    grassBox.SetCenter((low + high) * 0.5f);
    grassBox.SetSize(high - low);
    grassBox.SetSharedMaterial(&Grass());
    grass.AddComponent<Engine::MeshFilter>().SetSharedMesh(RenderMesh("Grass", file.ground));
    grass.AddComponent<Engine::MeshRenderer>();

    // The road is solid and shown as the file's mesh, its top at y = 0. One triangle mesh costs the
    // physics less than a slab per segment, and the grass box under it still catches anything that
    // slips through its edges.
    Engine::SceneObject& road = Child(world, root, "Road");
    road.GetTransform().SetLocalPosition(file.road.position);
    auto& roadCollider = road.AddComponent<Engine::MeshCollider>();
    roadCollider.SetMesh(file.road.vertices, file.road.triangles);
    roadCollider.SetSharedMaterial(&Asphalt());
    road.AddComponent<Engine::MeshFilter>().SetSharedMesh(RenderMesh("Road", file.road));
    road.AddComponent<Engine::MeshRenderer>();

    Engine::SceneObject& routeObject = Child(world, root, "Route");
    auto& circuit = routeObject.AddComponent<Dorvex::WaypointCircuit>();
    for (std::size_t i = 0; i < track.route.size(); ++i) {
        Engine::SceneObject& node = Child(world, routeObject, "Waypoint " + std::to_string(i));
        // A car put back on the track is placed on its nearest waypoint: they stand at the height a
        // car stands on the grid, not in the road.
        node.GetTransform().SetPosition(track.route[i] + Engine::Vector3(0.0f, 0.6f, 0.0f));
        const Engine::Vector3 next = track.route[(i + 1) % track.route.size()] - track.route[i];
        if (next.SqrMagnitude() > 0.0f)
            node.GetTransform().SetRotation(Engine::Quaternion::LookRotation(next.Normalized(), Engine::Vector3::up));
        circuit.waypointList.items.emplace_back(&node.GetTransform());
    }
    circuit.loop = true;
    if (!track.route.empty()) {
        circuit.startNode = circuit.waypointList.items.front();
        circuit.finishNode = circuit.waypointList.items.front();
    }
    track.circuit = &circuit;
    return track;
}

TestTrack TestTracks::LoadOrLayOut(Engine::World& world, const char* fileName, TrackFile (*layout)()) {
    const std::string path = Engine::Files::Combine(ContentRoot(), "tracks", fileName);
    if (Engine::Files::Exists(path)) {
        TestTrack track = Load(world, path);
        if (track.root) return track;
    }
    // Whatever builds a race goes on: the same track, laid out here.
    Engine::Debug::LogWarning("[TestTracks] No usable track file " + path + ", laying the track out in code");
    return Build(world, layout());
}

TestTrack TestTracks::BuildOval(Engine::World& world) { return LoadOrLayOut(world, "Oval.json", &OvalLayout); }

TestTrack TestTracks::BuildCircuit(Engine::World& world) {
    return LoadOrLayOut(world, "Circuit.json", &CircuitLayout);
}

TrackFile TestTracks::OvalLayout() {
    const float straight = 200.0f, radius = 60.0f, step = 10.0f;
    std::vector<Engine::Vector3> route;
    // Up the right straight (+z), round the top, down the left straight, round the bottom.
    for (float z = -straight / 2; z < straight / 2; z += step) route.emplace_back(radius, 0.0f, z);
    const int arc = 18;
    for (int k = 0; k < arc; ++k) {
        const float a = kPi * static_cast<float>(k) / arc;
        route.emplace_back(radius * std::cos(a), 0.0f, straight / 2 + radius * std::sin(a));
    }
    for (float z = straight / 2; z > -straight / 2; z -= step) route.emplace_back(-radius, 0.0f, z);
    for (int k = 0; k < arc; ++k) {
        const float a = kPi + kPi * static_cast<float>(k) / arc;
        route.emplace_back(radius * std::cos(a), 0.0f, -straight / 2 + radius * std::sin(a));
    }
    return TrackFile::FromRoute("Oval Test Track", std::move(route), kRoadWidth, Engine::Vector3::zero,
                                Engine::Vector3(2 * radius + 80.0f, 1.0f, straight + 2 * radius + 80.0f));
}

TrackFile TestTracks::CircuitLayout() {
    // r(phi) = 140 + 35 sin(3 phi): convex sweepers at the lobes, bends the other way between them.
    const int count = 120;
    std::vector<Engine::Vector3> route;
    for (int k = 0; k < count; ++k) {
        const float phi = 2.0f * kPi * static_cast<float>(k) / count;
        const float r = 140.0f + 35.0f * std::sin(3.0f * phi);
        route.emplace_back(r * std::cos(phi), 0.0f, r * std::sin(phi));
    }
    return TrackFile::FromRoute("Circuit Test Track", std::move(route), kRoadWidth, Engine::Vector3::zero,
                                Engine::Vector3(440.0f, 1.0f, 440.0f));
}

std::pair<Engine::Vector3, Engine::Quaternion> TestTracks::GridSlot(const TestTrack& track, int slot) {
    if (track.route.size() < 2) return {Engine::Vector3(0.0f, 0.6f, 0.0f), Engine::Quaternion::identity};
    const Engine::Vector3 start = track.route.front();
    Engine::Vector3 forward = track.route[1] - start;
    forward = forward.SqrMagnitude() > 0.0f ? forward.Normalized() : Engine::Vector3::forward;
    const Engine::Vector3 right = Engine::Vector3::Cross(Engine::Vector3::up, forward);
    const int row = slot / 2;
    const float side = slot % 2 == 0 ? -2.5f : 2.5f;
    const Engine::Vector3 position =
        start - forward * (6.0f + 8.0f * static_cast<float>(row)) + right * side + Engine::Vector3(0.0f, 0.6f, 0.0f);
    return {position, Engine::Quaternion::LookRotation(forward, Engine::Vector3::up)};
}

} // namespace Client
