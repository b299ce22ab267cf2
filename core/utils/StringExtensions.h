#pragma once
// Text helpers. Texts are UTF-8; "character" means a Unicode code point. A text that may be null
// is passed as std::optional<std::string_view> (std::nullopt for null).
#include <optional>
#include <string>
#include <string_view>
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

    // Composite formatting: "{0}", "{1,5}", "{0,-5}"; "{{" and "}}" are literal braces. A format
    // item with a bad index or shape is a FormatException.
    template <class... Args>
    static std::string AsFormat(std::string_view format, const Args&... parameters) {
        const std::vector<std::string> texts{DefaultText(parameters)...};
        return FormatTexts(format, texts);
    }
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
