#pragma once
// A developer panel of on/off buttons that shows and hides parts of the scene (garage, car,
// interface, post-processing, everything), for checking the frame rate with parts switched off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Scripts::GameCore::FPS {

class TestPanelController : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _garageOn, _garageOff, _carOn, _carOff, _canvasOn, _canvasOff, _postProcessOn,
        _postProcessOff, _allElementsOn, _allElementsOff;
    Engine::Ref<Engine::SceneObject> _garage, _car, _canvas, _postProcess, _all;

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding bindings_[10];
};

} // namespace Scripts::GameCore::FPS
