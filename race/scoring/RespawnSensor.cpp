/*
 * Keeps the ids of watched colliders as they enter and leave the trigger, and checks at query time
 * which of them still count.
 */
#include "race/scoring/RespawnSensor.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"

bool RespawnSensor::Watches(const Engine::Collider& other) const {
    const int layer = other.GetSceneObject().Layer();
    return layer == Engine::LayerMask::NameToLayer("Vehicle") || layer == Engine::LayerMask::NameToLayer("IgnoreCollision");
}

void RespawnSensor::OnEnterTrigger(Engine::Collider& other) {
    if (Watches(other)) inRange_.insert(other.InstanceId());
}

// No layer check is needed: erasing an id that was never stored does nothing.
void RespawnSensor::OnLeaveTrigger(Engine::Collider& other) { inRange_.erase(other.InstanceId()); }

int RespawnSensor::CollidersInRange() const {
    int count = 0;
    // Ids are looked up afresh, so a collider destroyed inside the volume without a leave call is
    // not counted.
    for (Engine::ObjectId id : inRange_) {
        auto* collider = static_cast<Engine::Collider*>(Engine::Object::FindById(id));
        if (collider && collider->IsActiveAndEnabled()) ++count;
    }
    return count;
}
