#pragma once
// The race input service as its readers see it: per player, per action, held / pressed this frame /
// released this frame, or an axis value.
#include "race/scene/InputAction.h"

class ITouchInputManager {
public:
    virtual ~ITouchInputManager() = default;
    virtual bool isEnabled() const = 0;
    virtual void setIsEnabled(bool enabled) = 0;
    virtual bool showTouchControls() const = 0;
    virtual void setShowTouchControls(bool show) = 0;
    virtual bool GetButton(int playerId, InputAction action) = 0;
    virtual bool GetButtonDown(int playerId, InputAction action) = 0;
    virtual bool GetButtonUp(int playerId, InputAction action) = 0;
    virtual float GetAxis(int playerId, InputAction action) = 0;
};

class IInputManager {
public:
    virtual ~IInputManager() = default;
    virtual bool isEnabled() const = 0;
    virtual void setIsEnabled(bool enabled) = 0;
    virtual bool GetButton(int playerId, InputAction action) = 0;
    virtual bool GetButtonDown(int playerId, InputAction action) = 0;
    virtual bool GetButtonUp(int playerId, InputAction action) = 0;
    virtual float GetAxis(int playerId, InputAction action) = 0;
    // The touch source merged into the answers; null when there is none.
    virtual ITouchInputManager* touchInputManager() const = 0;
};
