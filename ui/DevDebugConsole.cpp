/*
 * Keeps one console as the shared instance and registers it as the current IDevDebugConsole.
 */
#include "ui/DevDebugConsole.h"

#include "engine/core/SceneObject.h"

namespace {
DevDebugConsole* instance = nullptr;
}

// Copying does not register the copy; only OnCreate can do that.
DevDebugConsole::DevDebugConsole(const DevDebugConsole& other)
    : Engine::Component(other), IDevDebugConsole(other), _debugTool(other._debugTool) {}

DevDebugConsole::~DevDebugConsole() { Release(); }

DevDebugConsole* DevDebugConsole::Instance() { return instance; }

void DevDebugConsole::OnCreate() {
    if (!instance) {
        instance = this;
        IDevDebugConsole::SetCurrent(this);
    }
    HideTool();
}

void DevDebugConsole::OnDestroy() { Release(); }

void DevDebugConsole::Release() {
    // Both OnDestroy and the destructor come here, so a second call, or one from a console that is
    // not the instance, must change nothing.
    if (instance != this) return;
    instance = nullptr;
    // Another console set as current in the meantime stays in place.
    if (IDevDebugConsole::Current() == this) IDevDebugConsole::SetCurrent(nullptr);
}

void DevDebugConsole::ShowTool() {
    if (auto* tool = _debugTool.Get()) tool->SetActive(true);
}

void DevDebugConsole::HideTool() {
    if (auto* tool = _debugTool.Get()) tool->SetActive(false);
}
