#pragma once
// Small scene components of the input layer: the mouse cursor switch, the one place that reaches
// the UI event system and its navigation axes, and a demonstration of player one's left slot.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class EventSystem;
class NavigationAxes;
} // namespace Engine

namespace Arcade {

class MouseManager : public Engine::Component {
public:
    static Engine::Ref<MouseManager> instance;
    void OnCreate() override;
    void CusrorVisibility(bool state);
};

class KQ_EventSystem : public Engine::Component {
public:
    static Engine::Ref<KQ_EventSystem> instance;
    Engine::Ref<Engine::EventSystem> eventSystem;
    Engine::Ref<Engine::NavigationAxes> standaloneInputModule;
    void OnCreate() override;
};

class InputExample : public Engine::Component {
public:
    void Start() override;
    void OnDestroy() override;

private:
    int tokens_[4] = {};
};

} // namespace Arcade
