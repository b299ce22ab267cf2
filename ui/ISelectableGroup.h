#pragma once
class CustomSettingButton;

// A row of option buttons of which one is chosen.
class ISelectableGroup {
public:
    virtual ~ISelectableGroup() = default;
    virtual void Select(CustomSettingButton* button) = 0;
};
