#include "race/scoring/RespawnSensor.h"

#include "engine/core/LayerMask.h"
#include "engine/physics/Collider.h"

bool RespawnSensor::Watches(const Engine::Collider& other) const {
    const int layer = other.GetGameObject().Layer();
    return layer == Engine::LayerMask::NameToLayer("Vehicle") || layer == Engine::LayerMask::NameToLayer("IgnoreCollision");
}

void RespawnSensor::OnTriggerEnter(Engine::Collider& other) {
    if (Watches(other)) inRange_.insert(other.GetInstanceID());
}

void RespawnSensor::OnTriggerExit(Engine::Collider& other) { inRange_.erase(other.GetInstanceID()); }

int RespawnSensor::CollidersInRange() const {
    int count = 0;
    for (Engine::ObjectId id : inRange_) {
        auto* collider = static_cast<Engine::Collider*>(Engine::Object::FindById(id));
        if (collider && collider->IsActiveAndEnabled()) ++count;
    }
    return count;
}
