/*
 * Converts colours to and from HTML text. Parsing looks up a name when the text has no leading '#'
 * and otherwise decodes hex digits; both routes build a Color8, which widens to the float Color.
 * Writing narrows the Color to bytes first, so out-of-range channels are clamped before their
 * digits are appended. The name table is constant, and nothing is kept between calls.
 */
#include "engine/math/ColorText.h"

#include <array>
#include <cstdint>

#include "engine/math/Color8.h"

namespace Engine {

namespace {
struct NamedColor {
    std::string_view name;
    // Red is in the top byte and alpha in the lowest, as FromRgba unpacks it: 0xFFA500FF is 255,
    // 165, 0, 255.
    std::uint32_t rgba;
};

// The colour names HTML text may use, as in rich-text tags.
constexpr std::array<NamedColor, 22> kNamedColors{{
    {"red", 0xFF0000FFu},     {"cyan", 0x00FFFFFFu},   {"blue", 0x0000FFFFu},    {"darkblue", 0x0000A0FFu},
    {"lightblue", 0xADD8E6FFu}, {"purple", 0x800080FFu}, {"yellow", 0xFFFF00FFu},  {"lime", 0x00FF00FFu},
    {"fuchsia", 0xFF00FFFFu}, {"white", 0xFFFFFFFFu},  {"silver", 0xC0C0C0FFu},  {"grey", 0x808080FFu},
    {"black", 0x000000FFu},   {"orange", 0xFFA500FFu}, {"brown", 0xA52A2AFFu},   {"maroon", 0x800000FFu},
    {"green", 0x008000FFu},   {"olive", 0x808000FFu},  {"navy", 0x000080FFu},    {"teal", 0x008080FFu},
    {"aqua", 0x00FFFFFFu},    {"magenta", 0xFF00FFFFu},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds only `a`, so `b` must already be lower case, as the table's names are.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i]) return false;
    }
    return true;
}

Color FromRgba(std::uint32_t rgba) {
    return Color8{static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                   static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
}

// The high digit goes first and small values keep their leading zero: 10 gives "0A".
void AppendHex(std::string& out, std::uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out.push_back(kDigits[value >> 4]);
    out.push_back(kDigits[value & 0x0F]);
}
} // namespace

bool ColorText::TryParseHtml(std::string_view text, Color& color) {
    // Set before any check, so each failing return below leaves this value.
    color = Color::clear;
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(text, named.name)) {
                color = FromRgba(named.rgba);
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    int digits[8];
    // This must come before the loop, because `digits` holds only eight entries. A lone "#" fails
    // here too.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha starts at 255, so the three- and six-digit forms come out opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Times 17 is d * 16 + d: 8 gives 136 (0x88), and 15 gives the full 255.
    if (hex.size() <= 4) {
        // Short form: each digit is doubled ("#F80" is "#FF8800").
        for (std::size_t i = 0; i < hex.size(); ++i) channels[i] = static_cast<std::uint8_t>(digits[i] * 17);
    } else {
        for (std::size_t i = 0; i < hex.size() / 2; ++i)
            channels[i] = static_cast<std::uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
    }
    color = Color8{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string ColorText::ToHtmlStringRGB(Color color) {
    const Color8 c = color;
    std::string out;
    out.reserve(6);
    AppendHex(out, c.r);
    AppendHex(out, c.g);
    AppendHex(out, c.b);
    return out;
}

std::string ColorText::ToHtmlStringRGBA(Color color) {
    const Color8 c = color;
    std::string out = ToHtmlStringRGB(color);
    AppendHex(out, c.a);
    return out;
}

} // namespace Engine
