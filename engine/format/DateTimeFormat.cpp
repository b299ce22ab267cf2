/*
 * Writes and reads dates by walking a pattern in runs of equal letters. A one-letter format is
 * first expanded to a full pattern by ExpandStandard, and FormatCustom then turns it into text.
 * Reading has two stages: ParseCustom or TryParseRoundTrip collects raw numbers into a Parsed, and
 * Build checks their ranges, applies any UTC offset and makes the DateTime. The caller's result is
 * assigned only when both stages succeed. The local UTC offset is one process-wide value, used
 * when an offset is written and when a text with an offset is converted to local time.
 */
#include "engine/format/DateTimeFormat.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/FormatLiterals.h"
#include "engine/log/Exceptions.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace Engine {

namespace {

// Zero until SetLocalUtcOffset is called; atomic, so one thread may set it while others format or
// parse.
std::atomic<int64_t> g_localOffsetTicks{0};

using FormatDetail::AppendLiteral;
using FormatDetail::BadFormat;
using FormatDetail::FormatLiteral;
using FormatDetail::LiteralAt;

// Needs i inside the format. The result is at least 1, so a loop that adds it to i always moves
// on.
size_t RunLength(std::string_view format, size_t i) {
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == format[i]) ++n;
    return n;
}

// Pads with zeros but never cuts: 7 at width 2 gives "07", 2024 at width 2 stays "2024". The value
// must not be negative, since the sign would count as a digit and end up after the zeros.
void AppendPadded(std::string& out, int64_t value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

// For an offset of three hours, count 1 writes "+3", 2 writes "+03" and 3 writes "+03:00". The
// first two leave the minutes out.
void AppendOffset(std::string& out, TimeSpan offset, size_t count) {
    const int64_t ticks = offset.Ticks();
    out.push_back(ticks < 0 ? '-' : '+');
    // The sign is written already, so the split uses the absolute value; minus 3:30 is 210 minutes
    // and gives "-03:30".
    const int64_t minutes = (ticks < 0 ? -ticks : ticks) / TimeSpan::TicksPerMinute;
    if (count == 1) {
        out += std::to_string(minutes / 60);
    } else {
        AppendPadded(out, minutes / 60, 2);
        if (count >= 3) {
            out.push_back(':');
            AppendPadded(out, minutes % 60, 2);
        }
    }
}

// Genitive month names go with a day number ("1 мая").
bool HasDayNumber(std::string_view format) {
    for (size_t i = 0; i < format.size();) {
        // Literals are jumped over whole, so a letter d inside quoted text does not count as a
        // day.
        if (const FormatLiteral literal = LiteralAt(format, i); literal.Found) {
            i = literal.Next;
            continue;
        }
        const char c = format[i];
        const size_t n = RunLength(format, i);
        // Three or more letters stand for a weekday name, which does not call for the genitive. "d
        // MMMM" returns true, "MMMM yyyy" false.
        if (c == 'd' && n <= 2) return true;
        i += n;
    }
    return false;
}

// Turns a standard format letter into its pattern. It sets `invariant` for the fixed forms, whose
// names and separators must not follow the caller's culture; callers then pass the invariant
// tables along with the pattern. An unknown letter throws.
std::string ExpandStandard(char letter, const DateTimeFormatInfo& info, bool& invariant) {
    invariant = false;
    switch (letter) {
    case 'd': return info.ShortDatePattern;
    case 'D': return info.LongDatePattern;
    case 'f': return info.LongDatePattern + " " + info.ShortTimePattern;
    case 'F':
    case 'U': return info.LongDatePattern + " " + info.LongTimePattern;
    case 'g': return info.ShortDatePattern + " " + info.ShortTimePattern;
    case 'G': return info.ShortDatePattern + " " + info.LongTimePattern;
    case 'm':
    case 'M': return info.MonthDayPattern;
    case 't': return info.ShortTimePattern;
    case 'T': return info.LongTimePattern;
    case 'y':
    case 'Y': return info.YearMonthPattern;
    case 'o':
    // Seven fraction digits cover a whole tick, so no precision is lost, and K records the kind.
    case 'O': invariant = true; return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
    case 's': invariant = true; return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    // The Z is quoted and therefore plain text: it is written for any kind and the value is not
    // shifted.
    case 'u': invariant = true; return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'r':
    case 'R': invariant = true; return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    default: throw FormatException("Input string was not in a correct format.");
    }
}

std::string FormatCustom(const DateTime& value, std::string_view format, const DateTimeFormatInfo& info) {
    std::string out;
    const int year = value.Year(), month = value.Month(), day = value.Day();
    // Ticks within the current second, 0 to 9,999,999.
    const int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
    for (size_t i = 0; i < format.size();) {
        // A true result must leave i past the literal, because the loop does not advance it here.
        if (AppendLiteral(out, format, i)) continue;
        const char c = format[i];
        const size_t n = RunLength(format, i);
        switch (c) {
        case 'd':
            if (n <= 2) AppendPadded(out, day, n);
            else out += n == 3 ? info.AbbreviatedDayNames[static_cast<int>(value.DayOfWeek())]
                               : info.DayNames[static_cast<int>(value.DayOfWeek())];
            i += n;
            break;
        case 'M':
            // Months run from 1 and the name tables from 0, hence the month - 1 below. The
            // genitive choice looks at the whole format, so the day may stand before or after the
            // month.
            if (n <= 2) AppendPadded(out, month, n);
            else if (n == 3) out += info.AbbreviatedMonthNames[month - 1];
            else out += HasDayNumber(format) ? info.MonthGenitiveNames[month - 1] : info.MonthNames[month - 1];
            i += n;
            break;
        case 'y':
            // The year is reduced first because AppendPadded does not cut: 2005 gives "5" for "y"
            // and "05" for "yy".
            if (n <= 2) AppendPadded(out, year % 100, n);
            else AppendPadded(out, year, n);
            i += n;
            break;
        case 'h': {
            // Hours 0 and 12 both show as 12; 13 shows as 1.
            const int h12 = value.Hour() % 12 == 0 ? 12 : value.Hour() % 12;
            // Runs longer than two letters write the same as two, here and for H, m and s.
            AppendPadded(out, h12, std::min<size_t>(n, 2));
            i += n;
            break;
        }
        case 'H': AppendPadded(out, value.Hour(), std::min<size_t>(n, 2)); i += n; break;
        case 'm': AppendPadded(out, value.Minute(), std::min<size_t>(n, 2)); i += n; break;
        case 's': AppendPadded(out, value.Second(), std::min<size_t>(n, 2)); i += n; break;
        case 'f':
        case 'F': {
            // A second has seven decimal digits in ticks, so a longer run has nothing to show.
            if (n > 7) BadFormat();
            int64_t digits = fraction;
            // Drops digits without rounding. With 500,000 ticks (0.05 s) and n = 3 this leaves 50,
            // padded to "050"; "FFF" then trims it to "05".
            for (size_t k = n; k < 7; ++k) digits /= 10;
            std::string text;
            AppendPadded(text, digits, n);
            if (c == 'F') {
                while (!text.empty() && text.back() == '0') text.pop_back();
                // An empty "F" part also takes away a decimal point written just before it.
                if (text.empty() && !out.empty() && out.back() == '.') out.pop_back();
            }
            out += text;
            i += n;
            break;
        }
        case 't': {
            const std::string& designator = value.Hour() < 12 ? info.AMDesignator : info.PMDesignator;
            if (n == 1) {
                if (!designator.empty()) out.push_back(designator[0]);
            } else {
                out += designator;
            }
            i += n;
            break;
        }
        case 'K':
            if (value.Kind() == DateTimeKind::Utc) out.push_back('Z');
            else if (value.Kind() == DateTimeKind::Local) AppendOffset(out, DateTimeFormat::LocalUtcOffset(), 3);
            i += 1;
            break;
        case 'z': {
            // Unlike K, which writes nothing for an unspecified value, z gives it the local
            // offset.
            const TimeSpan offset = value.Kind() == DateTimeKind::Utc ? TimeSpan() : DateTimeFormat::LocalUtcOffset();
            AppendOffset(out, offset, std::min<size_t>(n, 3));
            i += n;
            break;
        }
        case 'g': out += "A.D."; i += n; break;
        case ':': out += info.TimeSeparator; ++i; break;
        // The separator comes from the culture: "dd/MM" for the first of May gives "01.05" under
        // ru-RU.
        case '/': out += info.DateSeparator; ++i; break;
        case '%':
            // "%d" is the custom "d", not the standard one.
            ++i;
            break;
        default:
            // Copied byte by byte, so UTF-8 characters outside quotes come through whole.
            out.push_back(c);
            ++i;
            break;
        }
    }
    return out;
}

// A read position in the text. A failed Digits or Literal leaves the position where it was, so
// callers can try alternatives in turn. Copies are cheap, and the fraction readers use them as
// probes.
class Cursor {
public:
    explicit Cursor(std::string_view text) : text_(text) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    // Exactly `min`..`max` digits.
    bool Digits(size_t min, size_t max, int64_t& value) {
        size_t n = 0;
        value = 0;
        // Takes as many digits as it can up to max. `value` is overwritten even when too few are
        // found.
        while (n < max && pos_ + n < text_.size() && text_[pos_ + n] >= '0' && text_[pos_ + n] <= '9') {
            value = value * 10 + (text_[pos_ + n] - '0');
            ++n;
        }
        if (n < min) return false;
        pos_ += n;
        return true;
    }
    bool Literal(std::string_view s) {
        // Near the end substr returns a shorter piece, which compares unequal. pos_ moves only
        // over matched text, so it never passes the size, where substr would throw.
        if (text_.substr(pos_, s.size()) != s) return false;
        pos_ += s.size();
        return true;
    }
    bool Peek(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

// Raw fields before any range check. Those a pattern does not mention keep these defaults, so
// "10:20" read with "HH:mm" becomes 0001-01-01 10:20.
struct Parsed {
    int64_t year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
    int pm = -1; // -1 none, 0 AM, 1 PM
    bool hour12 = false;
    bool utc = false;
    bool hasOffset = false;
    int64_t offsetMinutes = 0;
};

// Reads "+03", "+03:00" or "-05:30"; after a colon two minute digits are required. A failure may
// leave the cursor moved, so callers give up the whole parse on false.
bool ParseOffset(Cursor& cur, Parsed& p) {
    int sign;
    if (cur.Literal("+")) sign = 1;
    else if (cur.Literal("-")) sign = -1;
    else return false;
    int64_t hours = 0, minutes = 0;
    if (!cur.Digits(2, 2, hours)) return false;
    if (cur.Literal(":") && !cur.Digits(2, 2, minutes)) return false;
    if (hours > 14 || minutes > 59) return false;
    p.hasOffset = true;
    // The sign covers the minutes too: "-05:30" is -330, not -270.
    p.offsetMinutes = sign * (hours * 60 + minutes);
    return true;
}

// Checks only that the text has the shape of the pattern. Month 13 passes here and is refused by
// Build. On false, p may be partly filled and must be discarded.
bool ParseCustom(std::string_view text, std::string_view format, const DateTimeFormatInfo& info, Parsed& p) {
    Cursor cur(text);
    for (size_t i = 0; i < format.size();) {
        if (const FormatLiteral literal = LiteralAt(format, i); literal.Found) {
            // A quote that is never closed makes the parse fail instead of throwing.
            if (!literal.Closed || !cur.Literal(literal.Text)) return false;
            i = literal.Next;
            continue;
        }
        const char c = format[i];
        const size_t n = RunLength(format, i);
        int64_t v = 0;
        switch (c) {
        case 'y':
            if (n <= 2) {
                if (!cur.Digits(n == 1 ? 1 : 2, 2, v)) return false;
                p.year = v < 50 ? 2000 + v : 1900 + v; // the .NET two-digit year window of 2049
            } else {
                // "yyyy" needs exactly four digits, "yyy" takes three or four.
                if (!cur.Digits(n, std::max<size_t>(n, 4), v)) return false;
                p.year = v;
            }
            i += n;
            break;
        // For numbers, one letter accepts one or two digits and two letters need exactly two, so
        // "M" reads both "5" and "12". The same goes for d, H, h, m and s.
        case 'M':
            if (n > 2) {
                const auto& names = n == 3 ? info.AbbreviatedMonthNames : info.MonthNames;
                bool found = false;
                for (int m = 0; m < 12 && !found; ++m) {
                    if (cur.Literal(names[m]) || (n > 3 && cur.Literal(info.MonthGenitiveNames[m]))) {
                        p.month = m + 1;
                        found = true;
                    }
                }
                if (!found) return false;
            } else if (!cur.Digits(n, 2, p.month)) {
                return false;
            }
            i += n;
            break;
        case 'd':
            if (n > 2) {
                // The weekday has to be a name from the table but is not stored; the date comes
                // from the other fields.
                const auto& names = n == 3 ? info.AbbreviatedDayNames : info.DayNames;
                bool found = false;
                for (const auto& name : names)
                    if (!found && cur.Literal(name)) found = true;
                if (!found) return false;
            } else if (!cur.Digits(n, 2, p.day)) {
                return false;
            }
            i += n;
            break;
        case 'H': if (!cur.Digits(std::min<size_t>(n, 2), 2, p.hour)) return false; i += n; break;
        case 'h': if (!cur.Digits(std::min<size_t>(n, 2), 2, p.hour)) return false; p.hour12 = true; i += n; break;
        case 'm': if (!cur.Digits(std::min<size_t>(n, 2), 2, p.minute)) return false; i += n; break;
        case 's': if (!cur.Digits(std::min<size_t>(n, 2), 2, p.second)) return false; i += n; break;
        case 'f':
        case 'F': {
            if (n > 7) return false;
            // "f" needs all its digits, "F" takes up to as many as there are.
            size_t taken = 0;
            int64_t digits = 0;
            // "f" makes a single try at n digits, while "F" starts at n and shortens, each time on
            // a fresh copy of the cursor, so the longest match wins.
            for (size_t k = n; k >= (c == 'f' ? n : 1); --k) {
                Cursor probe = cur;
                if (probe.Digits(k, k, digits)) {
                    taken = k;
                    cur = probe;
                    break;
                }
            }
            if (taken == 0 && c == 'f') return false;
            // Scales to ticks: "5" read with "FFF" has one digit taken and becomes 5,000,000, half
            // a second.
            for (size_t k = taken; k < 7; ++k) digits *= 10;
            p.fraction = taken == 0 ? 0 : digits;
            i += n;
            break;
        }
        case 't': {
            if (cur.Literal(info.AMDesignator)) p.pm = 0;
            else if (cur.Literal(info.PMDesignator)) p.pm = 1;
            else return false;
            i += n;
            break;
        }
        case 'K':
            // The suffix is optional. Without one neither flag is set, and Build keeps the kind
            // its caller passed.
            if (cur.Literal("Z")) p.utc = true;
            else if (cur.Peek('+') || cur.Peek('-')) { if (!ParseOffset(cur, p)) return false; }
            i += 1;
            break;
        case 'z':
            if (!ParseOffset(cur, p)) return false;
            i += n;
            break;
        case ':': if (!cur.Literal(info.TimeSeparator)) return false; ++i; break;
        case '/': if (!cur.Literal(info.DateSeparator)) return false; ++i; break;
        case '%': ++i; break;
        default:
            if (!cur.Literal(format.substr(i, 1))) return false;
            ++i;
            break;
        }
    }
    // Leftover text is a failure, which stops a date-only pattern from accepting a date followed
    // by a time.
    return cur.AtEnd();
}

// Turns the raw fields into a DateTime, or returns false with `result` untouched.
bool Build(const Parsed& p, DateTimeKind kind, DateTime& result, TimeSpan* utcOffset) {
    int64_t hour = p.hour;
    if (p.hour12) {
        if (hour < 1 || hour > 12) return false;
        // The remainder maps 12 to 0 before the half day is added: 12 AM is 0, 12 PM is 12, 3 PM
        // is 15.
        if (p.pm >= 0) hour = hour % 12 + (p.pm == 1 ? 12 : 0);
    } else if (p.pm >= 0) {
        // A 24-hour field may also come with a designator: 15 with AM is contradictory, 3 with PM
        // becomes 15, and 15 with PM stays.
        if (hour > 12 && p.pm == 0) return false;
        if (hour < 12 && p.pm == 1) hour += 12;
    }
    // These tests come before the constructor, which throws on such fields and stands outside the
    // try block. Year and month are tested ahead of DaysInMonth for the same reason.
    if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12 || p.day < 1 ||
        p.day > DateTime::DaysInMonth(static_cast<int>(p.year), static_cast<int>(p.month)) || hour > 23 ||
        p.minute > 59 || p.second > 59)
        return false;
    DateTime value(static_cast<int>(p.year), static_cast<int>(p.month), static_cast<int>(p.day), static_cast<int>(hour),
                   static_cast<int>(p.minute), static_cast<int>(p.second), kind);
    try {
        // The fraction alone cannot pass MaxTicks; the catch is for offsets that push a date near
        // year 1 or 9999 out of range.
        value = value.AddTicks(p.fraction);
        if (p.utc) {
            value = DateTime::SpecifyKind(value, DateTimeKind::Utc);
            if (utcOffset) *utcOffset = TimeSpan();
        } else if (p.hasOffset) {
            const TimeSpan offset(p.offsetMinutes * TimeSpan::TicksPerMinute);
            // "10:20:30+03:00" is 07:20:30 UTC; with a local offset of two hours the result is
            // 09:20:30 Local, while utcOffset reports three hours.
            const DateTime utc = value.Subtract(offset);
            value = DateTime::SpecifyKind(utc.Add(DateTimeFormat::LocalUtcOffset()), DateTimeKind::Local);
            if (utcOffset) *utcOffset = offset;
        }
    } catch (const ArgumentOutOfRangeException&) {
        return false;
    }
    result = value;
    return true;
}

} // namespace

TimeSpan DateTimeFormat::LocalUtcOffset() { return TimeSpan(g_localOffsetTicks.load()); }
void DateTimeFormat::SetLocalUtcOffset(TimeSpan offset) { g_localOffsetTicks.store(offset.Ticks()); }

std::string DateTimeFormat::Format(const DateTime& value, std::string_view format, const CultureInfo& culture) {
    if (format.empty()) format = "G";
    // A single character is always a standard letter here, and an unknown one throws; "%d" is two
    // characters and so reaches the custom path.
    if (format.size() == 1) {
        bool invariant = false;
        const std::string pattern = ExpandStandard(format[0], culture.DateTimeFormat, invariant);
        return FormatCustom(value, pattern, invariant ? CultureInfo::Invariant().DateTimeFormat : culture.DateTimeFormat);
    }
    return FormatCustom(value, format, culture.DateTimeFormat);
}

// Reads the fixed form by hand with exact field widths, so no culture takes part.
bool DateTimeFormat::TryParseRoundTrip(std::string_view text, DateTime& result, TimeSpan* utcOffset) {
    Cursor cur(text);
    Parsed p;
    int64_t fractionDigits = 0;
    if (!cur.Digits(4, 4, p.year) || !cur.Literal("-") || !cur.Digits(2, 2, p.month) || !cur.Literal("-") ||
        !cur.Digits(2, 2, p.day) || !cur.Literal("T") || !cur.Digits(2, 2, p.hour) || !cur.Literal(":") ||
        !cur.Digits(2, 2, p.minute) || !cur.Literal(":") || !cur.Digits(2, 2, p.second))
        return false;
    if (cur.Literal(".")) {
        int64_t digits = 0;
        // Tries seven digits first, then fewer. An eighth digit stays unread and fails the checks
        // below.
        for (size_t k = 7; k >= 1; --k) {
            Cursor probe = cur;
            if (probe.Digits(k, k, digits)) {
                fractionDigits = static_cast<int64_t>(k);
                cur = probe;
                break;
            }
        }
        // A point with no digit after it is refused.
        if (fractionDigits == 0) return false;
        for (int64_t k = fractionDigits; k < 7; ++k) digits *= 10;
        p.fraction = digits;
    }
    if (cur.Literal("Z")) p.utc = true;
    else if ((cur.Peek('+') || cur.Peek('-')) && !ParseOffset(cur, p)) return false;
    if (!cur.AtEnd()) return false;
    // Set beforehand so that a text without a suffix reports zero; Build replaces it when an
    // offset was written.
    if (utcOffset) *utcOffset = TimeSpan();
    return Build(p, DateTimeKind::Unspecified, result, utcOffset);
}

bool DateTimeFormat::TryParseExact(std::string_view text, std::string_view format, const CultureInfo& culture,
                                   DateTime& result) {
    if (format.size() == 1) {
        // The expanded pattern would demand all seven fraction digits, while this reader accepts
        // none to seven.
        if (format[0] == 'o' || format[0] == 'O') return TryParseRoundTrip(text, result);
        bool invariant = false;
        std::string pattern;
        try {
            pattern = ExpandStandard(format[0], culture.DateTimeFormat, invariant);
        } catch (const FormatException&) {
            // Turns the exception for an unknown letter into a plain false, as callers of a Try
            // method expect.
            return false;
        }
        Parsed p;
        const auto& info = invariant ? CultureInfo::Invariant().DateTimeFormat : culture.DateTimeFormat;
        if (!ParseCustom(text, pattern, info, p)) return false;
        return Build(p, DateTimeKind::Unspecified, result, nullptr);
    }
    Parsed p;
    if (!ParseCustom(text, format, culture.DateTimeFormat, p)) return false;
    return Build(p, DateTimeKind::Unspecified, result, nullptr);
}

bool DateTimeFormat::TryParse(std::string_view text, const CultureInfo& culture, DateTime& result) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (TryParseRoundTrip(text, result)) return true;
    const auto& info = culture.DateTimeFormat;
    // Tried in order, and the first pattern that fits the whole text with valid fields wins.
    const std::string patterns[] = {
        "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd", "yyyy-MM-dd'T'HH:mm",
        info.ShortDatePattern + " " + info.LongTimePattern, info.ShortDatePattern + " " + info.ShortTimePattern,
        info.ShortDatePattern, info.LongDatePattern + " " + info.LongTimePattern,
        info.LongDatePattern + " " + info.ShortTimePattern, info.LongDatePattern,
    };
    for (const auto& pattern : patterns) {
        // Fresh for each pattern, so numbers left by a failed attempt do not leak into the next
        // one.
        Parsed p;
        // The fixed ISO-like forms are read with invariant separators.
        const bool fixed = pattern.starts_with("yyyy-");
        if (ParseCustom(text, pattern, fixed ? CultureInfo::Invariant().DateTimeFormat : info, p) &&
            Build(p, DateTimeKind::Unspecified, result, nullptr))
            return true;
    }
    return false;
}

} // namespace Engine
