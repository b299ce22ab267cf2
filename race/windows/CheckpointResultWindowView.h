#pragma once
// A placeholder page of the race window stack; it shows nothing of its own.
#include "ui/BaseWindowView.h"

class CheckpointResultWindowView : public BaseWindowView {
public:
    CheckpointResultWindowView() = default;
    CheckpointResultWindowView(const CheckpointResultWindowView&) = default;

    void OnEnable() override {}
    void OnDisable() override {}
};
