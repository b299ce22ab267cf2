/*
 * Registers the garage scene's window stack as the one global instance and adds the logo,
 * transition and camera to the shared stack's moves. OnCreate must run before Instance() returns
 * anything.
 */
#include "ui/WindowsManager.h"

#include "engine/io/Preferences.h"

namespace {
WindowsManager* gInstance = nullptr; // not owned; the garage scene's stack
constexpr float kHomeCameraDirection = 286.0f;
constexpr float kHomeCameraElevation = 0.0f;
} // namespace

WindowsManager::~WindowsManager() {
    // Clears the pointer only if it is still this object, so a stack registered later is kept.
    if (gInstance == this) gInstance = nullptr;
}

WindowsManager* WindowsManager::Instance() { return gInstance; }

void WindowsManager::OnCreate() { gInstance = this; }

void WindowsManager::Start() {
    OpenHomeImmediately();
    SetLogoActive(true);
}

// Cleared with the garage scene, so no caller reaches a stack that is gone.
void WindowsManager::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void WindowsManager::BackWindow() {
    // Checked here as well as in BackCore, so that without a previous window the transition, logo
    // and camera stay untouched.
    if (PreviousWindow() == nullptr) return;
    if (Engine::SceneObject* transition = _backTransition.Get()) transition->SetActive(true);
    BackCore();
    SetLogoActive(true);
    if (_cameraRotation) _cameraRotation(kHomeCameraDirection, kHomeCameraElevation);
}

void WindowsManager::OnResetButtonClick() { Engine::Preferences::DeleteAll(); }

void WindowsManager::SetLogoActive(bool active) {
    if (Engine::SceneObject* logo = _logo.Get()) logo->SetActive(active);
}
