#pragma once
// What the vehicles use of the race flow (the track path, the starting grid, the path follower's
// driving offset, the collision predictor, the framework's layer table). The race flow's scene
// components fill these in when they are created; unset, the vehicles act as in a scene without
// a track.
#include <functional>

#include "engine/math/Vector2.h"

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace Arcade {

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
    // The race's countdown is running (the grid may rev); unset, there is no countdown.
    std::function<bool()> countdownRunning;
    // The first spawned car's track is looped; unset, there is no track.
    std::function<bool()> trackLooped;

    static RaceLinks& Current();
    // Back to a scene without a race flow (tests and scene changes).
    static void Reset();
};

} // namespace Arcade
