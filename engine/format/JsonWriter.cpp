/*
 * Turns a JSON tree into text in Json.NET's style and parses such text back. Write creates one
 * output string and a Writer that walks the tree: Value picks the form by type, while Array and
 * Object call it again for their children one level deeper, appending as they go. The templates
 * let the sorted and the insertion-ordered JSON types share this code. Floating-point numbers and
 * dates are formatted with the invariant culture, so the current culture does not change the
 * output.
 */
#include "engine/format/JsonWriter.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/DateTime.h"
#include "engine/format/DateTimeFormat.h"
#include "engine/format/NumberFormat.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <type_traits>

namespace Engine {

namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    static const char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (size_t i = 0; i < text.size(); ++i) {
        // Made unsigned because plain char may be signed, and UTF-8 bytes from 0x80 up would then
        // pass the `c < 0x20` test.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (c < 0x20) {
            out += "\\u00";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x85) {
            // U+0085 is the two bytes C2 85 in UTF-8, so the second one is skipped.
            out += "\\u0085";
            ++i;
        } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
            // U+2028 and U+2029 are E2 80 A8 and E2 80 A9. The length test keeps a text cut off
            // after E2 from being read past its end.
            out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    out.push_back('"');
}

template <typename Json>
bool IsDefault(const Json& v) {
    switch (v.type()) {
    case nlohmann::json::value_t::null: return true;
    case nlohmann::json::value_t::boolean: return !v.template get<bool>();
    case nlohmann::json::value_t::number_integer: return v.template get<int64_t>() == 0;
    case nlohmann::json::value_t::number_unsigned: return v.template get<uint64_t>() == 0;
    // Negative zero compares equal to 0.0 and so counts as default; NaN does not.
    case nlohmann::json::value_t::number_float: return v.template get<double>() == 0.0;
    default: return false;
    }
}

// Holds references only, so the settings and the output string must outlive it; Write uses it
// within a single statement.
template <typename Json>
class Writer {
public:
    Writer(const JsonWriterSettings& settings, std::string& out) : settings_(settings), out_(out) {}

    void Value(const Json& v, int depth) {
        using T = nlohmann::json::value_t;
        switch (v.type()) {
        case T::null:
        case T::discarded: out_ += "null"; return;
        case T::boolean: out_ += v.template get<bool>() ? "true" : "false"; return;
        case T::number_integer: out_ += std::to_string(v.template get<int64_t>()); return;
        case T::number_unsigned: out_ += std::to_string(v.template get<uint64_t>()); return;
        case T::number_float: out_ += JsonWriter::FormatDouble(v.template get<double>()); return;
        case T::string: AppendQuoted(out_, v.template get_ref<const std::string&>()); return;
        case T::binary: Binary(v, depth); return;
        case T::array: Array(v, depth); return;
        case T::object: Object(v, depth); return;
        }
    }

private:
    void NewLine(int depth) {
        if (!settings_.Indented) return;
        out_.push_back('\n');
        // The max keeps a negative IndentSize from turning into a huge size_t. Depth 2 with
        // IndentSize 2 gives four spaces.
        out_.append(static_cast<size_t>(depth) * static_cast<size_t>(std::max(0, settings_.IndentSize)), ' ');
    }

    // The converter's claim comes before both settings. A null member is also dropped when only
    // DefaultValues is Ignore, since IsDefault counts null. Array items are not filtered, so their
    // positions hold.
    bool Skip(const Json& member, bool converted) const {
        if (converted) return false;
        if (settings_.NullValues == NullValueHandling::Ignore && member.is_null()) return true;
        return settings_.DefaultValues == DefaultValueHandling::Ignore && IsDefault(member);
    }

    bool Converted(const Json& object) const {
        if (!settings_.WrittenByConverter) return false;
        if constexpr (std::is_same_v<Json, nlohmann::ordered_json>) {
            return settings_.WrittenByConverter(object);
        } else {
            // The callback takes ordered_json, so the object is copied with everything below it;
            // for nested objects this happens again at each level.
            return settings_.WrittenByConverter(nlohmann::ordered_json(object));
        }
    }

