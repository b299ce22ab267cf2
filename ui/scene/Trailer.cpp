/*
 * Prepares the trailer's rigid body, then each frame copies the wheel colliders' poses to the
 * visible wheels and, while active, drives the wheels. SetActive switches that drive together with
 * the light and the hitch's collision flag.
 */
#include "ui/scene/Trailer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "ui/scene/FlashLight.h"

void Trailer::Start() {
    if (!Wheel_Colliders.empty())
        if (Engine::WheelCollider* first = Wheel_Colliders.front().Get())
            if (Engine::Rigidbody* body = first->AttachedRigidbody()) body->SetCenterOfMass(centerOfMass);
    rigid = GetComponent<Engine::Rigidbody>();
    if (Engine::Rigidbody* body = rigid.Get()) body->SetInterpolation(Engine::RigidbodyInterpolation::Interpolate);
}

void Trailer::Update() {
    // Colliders and meshes pair by index; extras in the longer list are ignored.
    const std::size_t count = std::min(Wheel_Colliders.size(), Wheel_Transforms.size());
    for (std::size_t i = 0; i < count; ++i) {
        Engine::WheelCollider* wheel = Wheel_Colliders[i].Get();
        Engine::Transform* mesh = Wheel_Transforms[i].Get();
        if (!wheel || !mesh) continue;
        Engine::Vector3 position;
        Engine::Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        mesh->SetPositionAndRotation(position, rotation);
    }
    if (!isActive) return;
    // Wheels off the ground get zero torque, so they are not driven while in the air.
    for (const auto& ref : Wheel_Colliders)
        if (Engine::WheelCollider* wheel = ref.Get()) wheel->SetMotorTorque(wheel->IsGrounded() ? kDriveTorque : 0.0f);
}

void Trailer::SetActive(bool state) {
    isActive = state;
    // The light and hitch are optional and looked up on this same object.
    if (FlashLight* light = GetComponent<FlashLight>()) light->isActive = state;
    if (TrailerHitch* hitch = GetComponent<TrailerHitch>()) hitch->enableCollision = state;
}
