#pragma once
// The "default text" of a value as log lines and composite formatting show it: texts as they are,
// booleans as "True"/"False", numbers in shortest round-trip form, math types and engine objects
// through their own ToString, null pointers as "null".
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/utils/TypeName.h"

namespace Engine {
class Object;
}

namespace HelvarExtensions {

// "name (TypeName)", as engine objects describe themselves.
std::string EngineObjectText(const Engine::Object& object);

template <class T>
std::string DefaultText(const T& value) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<U, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<U>) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    } else if constexpr (std::is_enum_v<U>) {
        return DefaultText(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_convertible_v<const U&, std::string_view> && !std::is_pointer_v<U>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        return value != nullptr ? std::string(value) : std::string("null");
    } else if constexpr (std::is_pointer_v<U>) {
        if (value == nullptr) return "null";
        return DefaultText(*value);
    } else if constexpr (requires { value.has_value(); *value; }) {
        return value.has_value() ? DefaultText(*value) : std::string("null");
    } else if constexpr (std::is_base_of_v<Engine::Object, U>) {
        return EngineObjectText(value);
    } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
        return value.ToString();
    } else {
        return TypeName<U>();
    }
}

} // namespace HelvarExtensions
