#pragma once
// JSON shape of the maps keyed by car index: an object keyed by the index in decimal text.
//
//   simple map  int -> text              {"3": "#FF0000", "0": "#FFFFFF"}
//   nested map  int -> (part -> text)    {"1": {"Hood": "Gloss"}}
//
// Writing keeps the map's own order. Reading is lenient, for copies written by older versions:
// an array counts as keyed by position, unparsable keys and unexpected values are skipped, and
// any other outer shape (null included) reads as an empty map. Nothing here throws. Pass an
// nlohmann::ordered_json so properties are seen in document order (a repeated key: the last wins).
//
// Map types are the caller's: anything iterable over (key, value) pairs that has Set(k, v),
// insert_or_assign(k, v) or operator[]. Texts are std::string or std::optional<std::string>
// (nullopt is JSON null). The inner key of the nested map is an enum named through the two
// functions the caller passes (name of a member; member from a name or a number).
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace Utils::Converter {

class IntKeyDictionaryConverter {
public:
    template <class Map>
    static nlohmann::ordered_json WriteSimpleDictionary(const Map& map) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [key, text] : map) out[std::to_string(key)] = TextToJson(text);
        return out;
    }

    // nameOf(E) -> std::string
    template <class Map, class NameOf>
    static nlohmann::ordered_json WriteNestedDictionary(const Map& map, NameOf nameOf) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [key, inner] : map) {
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            if (const auto* entries = InnerOf(inner)) {
                for (const auto& [part, text] : *entries) object[std::string(nameOf(part))] = TextToJson(text);
            }
            out[std::to_string(key)] = std::move(object);
        }
        return out;
    }

    template <class Map, class Json>
    static Map ReadSimpleDictionary(const Json& json) {
        Map result{};
        if (json.is_array()) {
            int index = 0;
            for (const auto& element : json) Put(result, index++, TextFromJson<MappedOf<Map>>(element));
        } else if (json.is_object()) {
            for (auto it = json.begin(); it != json.end(); ++it) {
                if (const auto key = ParseIntKey(it.key())) Put(result, *key, TextFromJson<MappedOf<Map>>(it.value()));
            }
        }
        return result;
    }

    // parse(std::string_view) -> std::optional<E>
    template <class Map, class Json, class Parse>
    static Map ReadNestedDictionary(const Json& json, Parse parse) {
        Map result{};
        auto readInner = [&](int key, const Json& value) {
            using Inner = MappedOf<Map>;
            using InnerMap = typename Unwrap<Inner>::type;
            if (value.is_null()) {
                Put(result, key, Inner(InnerMap{}));
            } else if (value.is_object()) {
                InnerMap inner{};
                for (auto it = value.begin(); it != value.end(); ++it) {
                    if (const auto part = parse(std::string_view(it.key())))
                        Put(inner, *part, TextFromJson<MappedOf<InnerMap>>(it.value()));
                }
                Put(result, key, Inner(std::move(inner)));
            }
            // other kinds: no entry at all
        };
        if (json.is_array()) {
            int index = 0;
            for (const auto& element : json) readInner(index++, element);
        } else if (json.is_object()) {
            for (auto it = json.begin(); it != json.end(); ++it) {
                if (const auto key = ParseIntKey(it.key())) readInner(*key, it.value());
            }
        }
        return result;
    }

    // Decimal digits with an optional sign and surrounding blanks, within 32 bits.
    static std::optional<int> ParseIntKey(std::string_view text) {
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
        while (!text.empty() && blank(text.front())) text.remove_prefix(1);
        while (!text.empty() && blank(text.back())) text.remove_suffix(1);
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
            if (!text.empty() && text.front() == '-') return std::nullopt;
        }
        if (text.empty()) return std::nullopt;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
        return value;
    }

private:
    template <class T>
    struct Unwrap {
        using type = T;
    };
    template <class T>
    struct Unwrap<std::optional<T>> {
        using type = T;
    };

    template <class Map>
    using MappedOf = std::remove_cvref_t<decltype(std::declval<Map&>().begin()->second)>;

    template <class T>
    static nlohmann::ordered_json TextToJson(const T& text) {
        if constexpr (requires { text.has_value(); }) {
            if (!text.has_value()) return nullptr;
            return *text;
        } else {
            return text;
        }
    }

    // A string gives its text, null the empty text, anything else its JSON text.
    template <class Text, class Json>
    static Text TextFromJson(const Json& value) {
        if (value.is_string()) return Text(value.template get<std::string>());
        if (value.is_null()) return Text(std::string());
        return Text(value.dump());
    }

    template <class Inner>
    static const auto* InnerOf(const Inner& inner) {
        if constexpr (requires { inner.has_value(); *inner; }) {
            return inner.has_value() ? &*inner : nullptr; // a missing inner map is written as {}
        } else if constexpr (std::is_pointer_v<Inner>) {
            return inner;
        } else {
            return &inner;
        }
    }

    template <class Map, class K, class V>
    static void Put(Map& map, const K& key, V&& value) {
        if constexpr (requires { map.Set(key, std::forward<V>(value)); }) {
            map.Set(key, std::forward<V>(value));
        } else if constexpr (requires { map.insert_or_assign(key, std::forward<V>(value)); }) {
            map.insert_or_assign(key, std::forward<V>(value));
        } else {
            map[key] = std::forward<V>(value);
        }
    }
};

} // namespace Utils::Converter
