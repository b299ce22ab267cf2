#pragma once
// A window of the garage or the overlay. Its own screen fills it in; here it is the class the
// stacks open it by, with enable and disable steps of its own (its buttons are wired there).
#include "ui/BaseWindowView.h"

class SettingWindowView : public BaseWindowView {
public:
    void OnEnable() override {}
    void OnDisable() override {}
};
