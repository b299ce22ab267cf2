#pragma once
// Writes JSON documents byte for byte as the game's C# serializer (Json.NET) wrote them:
// members in insertion order (use nlohmann::ordered_json), two-space indentation, "key": value,
// "\n" line ends, no final line end, empty containers as {} and [], numbers with a decimal point
// ("1.0", "0.1", "1E+20"), NaN and infinities as the strings "NaN", "Infinity", "-Infinity",
// and strings escaped as Json.NET does (UTF-8 kept; control characters, U+0085, U+2028 and
// U+2029 as \uXXXX with lower-case hex).
//
// Single-precision fields: nlohmann keeps every number as a double, so a float must go in as
// JsonWriter::Single(value) (JsonObjectBuilder does it for you); 0.1f then writes as 0.1.
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class DateTime;

enum class NullValueHandling { Include, Ignore };
// Ignore drops members equal to their type's default as far as JSON can tell: null, 0, 0.0 and
// false. Strings (even empty), arrays and objects are always written.
enum class DefaultValueHandling { Include, Ignore };

struct JsonWriterSettings {
    bool Indented = true;
    int IndentSize = 2;
    NullValueHandling NullValues = NullValueHandling::Include;
    DefaultValueHandling DefaultValues = DefaultValueHandling::Include;
    // Objects a converter wrote (a colour's {"r","g","b","a"}) keep every member whatever
    // DefaultValues says: the converter, not the record, decides their shape.
    std::function<bool(const nlohmann::ordered_json& object)> WrittenByConverter;

    static JsonWriterSettings Compact() {
        JsonWriterSettings s;
        s.Indented = false;
        return s;
    }
};

class JsonWriter {
public:
    static std::string Write(const nlohmann::ordered_json& value, const JsonWriterSettings& settings = {});
    static std::string Write(const nlohmann::json& value, const JsonWriterSettings& settings = {});

    // The double that carries a float's shortest text, so it writes as the float would.
    static double Single(float value);
    // A double as Json.NET writes it ("1.0", "0.1", "1E+20", "-0.0"); NaN and infinities quoted.
    static std::string FormatDouble(double value);
    // A string literal with its quotes.
    static std::string Quote(std::string_view text);

    // A date-time as the serializer writes it: ISO 8601 with the fraction's trailing zeros dropped
    // and, for a Local value, the local offset ("2024-03-01T09:30:00.25+05:00"); "Z" for Utc,
    // nothing for Unspecified.
    static std::string IsoDateTime(const DateTime& value);
    // Reads that form (and any round-trip text) back; a text with an offset becomes local time.
    static bool TryReadIsoDateTime(std::string_view text, DateTime& result);

    // Parses JSON text (comments allowed). On failure: false, `error` gets a readable reason
    // with the byte position, nothing is thrown.
    static bool TryParse(std::string_view text, nlohmann::ordered_json& result, std::string* error = nullptr);
    static bool TryParse(std::string_view text, nlohmann::json& result, std::string* error = nullptr);
};

} // namespace Engine
