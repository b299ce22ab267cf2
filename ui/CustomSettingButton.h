#pragma once
// One button of an option row: its click asks the row to choose it; the chosen and not-chosen
// images show its state.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ISelectableButton.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine
class SelectableGroup;

class CustomSettingButton : public Engine::Component, public ISelectableButton {
public:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _onStateImage;  // optional
    Engine::Ref<Engine::Image> _offStateImage; // optional
    Engine::Ref<Engine::Text> _text;
    std::int32_t _value = 0;
    Engine::Ref<SelectableGroup> _selectableGroup;

    void Init(SelectableGroup* group);
    void OnButtonClick();
    void SetState(bool isActive) override;
    // Locked: the label fades to 0.2 opacity and the button takes no clicks.
    void DisableState(bool isBlock);
    std::int32_t GetValue() const override { return _value; }

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding click_;
};
