#pragma once
// The nitro button of the race screen with its gauge. A press raises NitroStarted with the gauge's
// fill at that moment.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Button;
class Image;
} // namespace Engine

class NitroItem : public Engine::Component {
public:
    NitroItem() = default;
    NitroItem(const NitroItem&) = default;

    Engine::Ref<Engine::Image> _fillImage;
    Engine::ObjectRef _glowNitroEffect; // not used by code
    Engine::Ref<Engine::Button> _button;
    Engine::UiEvent<float> NitroStarted;

    void ChangeFill(float value);
    void EnableNitro();
    void DisableNitro();
    bool CanPress() const;
    // What a press of the button does.
    void OnButtonPressed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::ListenerId listener_ = 0;
};
