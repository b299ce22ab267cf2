/*
 * Keeps the controller created last as the shared instance and switches the overlay's scene object
 * on or off. Starting hides the overlay; when no overlay exists, a switch does nothing.
 */
#include "ui/MainWindowController.h"

#include "ui/MainSettingSystem.h"

namespace {
MainWindowController* gInstance = nullptr; // not owned
}

MainWindowController::~MainWindowController() {
    // A newer controller may have taken the pointer over, so it is cleared only by the one it
    // still points to.
    if (gInstance == this) gInstance = nullptr;
}

MainWindowController* MainWindowController::Instance() { return gInstance; }

void MainWindowController::ChangeWindows(bool flag) {
    if (MainSettingSystem* overlay = MainSettingSystem::Instance()) overlay->GetSceneObject().SetActive(!flag);
}

void MainWindowController::OnCreate() { gInstance = this; }

void MainWindowController::Start() { ChangeWindows(true); }

void MainWindowController::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}
