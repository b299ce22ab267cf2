/*
 * Converts body part kinds to text and back. A value without a name is written as its number and
 * parsed back to the same value.
 */
#include "core/data/BodyPartsType.h"

#include <charconv>

namespace Client {

namespace {

// Entry i must name the kind whose value is i, as both conversions rely on it.
constexpr std::array<std::string_view, 16> Names{
    "Exhaust",    "FrontBumper", "FrontFender", "FrontLights", "Hood",    "Mirror", "Number", "RearBumper",
    "RearFender", "RearLights",  "SideSkirt",   "Spoiler",     "Trunk",   "Body",   "Door",   "Roof",
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string BodyPartsTypeName(BodyPartsType type) {
    const int value = static_cast<int>(type);
    if (value >= 0 && value < static_cast<int>(Names.size())) {
        return std::string(Names[static_cast<std::size_t>(value)]);
    }
    return std::to_string(value);
}

std::optional<BodyPartsType> ParseBodyPartsType(std::string_view text) {
    // Names are compared before trimming, so "Hood" parses but " Hood" does not.
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (text == Names[i]) {
            return static_cast<BodyPartsType>(i);
        }
    }
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus but no plus, so the plus is removed first; "+-5" is refused because
    // it would otherwise read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing characters, as in "12x"; numbers too large for int fail
    // through the error code.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    // Not limited to the named kinds: "42" yields the value 42.
    return static_cast<BodyPartsType>(value);
}

} // namespace Client
