#pragma once
// An optional value that can be mapped, defaulted and branched on in a chain.
//
// A Maybe is empty when it holds no value or when the value it holds is null (a null pointer, an
// empty std::optional or function). Unlike a plain "value is null" test, a type without a null
// (int, a vector, std::string) is empty only when nothing was stored, so None() never reports a
// value.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/log/Exceptions.h"

namespace Functors {

namespace Detail {
template <class T>
struct IsStdOptional : std::false_type {};
template <class T>
struct IsStdOptional<std::optional<T>> : std::true_type {};

template <class T>
bool IsNull(const T& value) {
    if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T> || std::is_null_pointer_v<T>) {
        return value == nullptr;
    } else if constexpr (IsStdOptional<T>::value) {
        return !value.has_value();
    } else if constexpr (requires { value == nullptr; }) {
        return value == nullptr; // smart pointers, std::function
    } else {
        return false;
    }
}

template <class T>
std::size_t HashOf(const T& value) {
    if constexpr (requires { std::hash<T>{}(value); }) {
        return std::hash<T>{}(value);
    } else {
        return 1; // unhashable but present: any constant keeps equal values equal
    }
}
} // namespace Detail

template <class T>
class Maybe final {
public:
    // The shared empty instance of this T.
    static const Maybe& None() {
        static const Maybe none;
        return none;
    }

    // A null value is an argument error, never a silent none.
    static Maybe Some(T value) { return Maybe(std::move(value)); }

    bool IsSome() const { return value_.has_value(); }
    bool IsNone() const { return !IsSome(); }
    // The held value, or T's default when empty.
    const T& Value() const {
        static const T empty{};
        return value_ ? *value_ : empty;
    }

    template <class F>
    auto Select(F&& selector) const -> Maybe<std::decay_t<std::invoke_result_t<F&, const T&>>> {
        using Result = std::decay_t<std::invoke_result_t<F&, const T&>>;
        if (Detail::IsNull(selector)) throw Engine::ArgumentNullException("selector");
        if (IsNone()) return Maybe<Result>();
        return Maybe<Result>::Some(std::invoke(selector, *value_));
    }

    // The value when some, else the fallback. A null fallback is refused even when some, so the
    // one-argument-less form is refused for nullable types.
    T Return(T fallbackValue = T{}) const {
        if (Detail::IsNull(fallbackValue)) throw Engine::ArgumentNullException("fallbackValue");
        return value_ ? *value_ : std::move(fallbackValue);
    }

    const Maybe& IfSome(const std::function<void(const T&)>& select) const {
        if (!select) throw Engine::ArgumentNullException("select");
        if (value_) select(*value_);
        return *this;
    }

    const Maybe& IfNone(const std::function<void()>& select) const {
        if (!select) throw Engine::ArgumentNullException("select");
        if (!value_) select();
        return *this;
    }

    const Maybe& Resolve(const std::function<void(const T&)>& select, const std::function<void()>& none) const {
        if (!select) throw Engine::ArgumentNullException("select");
        if (!none) throw Engine::ArgumentNullException("none");
        if (value_) {
            select(*value_);
        } else {
            none();
        }
        return *this;
    }

    // Two empty instances are equal; otherwise the values decide.
    bool Equals(const Maybe& other) const {
        if (IsNone() || other.IsNone()) return IsNone() == other.IsNone();
        if constexpr (requires(const T& a) { a == a; }) {
            return *value_ == *other.value_;
        } else {
            return false;
        }
    }
    // Anything that is not a Maybe of the same T is unequal (a Maybe<U> or the bare value alike).
    template <class U>
    bool Equals(const U&) const {
        return false;
    }
    std::size_t GetHashCode() const { return value_ ? Detail::HashOf(*value_) : 0u; }

private:
    Maybe() = default;
    template <class>
    friend class Maybe;

    explicit Maybe(T value) {
        if (Detail::IsNull(value)) throw Engine::ArgumentNullException("value");
        value_.emplace(std::move(value));
    }

    std::optional<T> value_;
};

template <class T>
bool operator==(const Maybe<T>& a, const Maybe<T>& b) {
    return a.Equals(b);
}

// Wraps any value; a null value is an argument error (there is no null-to-none conversion).
template <class T>
Maybe<std::decay_t<T>> ToMaybe(T&& value) {
    return Maybe<std::decay_t<T>>::Some(std::forward<T>(value));
}

} // namespace Functors
