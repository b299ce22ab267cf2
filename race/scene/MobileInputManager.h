#pragma once
// The touch source of the race input service: each action maps to the touch control of the active
// layout that serves it. The table exists once the controls manager has applied a layout.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/scene/IInputManager.h"

class MobileTouchAxis;

class MobileInputManager : public Engine::Component, public ITouchInputManager {
public:
    MobileInputManager() = default;
    MobileInputManager(const MobileInputManager&) = default;

    int _maxNumberOfPlayers = 1;
    // None until the first UpdateActions.
    std::optional<std::vector<std::map<InputAction, Engine::Ref<MobileTouchAxis>>>> _actions;

    // Rebuilds the table from the active controls below the scene's controls manager.
    void UpdateActions();

    bool isEnabled() const override { return IsActiveAndEnabled(); }
    void setIsEnabled(bool enabled) override { SetEnabled(enabled); }
    // The layouts are shown by the controls manager, not through the service.
    bool showTouchControls() const override { return false; }
    void setShowTouchControls(bool) override {}
    bool GetButton(int playerId, InputAction action) override;
    bool GetButtonDown(int playerId, InputAction action) override;
    bool GetButtonUp(int playerId, InputAction action) override;
    float GetAxis(int playerId, InputAction action) override;

private:
    MobileTouchAxis* Find(int playerId, InputAction action) const;
};
