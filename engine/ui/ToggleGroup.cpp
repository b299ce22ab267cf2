/*
 * Keeps the members as handles in joining order and switches the others off when one goes on.
 * Queries filter out dead, inactive and disabled members, while NotifyToggleOn reaches disabled
 * ones still in the list.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace Engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->IsActiveAndEnabled()) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles())
        if (t->IsOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto active = ActiveToggles();
    return active.empty() ? nullptr : active.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff_;
    // Toggle::Set refuses to turn off the last toggle unless this flag is on, so it is raised for
    // the loop and then put back.
    allowSwitchOff_ = true;
    for (Toggle* t : Toggles()) t->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Iterates over a copy, since listeners may register or unregister toggles.
    for (const auto& r : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* t = r.Get();
        if (!t || t == &toggle || !t->IsOn()) continue;
        // Writes the state directly, past the refusal in Toggle::Set, and before the listeners can
        // read it.
        t->isOn_ = false;
        if (sendCallback) t->onValueChanged_.Invoke(false);
    }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& r : toggles_)
        if (r.Get() == &toggle) return;
    toggles_.push_back(Ref<Toggle>(&toggle));
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    // Dead handles are dropped along the way.
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& r) { return !r || r.Get() == &toggle; }),
                   toggles_.end());
}

} // namespace Engine
