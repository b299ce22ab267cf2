#pragma once
// What the track side reads of a car and hands to it: its player number and state, its speed and
// driving direction, the grid's placement and the penalty. The arcade car implements it; tests
// use a scripted car.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Arcade {

class RaceVehicle : public Engine::Component {
public:
    enum class CarDirection { Forward, Backward, Stop };

    int playerNumber = 0;
    int carPlayerType = 1;  // 0 a human player, 1 a computer driver
    bool hasDriver = false; // a computer driver is fitted (its speed sets the look-ahead)
    bool b_InitDone = true; // the car's own set-up has finished
    bool b_IsRespawn = false;
    bool b_IsVehicleAvailableToMove = true;
    int startGridPosition = 0;
    int explosions = 0;

    virtual Engine::Vector3 Velocity() const { return Engine::Vector3::zero; }
    virtual CarDirection Direction() const { return CarDirection::Forward; }
    // The computer driver's alternative-path sensor sees a car.
    virtual bool AltPathSensorBlocked() const { return false; }
    // The surface the car is mostly on (its index in the surface table) and that surface's grip;
    // false when the car does not report them.
    virtual bool Surface(int& mostUsed, float& grip) const {
        (void)mostUsed, (void)grip;
        return false;
    }
    // A penalty: the car explodes at the hit point and goes to its respawn.
    virtual void Explode(Engine::Vector3 impact) {
        (void)impact;
        ++explosions;
    }

    // Starts the car's respawn sequence (the tuning run sends it back this way).
    virtual void StartRespawn() { ++respawns; }
    int respawns = 0;

    // The starting grid's receivers.
    virtual void InitVehiclePosition(Engine::Vector3 pos);
    virtual void InitVehicleGyroPosition(Engine::Quaternion rot);
    virtual void InitVehicleOffsetPosition(Engine::Vector3 offset);
};

} // namespace Arcade
