/*
 * Decodes UTF-8 into code points, works on those, and encodes the result back, so that case
 * changes and splits never cut a character in half. Decode and Encode are a pair: a malformed byte
 * becomes a marker in one and the same byte again in the other. The case tests rest on the ToUpper
 * and ToLower mappings, which title-casing, splitting and case-blind search share. Composite
 * formatting has one parser, Compose, and its two callers differ only in how they turn an argument
 * into text. The regex helpers work on the bytes directly.
 */
#include "core/utils/StringExtensions.h"

#include <regex>

#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Exceptions.h"

namespace HelvarExtensions {

namespace {
// Decodes one code point at `i` and advances; a malformed byte is taken as itself so nothing is lost.
char32_t Decode(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]) & 0x3Fu; };
    // The bounds test comes first, so a sequence cut off by the end of the text falls through to
    // the raw-byte case instead of being read past its end.
    auto isCont = [&](std::size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0u) == 0x80u;
    };
    if (b0 < 0x80u) {
        i += 1;
        return b0;
    }
    if ((b0 & 0xE0u) == 0xC0u && isCont(1)) {
        // The bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9.
        const char32_t c = ((b0 & 0x1Fu) << 6) | cont(1);
        i += 2;
        return c;
    }
    if ((b0 & 0xF0u) == 0xE0u && isCont(1) && isCont(2)) {
        const char32_t c = ((b0 & 0x0Fu) << 12) | (cont(1) << 6) | cont(2);
        i += 3;
        return c;
    }
    if ((b0 & 0xF8u) == 0xF0u && isCont(1) && isCont(2) && isCont(3)) {
        const char32_t c = ((b0 & 0x07u) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3);
        i += 4;
        return c;
    }
    i += 1;
    return 0xDC00u | b0; // marker for a raw byte, re-encoded as the byte itself
}

// The marker test must come first: 0xDC80, the marker for a stray byte 0x80, is below 0x10000 and
// would otherwise be written as three bytes.
void Encode(std::string& out, char32_t c) {
    if ((c & 0xFFFFFF00u) == 0xDC00u) {
        out.push_back(static_cast<char>(c & 0xFFu));
    } else if (c < 0x80u) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800u) {
        out.push_back(static_cast<char>(0xC0u | (c >> 6)));
        out.push_back(static_cast<char>(0x80u | (c & 0x3Fu)));
    } else if (c < 0x10000u) {
        out.push_back(static_cast<char>(0xE0u | (c >> 12)));
        out.push_back(static_cast<char>(0x80u | ((c >> 6) & 0x3Fu)));
        out.push_back(static_cast<char>(0x80u | (c & 0x3Fu)));
    } else {
        out.push_back(static_cast<char>(0xF0u | (c >> 18)));
        out.push_back(static_cast<char>(0x80u | ((c >> 12) & 0x3Fu)));
        out.push_back(static_cast<char>(0x80u | ((c >> 6) & 0x3Fu)));
        out.push_back(static_cast<char>(0x80u | (c & 0x3Fu)));
    }
}

std::vector<char32_t> CodePoints(std::string_view s) {
    std::vector<char32_t> result;
    // The byte count is an upper bound, since each code point uses up at least one byte; that same
    // step of at least one ends the loop.
    result.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) result.push_back(Decode(s, i));
    return result;
}

bool IsWhiteSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85u || c == 0xA0u || c == 0x1680u ||
           (c >= 0x2000u && c <= 0x200Au) || c == 0x2028u || c == 0x2029u || c == 0x202Fu || c == 0x205Fu ||
           c == 0x3000u;
}

// Cased characters and the range 0x4E00 to 0x9FFF. Uncased letters of other scripts give false,
// which does not change SplitPascalCase, because ToUpper would leave them as they are.
bool IsLetter(char32_t c) {
    return StringExtensions::IsUpper(c) || StringExtensions::IsLower(c) || (c >= 0x4E00u && c <= 0x9FFFu);
}
} // namespace

char32_t StringExtensions::ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    // 0xF7 is the division sign, which sits among the letters but has no case.
    if ((c >= 0xE0u && c <= 0xFEu && c != 0xF7u)) return c - 32;
    if (c == 0xFFu) return 0x178u;
    if (c >= 0x100u && c <= 0x17Fu && c != 0x130u && c != 0x131u && c != 0x138u && c != 0x149u && c != 0x17Fu) {
        // Latin Extended-A pairs: even upper, odd lower, except the 0x139..0x148 and 0x179..0x17E runs.
        const bool oddLower = !((c >= 0x139u && c <= 0x148u) || (c >= 0x179u && c <= 0x17Eu));
        // 0x101 is odd and becomes 0x100; inside the exception runs the parity flips, so 0x13A
        // becomes 0x139.
        if (oddLower ? (c & 1u) : !(c & 1u)) return c - 1;
        return c;
    }
    if (c >= 0x3B1u && c <= 0x3C9u && c != 0x3C2u) return c - 32;
    // The final sigma shares its capital with the ordinary one; subtracting 32 would give the
    // unassigned 0x3A2. Lower-casing 0x3A3 gives 0x3C3, so a final sigma does not survive a round
    // trip.
    if (c == 0x3C2u) return 0x3A3u;
    if (c >= 0x430u && c <= 0x44Fu) return c - 32;
    // This Cyrillic row lies 80 from its capitals, not 32: 0x451 becomes 0x401.
    if (c >= 0x450u && c <= 0x45Fu) return c - 80;
    return c;
}

