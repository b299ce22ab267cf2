#pragma once
// What the race manager does to the competitors' cars, done on the cars' real components: the vehicle
// kit's engine, the waypoint computer driver of the opponents, the track-layout autopilot that takes
// the player's car after the finish (added to the car when it has none), the player's own input, the
// reset at the nearest node and the car's game-mode flag. The scene installer owns one and sets it as
// the manager's `vehicles` (and sets the hooks below that reach the scene's other services).
//
//   RaceAiBridge bridge;
//   manager.vehicles = &bridge;
#include <functional>

#include "race/RaceSeams.h"

namespace Engine {
class Transform;
}

class RaceAiBridge : public IRaceVehicles {
public:
    // Optional routes to the scene's services; when unset the bridge does the plain thing itself.
    // Puts the car back at `node` (the car's respawner, with its ghost phase).
    std::function<void(RaceCompetitor& car, Engine::Transform& node)> resetAt;
    // Screen fade, move, reset (the scene's respawn service). Unset: ResetAt.
    std::function<void(RaceCompetitor& car)> respawn;
    // The car's game-mode flag (its PlayerBehaviour, which the car installer marks). Unset: false.
    std::function<bool(RaceCompetitor& car)> isCarInGameMode;

    void StartEngine(RaceCompetitor& car) override;
    void StopEngine(RaceCompetitor& car) override;
    bool StartWaypointDriver(RaceCompetitor& car) override;
    void SetAutopilot(RaceCompetitor& car, bool enabled) override;
    // Unset `resetAt`: the car's respawner puts it on the node (with its ghost phase); a car without
    // one is moved onto the node (0.5 m up, facing along it), its body stopped, and told
    // "OnVehicleReset". Nothing (with a warning) when there is no nearest node.
    void ResetAt(RaceCompetitor& car) override;
    // Adds a CompetitorRespawner to the car (when it has none) and keeps it as the car's respawner.
    void AttachRespawner(RaceCompetitor& car) override;
    // The scene's kit camera follows the car's kit controller (when both are there).
    void FollowWithPlayerCamera(RaceCompetitor& car) override;
    bool IsCarInGameMode(RaceCompetitor& car) override;
    void StartRespawn(RaceCompetitor& car) override;
};
