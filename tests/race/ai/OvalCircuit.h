#pragma once
// A flat oval circuit on the physics test floor: two 100 m straights at x = ±40 joined by half
// circles of radius 40, waypoints about every 8 m, driven anticlockwise seen from above (north on
// the right-hand straight). Centre-line distance is known in closed form for the off-road checks.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "race/track/WaypointCircuit.h"

namespace OvalCircuit {

constexpr float kHalfStraight = 50.0f;
constexpr float kRadius = 40.0f;

inline Dorvex::WaypointCircuit& Build(Engine::World& world) {
    Engine::SceneObject& root = world.CreateSceneObject("Circuit");
    std::vector<Engine::Vector3> points;
    for (float z = -kHalfStraight; z < kHalfStraight; z += 10.0f) points.push_back({kRadius, 0.0f, z});
    for (int i = 0; i < 16; ++i) {
        float a = static_cast<float>(i) / 16.0f * 3.14159265f;
        points.push_back({kRadius * std::cos(a), 0.0f, kHalfStraight + kRadius * std::sin(a)});
    }
    for (float z = kHalfStraight; z > -kHalfStraight; z -= 10.0f) points.push_back({-kRadius, 0.0f, z});
    for (int i = 0; i < 16; ++i) {
        float a = 3.14159265f + static_cast<float>(i) / 16.0f * 3.14159265f;
        points.push_back({kRadius * std::cos(a), 0.0f, -kHalfStraight + kRadius * std::sin(a)});
    }
    auto& circuit = root.AddComponent<Dorvex::WaypointCircuit>();
    for (std::size_t i = 0; i < points.size(); ++i) {
        Engine::SceneObject& wp = world.CreateSceneObject("Waypoint " + std::to_string(i));
        wp.GetTransform().SetParent(&root.GetTransform(), false);
        wp.GetTransform().SetPosition(points[i]);
        circuit.waypointList.items.push_back(&wp.GetTransform());
    }
    circuit.Initialise();
    return circuit;
}

// Metres from the centre line (ground plane only).
inline float DistanceFromCentreLine(Engine::Vector3 p) {
    if (std::fabs(p.z) <= kHalfStraight) return std::fabs(std::fabs(p.x) - kRadius);
    float cz = p.z > 0.0f ? kHalfStraight : -kHalfStraight;
    return std::fabs(std::hypot(p.x, p.z - cz) - kRadius);
}

} // namespace OvalCircuit
