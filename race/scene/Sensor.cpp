/*
 * Keeps a live list of the watched colliders inside the trigger volume and picks the nearest one
 * once per frame. The enter, stay and leave callbacks add to and remove from collidersInRange,
 * while Update drops entries whose colliders are gone and then refreshes closestCollider from what
 * is left. Start has to gather childColliders first, because IsOwn compares against that list to
 * keep the sensor from reporting itself.
 */
#include "race/scene/Sensor.h"

#include <algorithm>

#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void Sensor::Start() {
    const int layer = Engine::LayerMask::NameToLayer("Sensor");
    if (layer >= 0) GetSceneObject().SetLayer(layer);
    childColliders.clear();
    for (Engine::Collider* c : GetComponentsInChildren<Engine::Collider>(false))
        if (c->Enabled()) childColliders.emplace_back(c);
}

bool Sensor::IsOwn(const Engine::Collider& c) const {
    return std::any_of(childColliders.begin(), childColliders.end(), [&](const auto& r) { return r.Get() == &c; });
}

bool Sensor::InRange(const Engine::Collider& c) const {
    return std::any_of(collidersInRange.begin(), collidersInRange.end(), [&](const auto& r) { return r.Get() == &c; });
}

bool Sensor::Watches(const Engine::Collider& c) const {
    return std::find(layers.begin(), layers.end(), c.GetSceneObject().Layer()) != layers.end();
}

void Sensor::Remove(const Engine::Collider& c) {
    std::erase_if(collidersInRange, [&](const auto& r) { return r.Get() == &c || r.IsNull(); });
}

void Sensor::OnEnterTrigger(Engine::Collider& other) {
    if (IsOwn(other) || InRange(other)) return;
    if (Watches(other)) collidersInRange.emplace_back(&other);
}

void Sensor::OnStayInTrigger(Engine::Collider& other) {
    if (IsOwn(other)) return;
    const bool inRange = InRange(other);
    const bool watched = Watches(other);
    // A car whose colliders changed layer inside the volume leaves or joins without an exit.
    if (inRange && !watched) Remove(other);
    else if (!inRange && watched) collidersInRange.emplace_back(&other);
}

// closestCollider is cleared whichever collider left, so it cannot keep naming the one that has
// gone; the next Update picks again among the rest.
void Sensor::OnLeaveTrigger(Engine::Collider& other) {
    Remove(other);
    closestCollider = nullptr;
}

void Sensor::Update() {
    std::erase_if(collidersInRange, [](const auto& r) { return r.IsNull(); });
    if (collidersInRange.empty()) return;
    // The search only reads the list, so it runs on it in place (a copy would allocate every frame).
    closestCollider = ClosestCollider(collidersInRange);
}

Engine::Collider* Sensor::ClosestCollider(const std::vector<Engine::Ref<Engine::Collider>>& colliders) const {
    if (colliders.empty()) return nullptr;
    if (colliders.size() == 1) return colliders.front().Get();
    const Engine::Vector3 car = const_cast<Sensor*>(this)->GetTransform().Root().Position();
    Engine::Collider* best = nullptr;
    float bestSqr = 0.0f;
    for (const auto& ref : colliders) {
        Engine::Collider* c = ref.Get();
        if (!c) continue;
        // Squared distances rank the same as true ones and save the square root: 3 and 4 units
        // away compare as 9 and 16.
        const float sqr = (c->GetTransform().Position() - car).SqrMagnitude();
        // The first live entry is taken through !best, so the starting 0 in bestSqr never takes
        // part in a comparison.
        if (!best || sqr < bestSqr) {
            best = c;
            bestSqr = sqr;
        }
    }
    return best;
}
