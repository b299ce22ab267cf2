/*
 * Points the object's forward axis away from the eye, along the line from camera to object, once
 * other updates have moved both.
 */
#include "race/hud/BillboardObject.h"

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"

void BillboardObject::LateUpdate() {
    Engine::Camera* cam = Engine::Camera::Main();
    if (!cam) return;
    const Engine::Transform& eye = cam->GetTransform();
    const Engine::Vector3 position = GetTransform().Position();
    if (eye.InverseTransformPoint(position).z < 0.0f) return;
    const Engine::Vector3 direction = position - eye.Position();
    // An object exactly at the eye gives no direction to look along.
    if (direction.SqrMagnitude() == 0.0f) return;
    GetTransform().SetRotation(Engine::Quaternion::LookRotation(direction));
}
