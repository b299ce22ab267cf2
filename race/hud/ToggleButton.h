#pragma once
// A button that shows and hides one object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ListenerBinding.h"

class ToggleButton : public Engine::Component {
public:
    ToggleButton() = default;
    ToggleButton(const ToggleButton&) = default;

    Engine::Ref<Engine::SceneObject> target;

    void Toggle();

protected:
    void Start() override;

private:
    ListenerBinding click_;
};
