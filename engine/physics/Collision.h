#pragma once
// A contact between two colliders as the receiving side sees it: `collider` is the other one.
#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class SceneObject;
class PhysicsMaterial;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;                  // from the other collider toward this one
    float separation = 0.0f;         // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// Valid during the callback it is handed to; copy what must be kept.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // the other collider's body, if any
    SceneObject* gameObject = nullptr;   // the other rigid body's object, else the other collider's
    Transform* transform = nullptr;
    Vector3 relativeVelocity;           // this side's body velocity minus the other's, before the contact
    Vector3 impulse;                    // not measured: always zero
    std::vector<ContactPoint> contacts; // empty on exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The contact at `index`; a default point when out of range.
    ContactPoint GetContact(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < contacts.size() ? contacts[index] : ContactPoint{};
    }
    int GetContacts(std::vector<ContactPoint>& out) const {
        out = contacts;
        return contactCount();
    }
    // The other collider's material as it was at the contact (may be null).
    PhysicsMaterial* otherMaterial = nullptr;
};

} // namespace Engine
