#pragma once
// Methods callable by name: messages sent to an object, timeline signals and method lists set up in
// content all name a method. Each component type publishes its methods here under their exact names,
// with the kinds of their argument and result.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class AudioClip;
class Component;

// In the order of MethodValue's alternatives.
enum class MethodKind { Void, Bool, Int, Float, String, Object, Sound };

// What a message may carry; an Object argument is a short-lived view, not kept by the registry.
struct MethodValue {
    std::variant<std::monostate, bool, int, float, std::string, Object*, const AudioClip*> value;

    MethodValue() = default;
    MethodValue(bool b) : value(b) {}
    MethodValue(int i) : value(i) {}
    MethodValue(float f) : value(f) {}
    MethodValue(double d) : value(static_cast<float>(d)) {}
    MethodValue(std::string s) : value(std::move(s)) {}
    MethodValue(std::string_view s) : value(std::string(s)) {}
    MethodValue(const char* s) : value(std::string(s ? s : "")) {}
    MethodValue(Object* obj) : value(obj) {}
    MethodValue(const AudioClip* clip) : value(clip) {}

    MethodKind Kind() const { return static_cast<MethodKind>(value.index()); }
    bool IsVoid() const { return value.index() == 0; }
    bool AsBool() const { return std::holds_alternative<bool>(value) && std::get<bool>(value); }
    int AsInt() const;
    float AsFloat() const;
    std::string AsString() const;
    Object* AsObject() const { return std::holds_alternative<Object*>(value) ? std::get<Object*>(value) : nullptr; }
    const AudioClip* AsSound() const {
        return std::holds_alternative<const AudioClip*>(value) ? std::get<const AudioClip*>(value) : nullptr;
    }
};

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

enum class InvokeStatus {
    Invoked,
    NotFound,      // the component's type publishes no method of that name
    WrongArgument, // the argument's kind does not fit the method
};

struct MethodInfo {
    std::string name;
    MethodKind argument = MethodKind::Void;
    MethodKind result = MethodKind::Void;
    std::type_index owner = std::type_index(typeid(void));
    bool (*matches)(const Component&) = nullptr;
    // The argument has been checked against `argument` (or the method takes none).
    std::function<MethodValue(Component&, const MethodValue&)> call;
};

class MethodRegistry {
public:
    // Publishes `method` of T under `name`. The argument may be void, bool, int, float (double),
    // a string (by value, const reference or view), an enum (as int), a pointer to an Object type or a
    // sound (const AudioClip*).
    template <typename T, typename R, typename... A>
    static void Register(std::string name, R (T::*method)(A...)) {
        Add(Make<T, R, A...>(std::move(name), [method](T& t, auto&&... a) { return (t.*method)(a...); }));
    }
    template <typename T, typename R, typename... A>
    static void Register(std::string name, R (T::*method)(A...) const) {
        Add(Make<T, R, A...>(std::move(name), [method](T& t, auto&&... a) { return (t.*method)(a...); }));
    }

    // The method `name` of the component's type, the most derived registration first; null when none.
    static const MethodInfo* Find(const Component& component, std::string_view name);
    static std::vector<const MethodInfo*> MethodsOf(const Component& component);
    // Calls the method; a wrong argument is logged as an error. A method without parameters accepts
    // (and ignores) any argument; an int is accepted where a float is expected.
    static InvokeStatus Invoke(Component& component, std::string_view name, const MethodValue& argument = {},
                               MethodValue* result = nullptr);
    static bool Accepts(MethodKind parameter, const MethodValue& argument);

private:
    template <typename V>
    using Bare = std::remove_cv_t<std::remove_reference_t<V>>;

    template <typename V>
    static constexpr MethodKind KindOf() {
        using B = Bare<V>;
        if constexpr (std::is_void_v<B>) return MethodKind::Void;
        else if constexpr (std::is_same_v<B, bool>) return MethodKind::Bool;
        else if constexpr (std::is_floating_point_v<B>) return MethodKind::Float;
        else if constexpr (std::is_integral_v<B> || std::is_enum_v<B>) return MethodKind::Int;
        else if constexpr (std::is_same_v<B, std::string> || std::is_same_v<B, std::string_view>)
            return MethodKind::String;
        else if constexpr (std::is_same_v<B, const AudioClip*> || std::is_same_v<B, AudioClip*>)
            return MethodKind::Sound;
        else if constexpr (std::is_pointer_v<B> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<B>>>)
            return MethodKind::Object;
        else {
            static_assert(sizeof(B) == 0, "MethodRegistry: unsupported argument or result type");
            return MethodKind::Void;
        }
    }

    template <typename V>
    static Bare<V> Convert(const MethodValue& v) {
        using B = Bare<V>;
        if constexpr (std::is_same_v<B, bool>) return v.AsBool();
        else if constexpr (std::is_floating_point_v<B>) return static_cast<B>(v.AsFloat());
        else if constexpr (std::is_integral_v<B> || std::is_enum_v<B>) return static_cast<B>(v.AsInt());
        else if constexpr (std::is_same_v<B, std::string>) return v.AsString();
        else if constexpr (std::is_same_v<B, std::string_view>) return std::get<std::string>(v.value);
        else if constexpr (std::is_same_v<B, const AudioClip*>) return v.AsSound();
        else if constexpr (std::is_same_v<B, AudioClip*>) return const_cast<AudioClip*>(v.AsSound());
        else return dynamic_cast<B>(v.AsObject());
    }

    template <typename R>
    static MethodValue Wrap(R&& r) {
        using B = Bare<R>;
        if constexpr (std::is_enum_v<B>) return MethodValue(static_cast<int>(r));
        else if constexpr (std::is_integral_v<B> && !std::is_same_v<B, bool>) return MethodValue(static_cast<int>(r));
        else if constexpr (std::is_same_v<B, const AudioClip*> || std::is_same_v<B, AudioClip*>)
            return MethodValue(static_cast<const AudioClip*>(r));
        else if constexpr (std::is_pointer_v<B>) return MethodValue(static_cast<Object*>(const_cast<std::remove_cv_t<std::remove_pointer_t<B>>*>(r)));
        else return MethodValue(std::forward<R>(r));
    }

    template <typename T, typename R, typename... A, typename F>
    static MethodInfo Make(std::string name, F invoke) {
        static_assert(sizeof...(A) <= 1, "MethodRegistry: methods take at most one argument");
        MethodInfo info;
        info.name = std::move(name);
        info.owner = std::type_index(typeid(T));
        info.result = KindOf<R>();
        info.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (sizeof...(A) == 1) info.argument = KindOf<A...>();
        info.call = [invoke](Component& c, const MethodValue& arg) -> MethodValue {
            T& target = dynamic_cast<T&>(c);
            if constexpr (sizeof...(A) == 0) {
                (void)arg;
                if constexpr (std::is_void_v<R>) { invoke(target); return {}; }
                else return Wrap(invoke(target));
            } else {
                if constexpr (std::is_void_v<R>) { invoke(target, Convert<A...>(arg)); return {}; }
                else return Wrap(invoke(target, Convert<A...>(arg)));
            }
        };
        return info;
    }

    static void Add(MethodInfo info);
};

} // namespace Engine
