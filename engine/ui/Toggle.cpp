/*
 * Switches a toggle on or off while keeping its group's rule. Set may refuse a change; otherwise
 * it stores the state, switches the others off, and calls this toggle's own listeners last.
 * Registration in the group follows the enabled state, while the link to the group is kept through
 * disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
        // A toggle enabled while on wins over the others, whereas one joining through SetGroup
        // yields.
        if (isOn_) g->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = group;
    // An inactive toggle only remembers the group; OnEnable registers it later.
    if (!group || !IsActiveAndEnabled()) return;
    group->RegisterToggle(*this);
    if (!isOn_) return;
    for (Toggle* t : group->ActiveToggles())
        if (t != this) { // the group already has its one toggle on
            Set(false, true);
            break;
        }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* g = group_.Get();
    const bool inGroup = g && IsActiveAndEnabled();
    if (inGroup && !value && !g->AllowSwitchOff()) {
        // The last one on stays on.
        bool otherOn = false;
        for (Toggle* t : g->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return;
    }
    isOn_ = value;
    // The others' listeners are told even when this change is silent.
    if (inGroup && value) g->NotifyToggleOn(*this, true);
    if (notify) onValueChanged_.Invoke(isOn_);
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    const bool before = isOn_;
    SetIsOn(!isOn_);
    // Set may have refused, so the state is compared.
    return isOn_ != before;
}

void Toggle::OnPointerClick(PointerEvent& eventData) {
    if (eventData.Button != PointerEvent::InputButton::Left) return;
    Press();
}

} // namespace Engine
