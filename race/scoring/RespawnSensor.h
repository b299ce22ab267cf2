#pragma once
// A trigger volume the size of a car that counts the other cars' colliders inside it, so a car
// coming back from a reset knows when it is clear of everyone. Watches the layers "Vehicle" and
// "IgnoreCollision" (cars and ghost cars).
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class RespawnSensor : public Engine::Component {
public:
    RespawnSensor() = default;
    RespawnSensor(const RespawnSensor&) = default;

    // Colliders on a watched layer now in range (destroyed or inactive ones are dropped).
    int CollidersInRange() const;
    bool IsClear() const { return CollidersInRange() == 0; }

protected:
    void OnEnterTrigger(Engine::Collider& other) override;
    void OnLeaveTrigger(Engine::Collider& other) override;

private:
    bool Watches(const Engine::Collider& other) const;
    std::set<Engine::ObjectId> inRange_;
};
