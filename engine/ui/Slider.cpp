/*
 * Funnels every change of value, bound or rounding mode through Set, which clamps, compares and
 * then notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Math.h"

namespace Engine {

float Slider::Clamp(float value) const {
    if (value != value) value = minValue_; // NaN: a slider always holds a number
    // The bounds may be reversed: a minimum of 10 and a maximum of 0 still clamp to 0..10.
    float v = Math::Clamp(value, std::fmin(minValue_, maxValue_), std::fmax(minValue_, maxValue_));
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    const float v = Clamp(value);
    if (v == value_) return;
    value_ = v;
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetMinValue(float value) {
    minValue_ = value;
    // With a range of 0..1 and a value of 0.5, a new minimum of 0.7 moves the value to 0.7.
    Set(value_, true);
}

void Slider::SetMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
}

float Slider::NormalizedValue() const {
    if (Math::Approximately(minValue_, maxValue_)) return 0.0f;
    return Math::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float value) {
    // On 10..20, 0.25 gives 12.5, or 13 with whole numbers.
    SetValue(Math::Lerp(minValue_, maxValue_, value));
}

} // namespace Engine
