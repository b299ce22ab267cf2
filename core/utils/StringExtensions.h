#pragma once
// Text helpers. Texts are UTF-8; "character" means a Unicode code point. A text that may be null
// is passed as std::optional<std::string_view> (std::nullopt for null).
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/utils/DefaultText.h"

namespace HelvarExtensions {

enum class StringComparison {
    CurrentCulture,
    CurrentCultureIgnoreCase,
    InvariantCulture,
    InvariantCultureIgnoreCase,
    Ordinal,
    OrdinalIgnoreCase,
};

class StringExtensions {
public:
    using NullableText = std::optional<std::string_view>;

    // snake_case_name -> snakeCaseName; a trailing underscore stays.
    static std::string ToTitleCase(std::string_view input);
    // An empty `toCheck` is always found. Culture comparisons compare code points (with simple case
    // folding for the IgnoreCase kinds).
    static bool Contains(std::string_view source, std::string_view toCheck, StringComparison comparisonType);
    // helloWorldABC -> Hello World ABC
    static std::string SplitPascalCase(std::string_view input);
    static bool IsNullOrWhitespace(NullableText value);
    static bool IsNullOrEmpty(NullableText str) { return !str.has_value() || str->empty(); }

    // One argument of a composite format: its default text, and for a number the value itself so
    // that a format part ("{0:0.00}", "{0:N0}") can be applied to it.
    struct FormatParameter {
        using Number = std::variant<std::monostate, int, unsigned, long long, unsigned long long, float, double>;
        std::string text;
        Number number;

        template <class T>
        static FormatParameter From(const T& value) {
            using U = std::remove_cv_t<T>;
            FormatParameter p{DefaultText(value), {}};
            if constexpr (std::is_same_v<U, bool> || std::is_same_v<U, char> || !std::is_arithmetic_v<U>) {
            } else if constexpr (std::is_floating_point_v<U>) {
                if constexpr (sizeof(U) == sizeof(float)) p.number = static_cast<float>(value);
                else p.number = static_cast<double>(value);
            } else if constexpr (std::is_signed_v<U>) {
                if constexpr (sizeof(U) <= sizeof(int)) p.number = static_cast<int>(value);
                else p.number = static_cast<long long>(value);
            } else {
                if constexpr (sizeof(U) <= sizeof(unsigned)) p.number = static_cast<unsigned>(value);
                else p.number = static_cast<unsigned long long>(value);
            }
            return p;
        }
    };

    // Composite formatting: "{0}", "{1,5}", "{0,-5}", "{0:0.00}", "{1,8:N0}"; "{{" and "}}" are
    // literal braces. Numbers take the format part under the invariant culture; other values ignore
    // it and show their default text. A format item with a bad index or shape, or a bad number
    // format, is a FormatException.
    template <class... Args>
    static std::string AsFormat(std::string_view format, const Args&... parameters) {
        const std::vector<FormatParameter> values{FormatParameter::From(parameters)...};
        return FormatValues(format, values);
    }
    static std::string FormatValues(std::string_view format, const std::vector<FormatParameter>& parameters);
    // Texts only: a format part is ignored.
    static std::string FormatTexts(std::string_view format, const std::vector<std::string>& parameters);

    static bool IsUpper(char32_t c);
    static bool IsLower(char32_t c);
    // On a text of exactly one character; empty gives false; two or more is an
    // InvalidOperationException.
    static bool IsUpper(std::string_view text);
    static bool IsLower(std::string_view text);

    // Null stays null; one character (or none) is upper-cased whole; otherwise the first character.
    static std::optional<std::string> ToCapitalize(NullableText str);

    // ECMAScript regular expressions.
    static std::string ReplaceByRegex(const std::string& str, const std::string& pattern, const std::string& replacement);
    // The first match, or the empty text.
    static std::string Regex(const std::string& str, const std::string& pattern);

    // Simple one-to-one case mappings (Latin, Latin-1, Greek, Cyrillic); other characters unchanged.
    static char32_t ToUpper(char32_t c);
    static char32_t ToLower(char32_t c);
};

} // namespace HelvarExtensions
