/*
 * Cuts saved text into fields and joins them back, and reads fields in order as text, counts or
 * integers. Malformed numbers become a fallback or zero instead of an error.
 */
#include "arcade/menus/core/Records.h"

#include <charconv>

namespace Arcade::Records {

// Empty parts are kept: "a__b" cut at "_" gives "a", "" and "b", and an empty text gives one empty
// part.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string Join(const std::vector<std::string>& fields, char separator) {
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += separator;
        out += fields[i];
    }
    return out;
}

std::string Quoted(std::string_view field) {
    constexpr std::size_t shown = 32;
    if (field.size() <= shown) return "\"" + std::string(field) + "\"";
    return "\"" + std::string(field.substr(0, shown)) + "...\" (" + std::to_string(field.size()) + " characters)";
}

bool ParseInt(std::string_view text, int& out) {
    if (text.empty()) return false;
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars stops at the first character that is no digit, so "12x" is refused by the end
    // test.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

int Reader::NextCount(int perItem) {
    int n = 0;
    if (!ParseInt(Next(), n) || n < 0) return 0;
    // Next() has already passed the count itself: with 6 fields left and perItem 2, a count of 9
    // becomes 3.
    const std::size_t left = fields_.size() - next_;
    const std::size_t most = left / static_cast<std::size_t>(perItem < 1 ? 1 : perItem);
    return static_cast<std::size_t>(n) > most ? static_cast<int>(most) : n;
}

int Reader::NextInt(int fallback) {
    int v = fallback;
    return ParseInt(Next(), v) ? v : fallback;
}

} // namespace Arcade::Records
