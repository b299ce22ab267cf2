#pragma once
// Typed base of the log decorators: names in "87d1f5", values by default in "aabe73".
#include "core/utils/DefaultText.h"
#include "core/utils/IDebugColorDecorator.h"
#include "core/utils/ToColorExtensions.h"

namespace HelvarExtensions {

template <class T>
class DebugColorDecorator : public IDebugColorDecorator {
public:
    // The typed overload below is the one subclasses override.
    std::string DecorateValue(const std::any& value) const override { return DecorateValue(std::any_cast<const T&>(value)); }
    std::string DecorateName(std::string_view name) const override { return ToColorExtensions::ToHexColor(name, "87d1f5"); }

protected:
    virtual std::string DecorateValue(const T& value) const {
        return ToColorExtensions::ToHexColor(DefaultText(value), "aabe73");
    }
};

} // namespace HelvarExtensions
