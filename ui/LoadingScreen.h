#pragma once
// The plain full-screen loading panel that the connectivity check and many online and garage steps
// show while they wait.
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"

class LoadingScreen : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> _loadingPanel;

    void Show() { SetPanel(true); }
    void Hide() { SetPanel(false); }
    bool IsShown() const { return _loadingPanel.Get() != nullptr && _loadingPanel->ActiveSelf(); }

private:
    void SetPanel(bool active) {
        if (Engine::SceneObject* panel = _loadingPanel.Get()) panel->SetActive(active);
    }
};
