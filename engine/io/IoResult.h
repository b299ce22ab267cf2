#pragma once
// What a file operation hands back instead of throwing: game code checks it, logs the message
// and carries on with a safe value.
#include <optional>
#include <string>
#include <utility>

namespace Engine {

// Success, or the reason it failed (the path and the system's error text).
struct IoStatus {
    bool Ok = true;
    std::string Error;

    static IoStatus Success() { return {}; }
    static IoStatus Failure(std::string error) { return {false, std::move(error)}; }
    explicit operator bool() const { return Ok; }
};

// A value read from storage, or the reason there is none.
template <class T>
struct IoResult {
    std::optional<T> Value;
    std::string Error;

    static IoResult Success(T value) { return {std::move(value), {}}; }
    static IoResult Failure(std::string error) { return {std::nullopt, std::move(error)}; }
    bool Ok() const { return Value.has_value(); }
    explicit operator bool() const { return Value.has_value(); }
    const T& operator*() const& { return *Value; }
    T& operator*() & { return *Value; }
    const T* operator->() const { return &*Value; }
    T* operator->() { return &*Value; }
    T ValueOr(T fallback) const& { return Value ? *Value : std::move(fallback); }
};

} // namespace Engine
