/*
 * Gives every basic value type a class of its own, so that a log line can choose its colouring by
 * type. The log reaches them through IDebugColorDecorator with the value in a std::any; the
 * protected typed DecorateValue overrides supply only the value's text. The classes add no state,
 * so one instance per type serves all lines.
 */
#pragma once
// The decorators of the basic value types, kept together: each is a line or two.
#include <cstdint>
#include <string>

#include "core/utils/DebugColorDecorator.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace HelvarExtensions {

class BoolDebugColorDecorator final : public DebugColorDecorator<bool> {
protected:
    std::string DecorateValue(const bool& value) const override { return ToColorExtensions::ToColor(value); }
};

// Without an override the numbers take the base template's colouring; separate classes still give
// each its own map entry.
class IntDebugColorDecorator final : public DebugColorDecorator<std::int32_t> {};
class FloatDebugColorDecorator final : public DebugColorDecorator<float> {};
class DoubleDebugColorDecorator final : public DebugColorDecorator<double> {};
class LongDebugColorDecorator final : public DebugColorDecorator<std::int64_t> {};

class StringDebugColorDecorator final : public DebugColorDecorator<std::string> {
protected:
    std::string DecorateValue(const std::string& value) const override {
        return ToColorExtensions::ToHexColor(value, "cd9069");
    }
};

// The RGBA text in the colour itself.
class ColorDebugColorDecorator final : public DebugColorDecorator<Engine::Color> {
protected:
    std::string DecorateValue(const Engine::Color& value) const override;
};

class Vector3DebugColorDecorator final : public DebugColorDecorator<Engine::Vector3> {
protected:
    std::string DecorateValue(const Engine::Vector3& value) const override {
        // The vector becomes text first, so its components share one colour.
        return ToColorExtensions::ToHexColor(value.ToString(), "00FF00");
    }
};

class Vector2DebugColorDecorator final : public DebugColorDecorator<Engine::Vector2> {
protected:
    std::string DecorateValue(const Engine::Vector2& value) const override {
        return ToColorExtensions::ToHexColor(value.ToString(), "0000FF");
    }
};

} // namespace HelvarExtensions
