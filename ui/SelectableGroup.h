#pragma once
// A row of option buttons of which exactly one is chosen: choosing a button raises OnValueChanged
// with the button's own value (not its position); marking a button by position raises nothing.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/ISelectableGroup.h"

class CustomSettingButton;

class SelectableGroup : public Engine::Component, public ISelectableGroup {
public:
    std::vector<Engine::Ref<CustomSettingButton>> _customSettingButtons; // set in the scene
    Engine::Ref<CustomSettingButton> _currentButton;
    Engine::UiEvent<std::int32_t> OnValueChanged;

    // Makes this the row of every button in the list.
    void OnCreate() override;

    // Nothing for the button already chosen (or none).
    void Select(CustomSettingButton* button) override;
    // Marks the button at list position `index` as chosen without raising OnValueChanged; an index
    // outside the list changes nothing.
    void ActiveCurrentButton(int index);
    // Locks (true) or unlocks (false) every button.
    void CanEditButtons(bool flag);
    // 0 when none is chosen.
    int GetCurrentIndex() const;
    std::int32_t GetCurrentValue() const;
};
