/*
 * Keeps one target pose and speed, which Start, ApplyTemplate and ResetTransform replace and
 * Update approaches a step each frame. Start records the object's local pose as the default, so it
 * has to run before ResetTransform can lead back there.
 */
#include "garage/cameras/GarageCameraManager.h"

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/core/Time.h"
#include "garage/cameras/CameraRotationTemplate.h"

namespace {
Engine::Ref<GarageCameraManager> g_instance; // a handle, so a manager gone with its scene reads null
}

// Clears the stored handle only if it is this manager's, so destroying a second manager leaves the
// first one in place.
GarageCameraManager::~GarageCameraManager() {
    if (g_instance.Get() == this) g_instance = nullptr;
}

GarageCameraManager* GarageCameraManager::instance() {
    if (GarageCameraManager* stored = g_instance.Get()) return stored;
    if (Engine::World* world = Engine::World::Current()) {
        if (auto* found = world->FindInScene<GarageCameraManager>(true)) g_instance = found;
    }
    return g_instance.Get();
}

void GarageCameraManager::OnCreate() {
    if (g_instance.Get() == nullptr) g_instance = this;
}

void GarageCameraManager::OnDestroy() {
    if (g_instance.Get() == this) g_instance = nullptr;
}

void GarageCameraManager::Start() {
    defaultPosition = GetTransform().LocalPosition();
    defaultRotation = GetTransform().LocalRotation();
    m_currentTemplate = nullptr;
    targetPosition = defaultPosition;
    targetRotation = defaultRotation;
    targetSpeed = defaultSpeed;
}

void GarageCameraManager::Update() {
    // The step is a share of what remains, so the motion slows near the target: speed 5 and a 0.02
    // s frame give 0.1, a tenth of the way. The clamp stops a long frame from overshooting.
    const float t = Engine::Time::deltaTime() * targetSpeed;
    Engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(Engine::Vector3::Lerp(transform.LocalPosition(), targetPosition, Engine::Math::Clamp01(t)));
    transform.SetLocalRotation(Engine::Quaternion::Lerp(transform.LocalRotation(), targetRotation, Engine::Math::Clamp01(t)));
}

void GarageCameraManager::ApplyTemplate(const CameraRotationTemplate& cameraTemplate) {
    targetPosition = cameraTemplate.position();
    targetRotation = cameraTemplate.rotation();
    targetSpeed = cameraTemplate.speed();
    // Kept for CurrentTemplate() alone: pose and speed are copied above, so later edits to the
    // template have no effect until it is applied again.
    m_currentTemplate = const_cast<CameraRotationTemplate*>(&cameraTemplate);
}

void GarageCameraManager::ResetTransform() {
    m_currentTemplate = nullptr;
    targetPosition = defaultPosition;
    targetRotation = defaultRotation;
    targetSpeed = defaultSpeed;
}
