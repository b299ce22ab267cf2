#pragma once
// A value between a minimum and a maximum, optionally whole numbers only.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Slider : public Selectable {
public:
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    // Changing a bound moves the value into the new range, telling the listeners when it moved.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool value);

    float Value() const { return value_; }
    // Clamped into the range (rounded with whole numbers); the listeners run only when it changed.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0..1 along the range; 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);

    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);

    UiEvent<float> onValueChanged_;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
};

} // namespace Engine
