#pragma once
#include <cstdint>

// One button of an option row.
class ISelectableButton {
public:
    virtual ~ISelectableButton() = default;
    virtual void SetState(bool active) = 0;
    virtual std::int32_t GetValue() const = 0;
};
