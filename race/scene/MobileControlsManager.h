#pragma once
// Shows the touch layout of the chosen steering type (and the gear buttons for a manual gearbox) and
// has the touch source rebuild its action table from it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/scene/InputAction.h"

class MobileInputManager;

class MobileControlsManager : public Engine::Component {
public:
    MobileControlsManager() = default;
    MobileControlsManager(const MobileControlsManager&) = default;

    MobileSteerType steerType = MobileSteerType::Touch;
    Engine::Ref<Engine::SceneObject> touchSteerLayout, tiltSteerLayout, wheelSteerLayout;
    Engine::Ref<Engine::SceneObject> manualTransmissionControls;
    Engine::Ref<MobileInputManager> inputManager;

    void UpdateLayout(MobileSteerType type);
    // The three steering layouts; the gear buttons stay as they are.
    void HideLayouts();

protected:
    void Start() override;
};
