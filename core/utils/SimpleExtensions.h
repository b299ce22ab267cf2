/*
 * Stateless arithmetic shorthands over the standard maths functions and the engine's own. Only the
 * two lerps build on another helper here, Clamp01, which is what keeps them between their end
 * values.
 */
#pragma once
// Number helpers called as extensions; the same rounding (half to even) as the engine.
#include <cmath>
#include <iterator>

#include "engine/math/Math.h"

namespace HelvarExtensions {

class SimpleExtensions {
public:
    // Both ends belong to the range, so InRange(5, 1, 5) is true; with min above max nothing is in
    // range.
    static bool InRange(float value, float min, float max) { return min <= value && value <= max; }
    static bool InRange(int value, int min, int max) { return min <= value && value <= max; }
    // The count comes from walking the whole sequence.
    template <class Range>
    static bool InRangeIndex(const Range& sequence, int index) {
        // The signed count matters for an empty sequence: count - 1 is then -1, so not even index
        // 0 passes.
        int count = 0;
        for (auto it = std::begin(sequence); it != std::end(sequence); ++it) ++count;
        return 0 <= index && index <= count - 1;
    }

    static float ToRad(float value) { return value * 0.017453292f; }
    static float ToDeg(float value) { return value * 57.29578f; }
    static float Sqr(float value) { return value * value; }
    static float Sqrt(float value) { return std::sqrt(value); }
    static float Abs(float value) { return std::fabs(value); }
    static int Abs(int value) { return value < 0 ? -value : value; }
    static int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
    static float Round(float value) { return Engine::Math::Round(value); }
    static int RoundToInt(float value) { return Engine::Math::RoundToInt(value); }
    // Zero counts as positive, so the result is 1 or -1 and never 0.
    static int Sign(float value) { return value >= 0.0f ? 1 : -1; }
    static int Sign(int value) { return value >= 0 ? 1 : -1; }
    static float Pow(float value, float power) { return std::pow(value, power); }
    static bool Approximately(float value, float other) { return Engine::Math::Approximately(value, other); }
    // NaN fails both comparisons and comes back as NaN.
    static float Clamp01(float value) { return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }
    static float Clamp(float value, float min, float max) {
        if (value < min) return min;
        if (value > max) return max;
        return value;
    }
    static int Clamp(int value, int min, int max) {
        if (value < min) return min;
        if (value < max) return value;
        return max;
    }
    static float Min(float value, float other) { return value < other ? value : other; }
    static float LerpTo(float fromValue, float to, float time) { return fromValue + (to - fromValue) * Clamp01(time); }
    // Here the time comes first, where LerpTo starts with the from value: LerpAsTime(0.25, 10, 20)
    // is 12.5, and a time of 2 stops at 20.
    static float LerpAsTime(float timeValue, float from, float to) { return from + (to - from) * Clamp01(timeValue); }
};

} // namespace HelvarExtensions
