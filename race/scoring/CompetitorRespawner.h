#pragma once
// Puts a competitor's car back on the track: when it has lain on its side too long, or when asked.
// After a reset the car is a ghost (its colliders on "IgnoreCollision", blinking if asked) until it
// has spent `resetDuration` seconds clear of every other car. Every competitor adds one to its car.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class RaceCompetitor;
class Sensor;

namespace Engine {
class Rigidbody;
class Renderer;
} // namespace Engine

class CompetitorRespawner : public Engine::Component {
public:
    CompetitorRespawner() = default;
    CompetitorRespawner(const CompetitorRespawner&) = default;

    Engine::Ref<RaceCompetitor> competitor;
    Engine::Ref<Engine::Rigidbody> rigid;
    std::vector<Engine::Ref<Engine::Renderer>> renderers;
    Engine::Ref<Sensor> respawnSensor; // watches "Vehicle" and "IgnoreCollision"
    float resetDuration = 3.0f;  // seconds clear of other cars before the ghost ends
    float flipResetTimer = 5.0f; // seconds on its side before the car is reset
    bool flicker = false;
    bool flippedOver = false;
    float resetTimer = 0.0f;
    bool respawningNow = false;
    bool safe = false;
    float flickerRate = 0.0f;

    // Moves the car to the transform's position and rotation and starts the ghost phase; ignored
    // while one is running.
    void ResetAt(const Engine::Transform& resetPosition);
    // Seconds the car has spent clear of others in the current ghost phase.
    float GhostTime() const { return ghostTimer_; }

protected:
    void Start() override;
    void Update() override;

private:
    void CreateSensor();
    bool ClearOfOthers();
    void Blink();
    void EndGhost();

    float ghostTimer_ = 0.0f;
};
