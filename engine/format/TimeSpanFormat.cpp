#include "engine/format/TimeSpanFormat.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/FormatLiterals.h"

namespace Engine {

namespace {

using FormatDetail::AppendLiteral;
using FormatDetail::BadFormat;

void AppendPadded(std::string& out, int64_t value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

struct Parts {
    bool negative;
    int64_t days, hours, minutes, seconds, fraction; // fraction in ticks, 0..9999999
};

Parts Split(TimeSpan value) {
    const int64_t ticks = value.Ticks();
    // The magnitude of INT64_MIN does not fit in int64, so work unsigned.
    const uint64_t magnitude = ticks < 0 ? 0ULL - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
    Parts p;
    p.negative = ticks < 0;
    p.days = static_cast<int64_t>(magnitude / TimeSpan::TicksPerDay);
    p.hours = static_cast<int64_t>(magnitude / TimeSpan::TicksPerHour % 24);
    p.minutes = static_cast<int64_t>(magnitude / TimeSpan::TicksPerMinute % 60);
    p.seconds = static_cast<int64_t>(magnitude / TimeSpan::TicksPerSecond % 60);
    p.fraction = static_cast<int64_t>(magnitude % TimeSpan::TicksPerSecond);
    return p;
}

std::string FormatCustom(const Parts& p, std::string_view format) {
    std::string out;
    for (size_t i = 0; i < format.size();) {
        if (AppendLiteral(out, format, i)) continue;
        const char c = format[i];
        size_t n = 1;
        while (i + n < format.size() && format[i + n] == c) ++n;
        switch (c) {
        case 'd':
            if (n > 8) BadFormat();
            AppendPadded(out, p.days, n);
            break;
        case 'h':
            if (n > 2) BadFormat();
            AppendPadded(out, p.hours, n);
            break;
        case 'm':
            if (n > 2) BadFormat();
            AppendPadded(out, p.minutes, n);
            break;
        case 's':
            if (n > 2) BadFormat();
            AppendPadded(out, p.seconds, n);
            break;
        case 'f':
        case 'F': {
            if (n > 7) BadFormat();
            int64_t digits = p.fraction;
            for (size_t k = n; k < 7; ++k) digits /= 10;
            std::string text;
            AppendPadded(text, digits, n);
            if (c == 'F')
                while (!text.empty() && text.back() == '0') text.pop_back();
            out += text;
            break;
        }
        case '%':
            i += 1;
            continue;
        default:
            BadFormat();
        }
        i += n;
    }
    return out;
}

} // namespace

std::string TimeSpanFormat::Format(TimeSpan value, std::string_view format, const CultureInfo& culture) {
    const Parts p = Split(value);
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        std::string out = p.negative ? "-" : "";
        if (p.days != 0) {
            out += std::to_string(p.days);
            out.push_back('.');
        }
        AppendPadded(out, p.hours, 2);
        out.push_back(':');
        AppendPadded(out, p.minutes, 2);
        out.push_back(':');
        AppendPadded(out, p.seconds, 2);
        if (p.fraction != 0) {
            out.push_back('.');
            AppendPadded(out, p.fraction, 7);
        }
        return out;
    }
    if (format == "g" || format == "G") {
        const bool full = format == "G";
        std::string out = p.negative ? culture.NumberFormat.NegativeSign : "";
        if (full || p.days != 0) {
            out += std::to_string(p.days);
            out.push_back(':');
        }
        if (full) AppendPadded(out, p.hours, 2);
        else out += std::to_string(p.hours);
        out.push_back(':');
        AppendPadded(out, p.minutes, 2);
        out.push_back(':');
        AppendPadded(out, p.seconds, 2);
        if (full || p.fraction != 0) {
            std::string fraction;
            AppendPadded(fraction, p.fraction, 7);
            if (!full)
                while (fraction.back() == '0') fraction.pop_back();
            out += culture.NumberFormat.NumberDecimalSeparator;
            out += fraction;
        }
        return out;
    }
    if (format.size() == 1 && format[0] != '%' && format[0] != '\\') {
        // A lone letter is a standard format; the custom one needs "%d".
        BadFormat();
    }
    return FormatCustom(p, format);
}

bool TimeSpanFormat::TryParse(std::string_view text, TimeSpan& result) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    size_t pos = 0;
    auto number = [&](int64_t& value, size_t maxDigits) {
        size_t n = 0;
        value = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            if (++n > maxDigits) return false;
            value = value * 10 + (text[pos++] - '0');
        }
        return n > 0;
    };
    int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    int64_t first = 0;
    if (!number(first, 8)) return false;
    if (pos == text.size()) {
        days = first;
    } else {
        if (text[pos] == '.') {
            days = first;
            ++pos;
            if (!number(hours, 2)) return false;
        } else {
            hours = first;
        }
        if (pos >= text.size() || text[pos] != ':') return false;
        ++pos;
        if (!number(minutes, 2)) return false;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!number(seconds, 2)) return false;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                const size_t start = pos;
                if (!number(fraction, 7)) return false;
                for (size_t k = pos - start; k < 7; ++k) fraction *= 10;
            }
        }
        if (pos != text.size()) return false;
    }
    if (hours > 23 || minutes > 59 || seconds > 59 || days > 10675199) return false;
    const __int128 ticks = static_cast<__int128>(days) * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                           minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond + fraction;
    if (ticks > INT64_MAX) return false;
    result = TimeSpan(negative ? -static_cast<int64_t>(ticks) : static_cast<int64_t>(ticks));
    return true;
}

} // namespace Engine
