#pragma once
// Writes values, sequences and calls to the debug log as single rich-text lines, and hands the
// input back so a call can sit inside an expression. Engine objects (or pointers to them) are
// attached to their line as context. Main thread only.
#include <any>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/utils/DefaultText.h"
#include "core/utils/HexColors.h"
#include "core/utils/IDebugColorDecorator.h"
#include "core/utils/JsonExtensions.h"
#include "core/utils/ToColorExtensions.h"
#include "core/utils/TypeName.h"

namespace Engine {
class Object;
}

namespace HelvarExtensions {

namespace DebugDetail {
template <class T>
using Plain = std::remove_cv_t<std::remove_reference_t<T>>;

// Sequences are logged element by element; texts are values, not sequences of characters.
template <class T>
concept Sequence = requires(const T& t) {
    std::begin(t);
    std::end(t);
} && !std::is_convertible_v<const T&, std::string_view>;

template <class T>
bool IsNull(const T& value) {
    if constexpr (std::is_pointer_v<T>) return value == nullptr;
    else if constexpr (requires { value.has_value(); }) return !value.has_value();
    else return false;
}

// The engine object a value is or points to, else null.
template <class T>
const Engine::Object* EngineObjectOf(const T& value) {
    if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
        return value;
    } else if constexpr (std::is_base_of_v<Engine::Object, T>) {
        return &value;
    } else {
        return nullptr;
    }
}

std::uint64_t InstanceId(const Engine::Object& object);

// What the platform's hash code stands for: the instance id of engine objects, the value's hash
// otherwise (0 when it has none).
template <class T>
std::string HashCodeText(const T& value) {
    if (const Engine::Object* object = EngineObjectOf(value)) return DefaultText(InstanceId(*object));
    if constexpr (requires { std::hash<T>{}(value); }) {
        return DefaultText(static_cast<std::int32_t>(std::hash<T>{}(value)));
    } else {
        return "0";
    }
}

// The decorator key of T: all text forms share the text decorator.
template <class T>
constexpr bool IsTextType = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                            std::is_same_v<T, const char*> || std::is_same_v<T, char*> ||
                            std::is_same_v<T, std::optional<std::string>>;

template <class T>
std::type_index DecoratorKey() {
    if constexpr (IsTextType<T>) return typeid(std::string);
    else return typeid(T);
}

// The value as the decorator expects it; a null text becomes the empty text (an empty body).
template <class T>
std::any DecoratorArgument(const T& value) {
    if constexpr (IsTextType<T>) {
        if (IsNull(value)) return std::string();
        if constexpr (std::is_same_v<T, std::optional<std::string>>) return *value;
        else return std::string(value);
    } else {
        return value;
    }
}
} // namespace DebugDetail

class DebugExtensions {
public:
    using Name = std::optional<std::string_view>;

    // The decorators by exact type: bool, Int32, Single, Double, Int64, text, Color, Vector3, Vector2.
    static const std::unordered_map<std::type_index, std::unique_ptr<IDebugColorDecorator>>& DebugColorDecorators();

    // "{name} : {value} {instance id}"; built, not written. A null name means T's type name.
    template <class T>
    static std::string LogMessage(const T& value, Name name = std::nullopt) {
        using U = DebugDetail::Plain<T>;
        const std::string shownName = name ? std::string(*name) : TypeName<U>();
        std::string first;
        std::string second;
        const auto& decorators = DebugColorDecorators();
        const auto found = decorators.find(DebugDetail::DecoratorKey<U>());
        if (found != decorators.end()) {
            first = found->second->DecorateName(shownName);
            second = found->second->DecorateValue(DebugDetail::DecoratorArgument<U>(value));
        } else {
            first = shownName;
            second = DebugDetail::IsNull(value) ? ToColorExtensions::ToHexColor("null", "#499cd5") : DefaultText(value);
        }
        std::string third;
        if (const Engine::Object* object = DebugDetail::EngineObjectOf(value)) third = DefaultText(DebugDetail::InstanceId(*object));
        return first + " : " + second + " " + third;
    }

