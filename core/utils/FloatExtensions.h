#pragma once
// Range and order tests on floats with explicit bound handling.
namespace HelvarExtensions {

class FloatExtensions {
public:
    static bool InRange(float value, float min, float max, bool includeBounds = true) {
        return includeBounds ? (min <= value && value <= max) : (min < value && value < max);
    }
    static bool Less(float value, float other, bool include = true) {
        return value < other || (include && value == other);
    }
    static bool More(float value, float other, bool include = true) {
        return value > other || (include && value == other);
    }
};

} // namespace HelvarExtensions
