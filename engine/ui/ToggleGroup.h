#pragma once
// Keeps at most one of its toggles on; with allowSwitchOff false, exactly one once any is on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool value) { allowSwitchOff_ = value; }

    // Members that are active and enabled, in the order they joined.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    Toggle* GetFirstActiveToggle() const;
    // Turns every member off (even when switching off is not allowed), telling their listeners
    // when `sendCallback` is set.
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns every member but `toggle` off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

} // namespace Engine
