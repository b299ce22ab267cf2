#pragma once
// Short type names for log lines, in the platform's spelling for the basic types ("Int32",
// "Single", "String") and the unqualified class name for everything else.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {
struct Color;
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
} // namespace Engine

namespace HelvarExtensions {

// The demangled name without namespaces ("Engine::Transform" -> "Transform").
std::string ShortTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (std::is_same_v<U, bool>) return "Boolean";
    else if constexpr (std::is_same_v<U, std::int32_t>) return "Int32";
    else if constexpr (std::is_same_v<U, std::int64_t> || std::is_same_v<U, long long>) return "Int64";
    else if constexpr (std::is_same_v<U, std::uint32_t>) return "UInt32";
    else if constexpr (std::is_same_v<U, float>) return "Single";
    else if constexpr (std::is_same_v<U, double>) return "Double";
    else if constexpr (std::is_same_v<U, char>) return "Char";
    else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view> ||
                       std::is_same_v<U, const char*> || std::is_same_v<U, char*>)
        return "String";
    else if constexpr (std::is_pointer_v<U>) return TypeName<std::remove_pointer_t<U>>();
    else if constexpr (requires { typename U::value_type; U{}.has_value(); }) return TypeName<typename U::value_type>();
    else if constexpr (requires { typename U::value_type; typename U::allocator_type; } &&
                       !std::is_same_v<U, std::string>)
        return TypeName<typename U::value_type>() + "[]";
    else return ShortTypeName(typeid(U));
}

} // namespace HelvarExtensions
