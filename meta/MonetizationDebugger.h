#pragma once
// A developer overlay: whether the facade and its two services are ready, and a button that starts
// their initialization again.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Button;
class SceneObject;
class Text;
} // namespace Engine
class MonetizationSystem;

class MonetizationDebugger : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> _debugPanel;
    Engine::Ref<Engine::Text> _statusText;
    Engine::Ref<Engine::Button> _reinitializeButton;
    Engine::Ref<Engine::Button> _testPurchaseButton;
    MonetizationSystem* _monetizationSystem = nullptr; // not owned

    void Start() override;
    void OnDestroy() override;
    void Update() override { UpdateStatusText(); }
    void UpdateStatusText();
    void OnReinitializeClicked() { Reinitialize().Forget(); }
    void OnTestPurchaseClicked();
    void ToggleDebugPanel();
    void LogStatus();

private:
    Engine::Task<void> Reinitialize();
    Engine::ListenerId reinitialize_ = 0, testPurchase_ = 0;
};