char32_t StringExtensions::ToLower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c >= 0xC0u && c <= 0xDEu && c != 0xD7u) return c + 32;
    // Must stay ahead of the block below, where 0x178 counts as an even capital and would become
    // 0x179.
    if (c == 0x178u) return 0xFFu;
    if (c >= 0x100u && c <= 0x17Fu && c != 0x130u && c != 0x131u && c != 0x138u && c != 0x149u && c != 0x17Fu) {
        const bool oddLower = !((c >= 0x139u && c <= 0x148u) || (c >= 0x179u && c <= 0x17Eu));
        if (oddLower ? !(c & 1u) : (c & 1u)) return c + 1;
        return c;
    }
    if (c >= 0x391u && c <= 0x3A9u && c != 0x3A2u) return c + 32;
    if (c >= 0x410u && c <= 0x42Fu) return c + 32;
    if (c >= 0x400u && c <= 0x40Fu) return c + 80;
    return c;
}

// A character is upper case if lower-casing changes it, so digits, signs and uncased scripts are
// neither upper nor lower.
bool StringExtensions::IsUpper(char32_t c) { return ToLower(c) != c; }
// The three listed characters are lower case but have no single capital in ToUpper, so the mapping
// alone would miss them.
bool StringExtensions::IsLower(char32_t c) { return ToUpper(c) != c || c == 0xDFu || c == 0x138u || c == 0x149u; }

std::string StringExtensions::ToTitleCase(std::string_view input) {
    const std::vector<char32_t> chars = CodePoints(input);
    std::string out;
    out.reserve(input.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // The character after an underscore is consumed without being tested as an underscore
        // itself, so "a__b" gives "a_b".
        if (chars[i] == U'_' && i + 1 < chars.size()) {
            ++i;
            Encode(out, IsLower(chars[i]) ? ToUpper(chars[i]) : chars[i]);
        } else {
            Encode(out, chars[i]);
        }
    }
    return out;
}

bool StringExtensions::Contains(std::string_view source, std::string_view toCheck, StringComparison comparisonType) {
    if (toCheck.empty()) return true;
    const bool ignoreCase = comparisonType == StringComparison::OrdinalIgnoreCase ||
                            comparisonType == StringComparison::CurrentCultureIgnoreCase ||
                            comparisonType == StringComparison::InvariantCultureIgnoreCase;
    // Without case folding, equal text means equal bytes, so no decoding is needed.
    if (!ignoreCase) return source.find(toCheck) != std::string_view::npos;
    std::vector<char32_t> haystack = CodePoints(source);
    std::vector<char32_t> needle = CodePoints(toCheck);
    // Both sides are folded to upper case, which also lets the two small sigmas match each other.
    for (char32_t& c : haystack) c = ToUpper(c);
    for (char32_t& c : needle) c = ToUpper(c);
    if (needle.size() > haystack.size()) return false;
    for (std::size_t start = 0; start + needle.size() <= haystack.size(); ++start) {
        bool match = true;
        for (std::size_t k = 0; k < needle.size() && match; ++k) match = haystack[start + k] == needle[k];
        if (match) return true;
    }
    return false;
}

std::string StringExtensions::SplitPascalCase(std::string_view input) {
    if (input.empty()) return std::string(input);
    const std::vector<char32_t> chars = CodePoints(input);
    std::string out;
    out.reserve(input.size() + 8);
    Encode(out, IsLetter(chars[0]) ? ToUpper(chars[0]) : chars[0]);
    for (std::size_t i = 1; i < chars.size(); ++i) {
        // A space goes only where a capital follows a character that is not one, so "parseXMLFile"
        // gives "Parse XMLFile". The test reads the original characters: "aB" gives "A B" although
        // its first letter was written as a capital.
        if (IsUpper(chars[i]) && !IsUpper(chars[i - 1])) out.push_back(' ');
        Encode(out, chars[i]);
    }
    return out;
}

bool StringExtensions::IsNullOrWhitespace(NullableText value) {
    if (!value) return true;
    for (char32_t c : CodePoints(*value))
        if (!IsWhiteSpace(c)) return false;
    // Empty text reaches this point without a single test and counts as white space.
    return true;
}

