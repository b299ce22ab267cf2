#include "ui/SettingManager.h"

namespace {
SettingManager* gInstance = nullptr; // not owned; set while the stack is enabled
}

SettingManager::~SettingManager() {
    if (gInstance == this) gInstance = nullptr;
}

SettingManager* SettingManager::Instance() { return gInstance; }

// Each time the settings window shows, it starts again on its first page.
void SettingManager::OnEnable() {
    CloseAlLWindows();
    OpenHomeImmediately();
    gInstance = this;
}

void SettingManager::Start() { OpenHomeImmediately(); }

void SettingManager::OnDisable() {
    if (gInstance == this) gInstance = nullptr;
}
