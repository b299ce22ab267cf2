#pragma once
// One-call JSON conversion with the game's fixed settings: colours and vectors by their channels
// (see JsonMathConverters.h), the save records as the backend copy writes them (SaveRecordsJson). Values are converted through nlohmann's to_json/from_json, whose
// values cannot refer back to themselves, so there are no reference loops to skip.
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/utils/JsonMathConverters.h"

namespace HelvarExtensions {

class JsonExtensions {
public:
    // Two-space indentation when pretty, else compact.
    template <class T>
    static std::string ToJson(const T& target, bool prettyPrint = false) {
        // Declaration order where the type can give it; plain (sorted) objects otherwise.
        if constexpr (std::is_constructible_v<nlohmann::ordered_json, const T&>) {
            return nlohmann::ordered_json(target).dump(prettyPrint ? 2 : -1);
        } else {
            return nlohmann::json(target).dump(prettyPrint ? 2 : -1);
        }
    }
    // "name : \n" then the indented JSON.
    template <class T>
    static std::string ToPrettyJson(const T& target, std::string_view name = {}) {
        return std::string(name) + " : \n" + ToJson(target, true);
    }
    // Malformed text is nlohmann's parse_error; a shape that does not fit T its type_error (the
    // save records read leniently instead: what does not fit keeps its default, with a warning).
    template <class T>
    static T FromJson(std::string_view json) {
        // Document order where the type reads it (the save records, whose maps keep their order).
        if constexpr (requires(const nlohmann::ordered_json& j) { j.template get<T>(); }) {
            return nlohmann::ordered_json::parse(json).get<T>();
        } else {
            return nlohmann::json::parse(json).get<T>();
        }
    }
};

} // namespace HelvarExtensions
