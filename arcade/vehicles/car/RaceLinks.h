#pragma once
// What the vehicles use of the race flow (the track path, the starting grid, the path follower's
// driving offset, the collision predictor, the framework's layer table). The race flow's scene
// components fill these in when they are created; unset, the vehicles act as in a scene without
// a track.
#include <functional>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace Arcade {

// A car's entry in the race's lap counter, as the respawn and the damage read it.
struct LapEntry {
    int lapsDone = 0;
    float globalTime = 0.0f;
    bool isRaceComplete = false;
    float lastPathDistance = 0.0f;
    // The car's lap badge: inside the buffer zone before the line, and locked between laps.
    bool bufferZone = false;
    bool lock = false;
};

// A car's path follower and its track, as the respawn places the car on them.
struct RespawnTrack {
    bool looped = true;
    float length = 0.0f;
    // Distances of the checkpoints along the path: one more entry than there are checkpoints.
    std::vector<float> checkpointDistances;
    bool improveAIPathLoopMode = false;
    float improveAIPathStartDistance = 0.0f;
    std::function<Engine::Vector3(float distance)> positionAt;
    // The follower's progress distance; setting it also clears its lateral offsets.
    std::function<float()> progress;
    std::function<void(float distance)> setProgress;
};

// A car's computer driver, as the race end hands the car to it.
struct ComputerDriver {
    std::function<void(float speed)> setObstacleSpeed;
    std::function<float()> obstacleSpeed;
    std::function<void()> stopAIIfTrackNotLooped;
};

struct RaceLinks {
    // Checkpoints of the scene's track; -1 when the scene has no track.
    std::function<int()> trackCheckpointCount;
    // Places the vehicle whose root is `vehicle` on grid slot `slot`; true once placed.
    std::function<bool(int slot, Engine::Transform& vehicle)> returnGridPosition;
    // The start-line group whose pose vehicles take without a track; null when there is none.
    std::function<Engine::Transform*()> startLineGroup;
    // The car's path follower's default lateral offset.
    std::function<void(Engine::SceneObject& car, Engine::Vector2 offset)> setPathFollowOffset;
    // The car's collision predictor expects a collision.
    std::function<bool(const Engine::SceneObject& car)> collisionPredicted;
    // Engine layer of entry `index` of the framework's layer table; unset, the entry is the layer.
    std::function<int(int index)> layerOfEntry;
    // The vehicle's customisation applies its performance settings (through the car's updates).
    std::function<void(Engine::SceneObject& vehicleRoot)> applyCustomization;

    // The id of the garage pivot carrying the object, -1 when it carries none.
    std::function<int(const Engine::SceneObject& obj)> garagePivotId;
    // Switches the car's path follower off (game mode 5).
    std::function<void(Engine::SceneObject& car)> disablePathFollower;
    // The car's lap-counter entry; false without a lap counter or an entry for the player.
    std::function<bool(int playerNumber, LapEntry& entry)> lapEntry;
    // The car's path follower and track; false when the car has none.
    std::function<bool(const Engine::SceneObject& car, RespawnTrack& track)> respawnTrack;
    // The car's computer driver; false when it has none.
    std::function<bool(Engine::SceneObject& car, ComputerDriver& driver)> computerDriver;
    // Starts the congratulation of every panel of that player.
    std::function<void(int playerNumber)> congratulate;
    // Rectangle 1 of the player's part of the race screen, where that player's flags go; null without one.
    std::function<Engine::Transform*(int player)> playerFlagRect;
    // The object carrying the race camera of screen `slot` (CamRef's list); null without one.
    std::function<Engine::Transform*(int slot)> raceCameraCarrier;
    // The race's countdown is running (the grid may rev); unset, there is no countdown.
    std::function<bool()> countdownRunning;
    // The first spawned car's track is looped; unset, there is no track.
    std::function<bool()> trackLooped;

    static RaceLinks& Current();
    // Back to a scene without a race flow (tests and scene changes).
    static void Reset();
};

} // namespace Arcade
