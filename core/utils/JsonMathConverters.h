/*
 * Lets nlohmann's conversions handle the engine's colour and vector types through adl_serializer,
 * so those types need no JSON code themselves. BasicJson is a template parameter so that json and
 * ordered_json, both used by JsonExtensions, share one implementation.
 */
#pragma once
// How colours and vectors look in JSON: objects of their named channels ({"r":..,"g":..,"b":..,"a":..},
// {"x":..,"y":..}, {"x":..,"y":..,"z":..}). Missing channels read as 0 (alpha as 1).
#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace nlohmann {

template <>
struct adl_serializer<Engine::Color> {
    // ordered_json keeps r, g, b, a; plain json sorts the keys to a, b, g, r.
    template <class BasicJson>
    static void to_json(BasicJson& j, const Engine::Color& c) { j = BasicJson{{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }
    template <class BasicJson>
    static void from_json(const BasicJson& j, Engine::Color& c) {
        // {"r":1} reads as (1, 0, 0, 1). Only an absent key takes the default: a null or text
        // channel throws type_error, as does a j that is not an object.
        c = {j.value("r", 0.0f), j.value("g", 0.0f), j.value("b", 0.0f), j.value("a", 1.0f)};
    }
};

template <>
struct adl_serializer<Engine::Vector2> {
    template <class BasicJson>
    static void to_json(BasicJson& j, const Engine::Vector2& v) { j = BasicJson{{"x", v.x}, {"y", v.y}}; }
    template <class BasicJson>
    static void from_json(const BasicJson& j, Engine::Vector2& v) { v = {j.value("x", 0.0f), j.value("y", 0.0f)}; }
};

template <>
struct adl_serializer<Engine::Vector3> {
    template <class BasicJson>
    static void to_json(BasicJson& j, const Engine::Vector3& v) { j = BasicJson{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
    template <class BasicJson>
    static void from_json(const BasicJson& j, Engine::Vector3& v) {
        v = {j.value("x", 0.0f), j.value("y", 0.0f), j.value("z", 0.0f)};
    }
};

} // namespace nlohmann
