#pragma once
// Switches the in-game log console on for developer accounts (the save's developer flag). The
// first console created is the instance the save code switches; every console starts hidden.
#include "core/IDevDebugConsole.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
}

class DevDebugConsole : public Engine::Component, public IDevDebugConsole {
public:
    DevDebugConsole() = default;
    DevDebugConsole(const DevDebugConsole& other);
    ~DevDebugConsole() override;

    // The live first console, or null.
    static DevDebugConsole* Instance();

    // --- set on the template: the console object ---
    Engine::Ref<Engine::SceneObject> _debugTool;

    void ShowTool() override;
    void HideTool() override;

    void OnCreate() override;
    void OnDestroy() override;

private:
    void Release();
};
