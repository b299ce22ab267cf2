/*
 * Keeps the pointer behind Instance(): OnCreate sets it, and teardown clears it only if it still
 * names this object, so a newer overlay stays registered.
 */
#include "ui/MainSettingSystem.h"

namespace {
MainSettingSystem* gInstance = nullptr; // not owned; the overlay lives for the run
}

MainSettingSystem::~MainSettingSystem() {
    if (gInstance == this) gInstance = nullptr;
}

MainSettingSystem* MainSettingSystem::Instance() { return gInstance; }

void MainSettingSystem::OnCreate() {
    gInstance = this;
    GetSceneObject().SetActive(false);
}

void MainSettingSystem::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}
