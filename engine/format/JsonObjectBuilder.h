#pragma once
// Builds the JSON object of a record with its members in declaration order, with the value
// conversions the game's serializer applied: floats by their shortest text, enums as integers,
// empty optionals as null, vectors as arrays, and nested records through an ADL-found
// `nlohmann::ordered_json ToJson(const Record&)`.
//
//   nlohmann::ordered_json ToJson(const CarRecord& car) {
//       return Engine::JsonObjectBuilder().Add("Name", car.Name).Add("Speed", car.Speed)
//           .Add("Wheels", car.Wheels).Build();
//   }
//   std::string text = Engine::JsonWriter::Write(ToJson(car));
#include "engine/format/JsonWriter.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

template <typename T>
nlohmann::ordered_json ToJsonValue(const T& value);

namespace JsonDetail {
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
} // namespace JsonDetail

template <typename T>
nlohmann::ordered_json ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
        return value;
    } else if constexpr (std::is_same_v<T, float>) {
        return JsonWriter::Single(value);
    } else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return nullptr;
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (JsonDetail::IsOptional<T>::value) {
        return value ? ToJsonValue(*value) : nlohmann::ordered_json(nullptr);
    } else if constexpr (JsonDetail::IsVector<T>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& item : value) array.push_back(ToJsonValue(item));
        return array;
    } else {
        return ToJson(value); // the record's own mapping, found by argument-dependent lookup
    }
}

class JsonObjectBuilder {
public:
    template <typename T>
    JsonObjectBuilder& Add(std::string_view name, const T& value) {
        object_[std::string(name)] = ToJsonValue(value);
        return *this;
    }
    JsonObjectBuilder& Add(std::string_view name, const char* value) {
        object_[std::string(name)] = value ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
        return *this;
    }

    nlohmann::ordered_json Build() const { return object_; }

private:
    nlohmann::ordered_json object_ = nlohmann::ordered_json::object();
};

} // namespace Engine
