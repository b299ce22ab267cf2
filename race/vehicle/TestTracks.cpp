#include "race/vehicle/TestTracks.h"

#include <cmath>

#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "race/track/WaypointCircuit.h"

namespace Client {

namespace {
constexpr float kPi = 3.14159265358979f;
}

Engine::PhysicMaterial& TestTracks::Asphalt() {
    static Engine::PhysicMaterial material("Asphalt");
    return material;
}

Engine::PhysicMaterial& TestTracks::Grass() {
    static Engine::PhysicMaterial material("Grass");
    return material;
}

void TestTracks::EnsureRaceLayers() {
    const char* names[] = {"Vehicle", "IgnoreCollision", "Sensor", "Obstacle"};
    for (int i = 0; i < 4; ++i)
        if (Engine::LayerMask::NameToLayer(names[i]) < 0 && Engine::LayerMask::LayerToName(8 + i).empty())
            Engine::LayerMask::SetLayerName(8 + i, names[i]);
}

TestTrack TestTracks::Build(Engine::World& world, std::string name, std::vector<Engine::Vector3> route,
                            Engine::Vector3 groundCenter, Engine::Vector3 groundSize) {
    EnsureRaceLayers();
    TestTrack track;
    track.name = name;
    track.route = std::move(route);
    for (std::size_t i = 0; i < track.route.size(); ++i)
        track.length += (track.route[(i + 1) % track.route.size()] - track.route[i]).Magnitude();

    // One batch, so the circuit caches its route once, with every waypoint in place.
    Engine::World::CreationBatch batch(world);
    Engine::GameObject& root = world.CreateGameObject(name);
    track.root = &root;

    // Grass everywhere, the asphalt band as a thin slab on top of it (its top at y = 0).
    Engine::GameObject& grass = world.CreateGameObject("Grass");
    grass.GetTransform().SetParent(&root.GetTransform(), false);
    grass.GetTransform().SetLocalPosition(groundCenter + Engine::Vector3(0.0f, -0.55f, 0.0f));
    auto& grassBox = grass.AddComponent<Engine::BoxCollider>();
    grassBox.SetSize(groundSize);
    grassBox.SetSharedMaterial(&Grass());

    Engine::GameObject& road = world.CreateGameObject("Road");
    road.GetTransform().SetParent(&root.GetTransform(), false);
    for (std::size_t i = 0; i < track.route.size(); ++i) {
        const Engine::Vector3 a = track.route[i];
        const Engine::Vector3 b = track.route[(i + 1) % track.route.size()];
        const Engine::Vector3 d = b - a;
        const float len = d.Magnitude();
        if (len <= 0.0f) continue;
        Engine::GameObject& piece = world.CreateGameObject("Road " + std::to_string(i));
        piece.GetTransform().SetParent(&road.GetTransform(), false);
        piece.GetTransform().SetPositionAndRotation((a + b) * 0.5f + Engine::Vector3(0.0f, -0.05f, 0.0f),
                                                    Engine::Quaternion::LookRotation(d / len, Engine::Vector3::up));
        auto& box = piece.AddComponent<Engine::BoxCollider>();
        box.SetSize(Engine::Vector3(14.0f, 0.1f, len + 6.0f)); // overlapping, so corners have no gaps
        box.SetSharedMaterial(&Asphalt());
    }

    Engine::GameObject& routeObject = world.CreateGameObject("Route");
    routeObject.GetTransform().SetParent(&root.GetTransform(), false);
    auto& circuit = routeObject.AddComponent<Dorvex::WaypointCircuit>();
    for (std::size_t i = 0; i < track.route.size(); ++i) {
        Engine::GameObject& node = world.CreateGameObject("Waypoint " + std::to_string(i));
        node.GetTransform().SetParent(&routeObject.GetTransform(), false);
        node.GetTransform().SetPosition(track.route[i]);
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

TestTrack TestTracks::BuildOval(Engine::World& world) {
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
    return Build(world, "Oval Test Track", std::move(route), Engine::Vector3::zero,
                 Engine::Vector3(2 * radius + 80.0f, 1.0f, straight + 2 * radius + 80.0f));
}

TestTrack TestTracks::BuildCircuit(Engine::World& world) {
    // r(phi) = 140 + 35 sin(3 phi): convex sweepers at the lobes, bends the other way between them.
    const int count = 120;
    std::vector<Engine::Vector3> route;
    for (int k = 0; k < count; ++k) {
        const float phi = 2.0f * kPi * static_cast<float>(k) / count;
        const float r = 140.0f + 35.0f * std::sin(3.0f * phi);
        route.emplace_back(r * std::cos(phi), 0.0f, r * std::sin(phi));
    }
    return Build(world, "Circuit Test Track", std::move(route), Engine::Vector3::zero,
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
