#pragma once
// Internal to the date and time-span formatters: the literal text of custom format strings, quoted
// as '...' or "..." or one character escaped with a backslash. Not part of the public API.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/log/Exceptions.h"

namespace Engine::FormatDetail {

[[noreturn]] inline void BadFormat() { throw FormatException("Input string was not in a correct format."); }

struct FormatLiteral {
    bool Found = false;      // format[i] opens a quote or an escape
    bool Closed = false;     // the quote is closed, or the backslash has a character after it
    std::string_view Text;   // the literal characters, without the quotes
    std::size_t Next = 0;    // where the format goes on; the end of the format when not closed
};

// The literal that starts at format[i], if one does.
inline FormatLiteral LiteralAt(std::string_view format, std::size_t i) {
    FormatLiteral literal;
    const char c = format[i];
    if (c == '\'' || c == '"') {
        literal.Found = true;
        const std::size_t close = format.find(c, i + 1);
        literal.Closed = close != std::string_view::npos;
        literal.Text = literal.Closed ? format.substr(i + 1, close - i - 1) : std::string_view();
        literal.Next = literal.Closed ? close + 1 : format.size();
    } else if (c == '\\') {
        literal.Found = true;
        literal.Closed = i + 1 < format.size();
        literal.Text = literal.Closed ? format.substr(i + 1, 1) : std::string_view();
        literal.Next = literal.Closed ? i + 2 : format.size();
    }
    return literal;
}

// For the formatters: copies the literal at format[i] to `out` and moves `i` past it. False (and
// nothing done) when none starts there; FormatException when the quote or escape is cut off.
inline bool AppendLiteral(std::string& out, std::string_view format, std::size_t& i) {
    const FormatLiteral literal = LiteralAt(format, i);
    if (!literal.Found) return false;
    if (!literal.Closed) BadFormat();
    out.append(literal.Text);
    i = literal.Next;
    return true;
}

} // namespace Engine::FormatDetail
