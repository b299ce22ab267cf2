/*
 * Each late update turns the held look inputs into one heading offset for the orbit component.
 * References set in the scene are kept; empty ones are filled at creation and start.
 */
#include "race/windows/CameraLookInput.h"

#include "engine/core/SceneObject.h"
#include "engine/render/VirtualCamera.h"
#include "race/scene/InputManager.h"
#include "race/windows/OrbitalFollow.h"

void CameraLookInput::OnCreate() {
    if (virtualCamera.Get() == nullptr) virtualCamera = GetComponent<Engine::VirtualCamera>();
    if (orbitalTransposer.Get() == nullptr) orbitalTransposer = GetComponent<OrbitalFollow>();
}

void CameraLookInput::Start() {
    if (inputManager == nullptr) inputManager = InputManager::instance();
}

void CameraLookInput::LateUpdate() {
    Engine::VirtualCamera* camera = virtualCamera.Get();
    OrbitalFollow* orbit = orbitalTransposer.Get();
    // A camera that follows nothing is skipped, leaving the last bias in place.
    if (inputManager == nullptr || camera == nullptr || camera->Follow() == nullptr || orbit == nullptr) return;
    float heading = 0.0f;
    // Applied in this order, so looking back wins over right, and right over left.
    if (inputManager->GetAxis(0, InputAction::LookLeft) > 0.5f) heading = -horizontalLookAngle;
    if (inputManager->GetAxis(0, InputAction::LookRight) > 0.5f) heading = horizontalLookAngle;
    if (inputManager->GetAxis(0, InputAction::LookBack) > 0.5f) heading = backLookAngle;
    // Written even when nothing is held, so releasing the inputs brings the heading back to 0.
    orbit->headingBias = heading;
}
