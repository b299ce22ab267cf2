#pragma once
// The simple values that travel through the multiplayer service: remote-call arguments,
// instantiation data and room or player properties. Kept to what the wire format of a realtime
// service carries, so nothing the game sends depends on an in-process pointer.
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Platform {

// std::monostate is "null": as a property value it removes the property.
using NetValue = std::variant<std::monostate, bool, int, float, std::string, std::vector<int>, Engine::Vector2,
                              Engine::Vector3, Engine::Quaternion>;

using NetArgs = std::vector<NetValue>;
// Ordered by key so every client iterates properties alike.
using NetProperties = std::map<std::string, NetValue>;

bool IsNull(const NetValue& value);
// Short readable form for logs: "null", "true", "12", "1.5", the text itself, "[1,2]", "(1, 2, 3)".
std::string ToString(const NetValue& value);

// The value when it holds a T, otherwise `fallback`.
template <typename T>
T ValueOr(const NetValue& value, T fallback) {
    if (const T* v = std::get_if<T>(&value)) return *v;
    return fallback;
}

// The property when present and of type T, otherwise `fallback`.
template <typename T>
T PropertyOr(const NetProperties& properties, const std::string& key, T fallback) {
    auto it = properties.find(key);
    if (it == properties.end()) return fallback;
    return ValueOr<T>(it->second, std::move(fallback));
}

// Applies a change set: null values remove their key, others replace it.
void MergeProperties(NetProperties& target, const NetProperties& changes);

} // namespace Platform