    // One value, with the empty name (not the type name). An lvalue comes back as the same
    // reference; a temporary comes back by value, so keeping the result never dangles.
    template <class T>
        requires(!DebugDetail::Sequence<DebugDetail::Plain<T>>)
    static T Log(T&& value) {
        return Log(std::forward<T>(value), std::string_view{});
    }
    template <class T>
    static T Log(T&& value, std::string_view name) {
        Write(LogMessage(value, name), DebugDetail::EngineObjectOf(value));
        return std::forward<T>(value);
    }
    // A sequence: its count as a bare number, then every element's text on one line joined by "\n".
    template <DebugDetail::Sequence S>
    static auto Log(const S& source) {
        auto items = Materialise(source);
        Write(DefaultText(static_cast<std::int32_t>(items.size())), nullptr);
        std::string line;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) line += "\n";
            line += DefaultText(items[i]);
        }
        Write(line, nullptr);
        return items;
    }

    // "name : \n" and the indented JSON; an empty name means T's type name.
    template <class T>
        requires(!DebugDetail::Sequence<DebugDetail::Plain<T>>)
    static T LogAsJson(T&& value, std::string_view name = {}) {
        const std::string shownName = name.empty() ? TypeName<T>() : std::string(name);
        Write(JsonExtensions::ToPrettyJson(value, shownName), DebugDetail::EngineObjectOf(value));
        return std::forward<T>(value);
    }
    template <DebugDetail::Sequence S>
    static auto LogAsJson(const S& source, Name name = std::nullopt) {
        auto items = Materialise(source);
        Write(DefaultText(static_cast<std::int32_t>(items.size())), nullptr);
        using E = typename decltype(items)::value_type;
        const std::string shownName = name ? std::string(*name) : TypeName<E>();
        Write(JsonExtensions::ToPrettyJson(items, shownName), nullptr);
        return items;
    }

    // A header with the name and the count, then one line per element named "[i]".
    template <DebugDetail::Sequence S>
    static auto LogEvery(const S& source, Name name = std::nullopt) {
        auto items = Materialise(source);
        using E = typename decltype(items)::value_type;
        const std::string shownName =
            name ? std::string(*name) : ToColorExtensions::ToHexColor(TypeName<E>() + "[]", HexColors::SandyBrown);
        const std::string count =
            ToColorExtensions::ToHexColor(DefaultText(static_cast<std::int32_t>(items.size())), HexColors::LightSkyBlue);
        Write(ToColorExtensions::ToHexColor(shownName, "cd9069") + " " + LogMessage(count, "Count"), nullptr);
        for (std::size_t i = 0; i < items.size(); ++i) Log(items[i], "[" + DefaultText(static_cast<std::int32_t>(i)) + "]");
        return items;
    }
    // A missing sequence writes "name : Null" and gives nothing back.
    template <DebugDetail::Sequence S>
    static auto LogEvery(const S* source, Name name = std::nullopt)
        -> std::optional<std::vector<std::decay_t<decltype(*std::begin(*source))>>> {
        if (source == nullptr) {
            Write(std::string(name.value_or(std::string_view{})) + " : Null", nullptr);
            return std::nullopt;
        }
        return LogEvery(*source, name);
    }

    // "Type.method(hash)"
    template <class T>
    static T LogMethod(T&& instance, std::string_view methodName) {
        using U = DebugDetail::Plain<T>;
        Write(ToColorExtensions::ToHexColor(TypeName<U>(), HexColors::Shamrock) + "." +
                  ToColorExtensions::ToHexColor(methodName, HexColors::SandyBrown) + "(" +
                  DebugDetail::HashCodeText(static_cast<const U&>(instance)) + ")",
              DebugDetail::EngineObjectOf(static_cast<const U&>(instance)));
        return std::forward<T>(instance);
    }
    // "Type(hash)"
    template <class T>
    static void LogConstructor(const T& instance) {
        Write(ToColorExtensions::ToHexColor(TypeName<T>(), HexColors::Shamrock) + "(" +
                  DebugDetail::HashCodeText(instance) + ")",
              DebugDetail::EngineObjectOf(instance));
    }

private:
    static void Write(const std::string& line, const Engine::Object* context);

    template <class S>
    static auto Materialise(const S& source) {
        using E = std::decay_t<decltype(*std::begin(source))>;
        return std::vector<E>(std::begin(source), std::end(source));
    }
};

} // namespace HelvarExtensions
