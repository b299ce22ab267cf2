#pragma once
// What a ray, a cast or a sweep struck.
#include "engine/math/Vector3.h"

namespace Engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    // Short-lived views: valid until the next physics step or until the collider goes away.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider is attached to, if any
    Transform* transform = nullptr; // the rigid body's transform, else the collider's
};

} // namespace Engine
