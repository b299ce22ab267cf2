/*
 * Keeps the choice of a row of buttons in _currentButton, which both ways of choosing share: the
 * old button is switched off before the new one is switched on. Select also passes the value to
 * listeners, while ActiveCurrentButton changes the marking alone.
 */
#include "ui/SelectableGroup.h"

#include "ui/CustomSettingButton.h"

void SelectableGroup::OnCreate() {
    for (const auto& ref : _customSettingButtons)
        if (CustomSettingButton* button = ref.Get()) button->Init(this);
}

void SelectableGroup::Select(CustomSettingButton* button) {
    if (button == nullptr || _currentButton.Get() == button) return;
    if (CustomSettingButton* current = _currentButton.Get()) current->SetState(false);
    _currentButton = button;
    button->SetState(true);
    // Raised last, so a listener that calls GetCurrentValue or GetCurrentIndex already gets the
    // new button.
    OnValueChanged.Invoke(button->GetValue());
}

void SelectableGroup::ActiveCurrentButton(int index) {
    if (index < 0 || index >= static_cast<int>(_customSettingButtons.size())) return;
    CustomSettingButton* button = _customSettingButtons[static_cast<std::size_t>(index)].Get();
    if (button == nullptr) return;
    if (CustomSettingButton* current = _currentButton.Get()) current->SetState(false);
    _currentButton = button;
    button->SetState(true);
}

void SelectableGroup::CanEditButtons(bool flag) {
    for (const auto& ref : _customSettingButtons)
        if (CustomSettingButton* button = ref.Get()) button->DisableState(flag);
}

int SelectableGroup::GetCurrentIndex() const {
    const CustomSettingButton* current = _currentButton.Get();
    if (current == nullptr) return 0;
    for (std::size_t i = 0; i < _customSettingButtons.size(); ++i)
        if (_customSettingButtons[i].Get() == current) return static_cast<int>(i);
    // A chosen button that is missing from the list also gives 0, the same answer as the first
    // position.
    return 0;
}

std::int32_t SelectableGroup::GetCurrentValue() const {
    const CustomSettingButton* current = _currentButton.Get();
    return current ? current->GetValue() : 0;
}
