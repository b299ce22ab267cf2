#pragma once
// An on/off switch, optionally one of a ToggleGroup where at most one is on.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickListener {
public:
    bool IsOn() const { return isOn_; }
    // Changes the state and tells the listeners (only when it changed). Turning on a member of a
    // group turns the others off; turning off the last one on is refused when the group does not
    // allow all off.
    void SetIsOn(bool value);
    // The same change without telling this toggle's listeners (the group's others still switch off).
    void SetIsOnWithoutNotify(bool value);
    UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

    ToggleGroup* Group() const { return group_.Get(); }
    // Leaves the old group and joins `group` (null: none). A toggle that is on and joins a group that
    // already has one on is switched off.
    void SetGroup(ToggleGroup* group);

    // A press as the player makes it: flips the state when interactable and active. True when it did.
    bool Press();
    void OnPointerClick(PointerEvent& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);

    Ref<ToggleGroup> group_;
    UiEvent<bool> onValueChanged_;
    bool isOn_ = true;
};

} // namespace Engine