    void Array(const Json& v, int depth) {
        out_.push_back('[');
        bool first = true;
        for (const auto& item : v) {
            if (!first) out_.push_back(',');
            first = false;
            NewLine(depth + 1);
            Value(item, depth + 1);
        }
        // An empty array gets no line break and stays "[]".
        if (!first) NewLine(depth);
        out_.push_back(']');
    }

    void Object(const Json& v, int depth) {
        out_.push_back('{');
        bool first = true;
        // Asked once per object, before the loop, because the answer holds for all its members.
        const bool converted = Converted(v);
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (Skip(it.value(), converted)) continue;
            // Depends on what was written rather than on the iterator: with nulls ignored,
            // {"a":null,"b":1} becomes {"b":1} with no stray comma, and an object with every
            // member skipped becomes {}.
            if (!first) out_.push_back(',');
            first = false;
            NewLine(depth + 1);
            AppendQuoted(out_, it.key());
            out_ += settings_.Indented ? ": " : ":";
            Value(it.value(), depth + 1);
        }
        if (!first) NewLine(depth);
        out_.push_back('}');
    }

    // Byte arrays are written as an array of numbers; the game keeps none in JSON, but a
    // document that holds one must still come out as valid JSON.
    void Binary(const Json& v, int depth) {
        Json array = Json::array();
        for (auto b : v.get_binary()) array.push_back(static_cast<int>(b));
        Array(array, depth);
    }

    const JsonWriterSettings& settings_;
    std::string& out_;
};

template <typename Json>
bool Parse(std::string_view text, Json& result, std::string* error) {
    try {
        // The arguments mean no callback, exceptions on, comments ignored. The assignment happens
        // only after a successful parse, so a failure leaves `result` as it was.
        result = Json::parse(text.begin(), text.end(), nullptr, true, true);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        if (error) *error = "JSON parse error at byte " + std::to_string(e.byte) + ": " + e.what();
    } catch (const std::exception& e) {
        if (error) *error = std::string("JSON parse error: ") + e.what();
    }
    return false;
}

} // namespace

std::string JsonWriter::Write(const nlohmann::ordered_json& value, const JsonWriterSettings& settings) {
    std::string out;
    Writer<nlohmann::ordered_json>(settings, out).Value(value, 0);
    return out;
}

std::string JsonWriter::Write(const nlohmann::json& value, const JsonWriterSettings& settings) {
    std::string out;
    Writer<nlohmann::json>(settings, out).Value(value, 0);
    return out;
}

// Goes through the float's shortest text: 0.1f becomes "0.1" and then the double 0.1, where a
// plain cast would give 0.10000000149011612.
double JsonWriter::Single(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double result = 0;
    std::from_chars(buffer, end, result);
    return result;
}

std::string JsonWriter::FormatDouble(double value) {
    if (std::isnan(value)) return "\"NaN\"";
    if (std::isinf(value)) return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    std::string text = NumberFormat::RoundTrip(value);
    // Whole numbers get a decimal point, so 100 becomes "100.0"; "1E+20" already shows that it is
    // floating point and is left alone.
    if (text.find_first_of(".E") == std::string::npos) text += ".0";
    return text;
}

std::string JsonWriter::Quote(std::string_view text) {
    std::string out;
    AppendQuoted(out, text);
    return out;
}

bool JsonWriter::TryParse(std::string_view text, nlohmann::ordered_json& result, std::string* error) {
    return Parse(text, result, error);
}

bool JsonWriter::TryParse(std::string_view text, nlohmann::json& result, std::string* error) {
    return Parse(text, result, error);
}

std::string JsonWriter::IsoDateTime(const DateTime& value) {
    // The punctuation is quoted so that it is taken as literal text. The F digits drop trailing
    // zeros, up to seven places.
    return DateTimeFormat::Format(value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK", CultureInfo::Invariant());
}

bool JsonWriter::TryReadIsoDateTime(std::string_view text, DateTime& result) {
    // The strict round-trip form is tried first; the general parser runs only when that fails.
    return DateTimeFormat::TryParseRoundTrip(text, result) ||
           DateTimeFormat::TryParse(text, CultureInfo::Invariant(), result);
}

} // namespace Engine
