/*
 * Publishes the enabled stack as the shared instance; Start closes the windows before opening the
 * home one.
 */
#include "ui/GameWindowsManager.h"

namespace {
GameWindowsManager* gInstance = nullptr; // not owned; the race scene's stack while enabled
}

GameWindowsManager::~GameWindowsManager() {
    if (gInstance == this) gInstance = nullptr;
}

GameWindowsManager* GameWindowsManager::Instance() { return gInstance; }

void GameWindowsManager::OnEnable() { gInstance = this; }

void GameWindowsManager::Start() {
    CloseAlLWindows();
    OpenHomeImmediately();
}

void GameWindowsManager::OnDisable() {
    // If another stack was enabled later it has taken the slot, and must not be cleared by this
    // one.
    if (gInstance == this) gInstance = nullptr;
}