namespace {
// Walks the composite format; `argument(index, formatPart)` gives an item's text before alignment.
template <class Argument>
std::string Compose(std::string_view format, std::size_t count, const Argument& argument) {
    std::string out;
    out.reserve(format.size() + 16 * count);
    const auto bad = [] { return Engine::FormatException("Input string was not in a correct format."); };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // Outside an item a closing brace is legal only when doubled.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            throw bad();
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // The item ends at the first closing brace, so a format part cannot contain one.
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) throw bad();
        std::string_view item = format.substr(i + 1, close - i - 1);
        // A ',' after the ':' belongs to the format part ("{0:#,0}").
        const std::size_t colon = item.find(':');
        // For "{1,8:N0}" the format part is "N0" and the item shrinks to "1,8", which then splits
        // into index "1" and alignment 8.
        const std::string_view formatPart = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        item = item.substr(0, colon);
        std::string_view indexText = item.substr(0, item.find(','));
        long alignment = 0;
        // Equal sizes mean that no comma was found and the alignment stays 0.
        if (indexText.size() != item.size()) {
            const std::string alignText(item.substr(indexText.size() + 1));
            std::size_t used = 0;
            try {
                alignment = std::stol(alignText, &used);
            } catch (const std::exception&) {
                throw bad();
            }
            // std::stol stops at the first character it cannot use, so the rest is checked here:
            // "{0,5 }" passes and "{0,5x}" throws.
            if (alignText.find_first_not_of(' ', used) != std::string::npos) throw bad();
        }
        while (!indexText.empty() && indexText.back() == ' ') indexText.remove_suffix(1);
        // Spaces after the index were trimmed above, but a leading space or a sign is refused: "{0
        // }" passes, "{ 0}" does not.
        if (indexText.empty() || indexText.find_first_not_of("0123456789") != std::string_view::npos) throw bad();
        std::size_t index = 0;
        for (char d : indexText) index = index * 10 + static_cast<std::size_t>(d - '0');
        if (index >= count) {
            throw Engine::FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");
        }
        const std::string text = argument(index, formatPart);
        const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        // The alignment is a minimum width and never cuts: "42" gets three spaces in front for 5,
        // three behind for -5, and none for 1.
        const std::size_t pad = width > text.size() ? width - text.size() : 0;
        if (alignment > 0) out.append(pad, ' ');
        out += text;
        if (alignment < 0) out.append(pad, ' ');
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    return out;
}
} // namespace

std::string StringExtensions::FormatTexts(std::string_view format, const std::vector<std::string>& parameters) {
    // Compose has already checked the index against the count, so the lookup stays in range.
    return Compose(format, parameters.size(),
                   [&](std::size_t index, std::string_view) -> std::string { return parameters[index]; });
}

std::string StringExtensions::FormatValues(std::string_view format, const std::vector<FormatParameter>& parameters) {
    return Compose(format, parameters.size(), [&](std::size_t index, std::string_view formatPart) -> std::string {
        const FormatParameter& p = parameters[index];
        // Without a format part a number keeps its default (shortest round-trip) text.
        if (formatPart.empty() || std::holds_alternative<std::monostate>(p.number)) return p.text;
        return std::visit(
            [&](auto value) -> std::string {
                // The visitor has to compile for every alternative, so the empty one needs a
                // branch although it was returned above.
                if constexpr (std::is_same_v<decltype(value), std::monostate>) return p.text;
                else return Engine::NumberFormat::Format(value, formatPart, Engine::CultureInfo::Invariant());
            },
            p.number);
    });
}

bool StringExtensions::IsUpper(std::string_view text) {
    const std::vector<char32_t> chars = CodePoints(text);
    if (chars.empty()) return false;
    // The length is counted in code points, so a single accented letter of two bytes is accepted.
    if (chars.size() > 1) throw Engine::InvalidOperationException("Sequence contains more than one element");
    return IsUpper(chars[0]);
}

bool StringExtensions::IsLower(std::string_view text) {
    const std::vector<char32_t> chars = CodePoints(text);
    if (chars.empty()) return false;
    if (chars.size() > 1) throw Engine::InvalidOperationException("Sequence contains more than one element");
    return IsLower(chars[0]);
}

std::optional<std::string> StringExtensions::ToCapitalize(NullableText str) {
    if (!str) return std::nullopt;
    const std::vector<char32_t> chars = CodePoints(*str);
    std::string out;
    out.reserve(str->size());
    // Only the first character changes; the rest is kept, not lowered: "hELLO" gives "HELLO".
    for (std::size_t i = 0; i < chars.size(); ++i) Encode(out, i == 0 || chars.size() == 1 ? ToUpper(chars[i]) : chars[i]);
    return out;
}

// Replaces every match. The replacement may refer to groups as $1 or to the whole match as $&, and
// a malformed pattern throws std::regex_error.
std::string StringExtensions::ReplaceByRegex(const std::string& str, const std::string& pattern,
                                             const std::string& replacement) {
    return std::regex_replace(str, std::regex(pattern), replacement);
}

std::string StringExtensions::Regex(const std::string& str, const std::string& pattern) {
    std::smatch match;
    // A pattern that matches the empty text gives the same result as no match, so callers cannot
    // tell the two apart.
    if (std::regex_search(str, match, std::regex(pattern))) return match.str(0);
    return {};
}

} // namespace HelvarExtensions
