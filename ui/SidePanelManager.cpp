/*
 * Keeps one global pointer to the enabled panel stack, which callers fetch through Instance() and
 * must test for null.
 */
#include "ui/SidePanelManager.h"

namespace {
SidePanelManager* gInstance = nullptr; // not owned; set while the stack is enabled
}

SidePanelManager::~SidePanelManager() {
    if (gInstance == this) gInstance = nullptr;
}

SidePanelManager* SidePanelManager::Instance() { return gInstance; }

void SidePanelManager::OnEnable() { gInstance = this; }

void SidePanelManager::Start() { OpenHomeImmediately(); }

void SidePanelManager::OnDisable() {
    // If another stack was enabled in the meantime, the pointer is already its own and stays.
    if (gInstance == this) gInstance = nullptr;
}
