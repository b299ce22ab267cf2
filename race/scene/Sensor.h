#pragma once
// A trigger volume fixed to a car that keeps the colliders of the watched layers inside it, and the
// one nearest to the car. Its own colliders (and those below it) are never reported.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
}

class Sensor : public Engine::Component {
public:
    Sensor() = default;
    Sensor(const Sensor&) = default;

    std::vector<Engine::Ref<Engine::Collider>> collidersInRange;
    Engine::Ref<Engine::Collider> closestCollider;
    std::vector<Engine::Ref<Engine::Collider>> childColliders;
    std::vector<int> layers;

    void AddLayer(int layerIndex) { layers.push_back(layerIndex); }
    bool HasColliders() const { return !collidersInRange.empty(); }
    // The entry nearest to the car (the sensor's root object), ties to the first; null for none.
    Engine::Collider* ClosestCollider(const std::vector<Engine::Ref<Engine::Collider>>& colliders) const;

protected:
    void Start() override;
    void Update() override;
    void OnEnterTrigger(Engine::Collider& other) override;
    void OnStayInTrigger(Engine::Collider& other) override;
    void OnLeaveTrigger(Engine::Collider& other) override;

private:
    bool IsOwn(const Engine::Collider& c) const;
    bool InRange(const Engine::Collider& c) const;
    bool Watches(const Engine::Collider& c) const;
    void Remove(const Engine::Collider& c);
};
