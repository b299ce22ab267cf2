#pragma once
// Base of the race input service. The first concrete manager created becomes `instance` and, by
// default, lives across scene loads; readers take the instance once when they start.
#include "engine/core/Component.h"
#include "race/scene/IInputManager.h"

class InputManager : public Engine::Component, public IInputManager {
public:
    InputManager() = default;
    InputManager(const InputManager&) = default;
    ~InputManager() override;

    // The global service; null when none exists. Does not own: the manager belongs to its object and
    // clears this when it is destroyed.
    static IInputManager* instance();
    // Disables the previous service (when it still exists) and makes `manager` the global one.
    static void SetInstance(InputManager* manager);

    bool _dontDestroyOnLoad = true;

    ITouchInputManager* touchInputManager() const override { return _touchInputManager; }
    virtual void setTouchInputManager(ITouchInputManager* touch) { _touchInputManager = touch; }
    // A touch source exists and is switched on.
    virtual bool useTouchInput() const;
    bool isEnabled() const override;
    void setIsEnabled(bool enabled) override;

protected:
    void OnCreate() override;

    // Touch source on the same object (a component of it, so it lives as long as this one).
    ITouchInputManager* _touchInputManager = nullptr;

private:
    static InputManager* current_;
};
