#pragma once
// Colours the name and the value of one log line for one value type.
#include <any>
#include <string>
#include <string_view>

namespace HelvarExtensions {

class IDebugColorDecorator {
public:
    virtual ~IDebugColorDecorator() = default;
    virtual std::string DecorateName(std::string_view name) const = 0;
    // The value must hold the decorator's type (std::bad_any_cast otherwise).
    virtual std::string DecorateValue(const std::any& value) const = 0;
};

} // namespace HelvarExtensions
