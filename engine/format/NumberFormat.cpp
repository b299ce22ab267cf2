/*
 * Formats numbers by .NET-style format strings and parses number text, with symbols and separators
 * taken from a culture. Most values are first turned into a Number, a string of decimal digits
 * with a sign and scale; ParseSpecifier then decides whether FormatStandard or FormatCustom rounds
 * it and lays it out. Integer "D" and "X", plain "G" for decimals, NaN and infinities are written
 * without that step. No state is kept between calls. Bad format specifiers throw FormatException,
 * while parsing reports failure by returning false.
 */
#include "engine/format/NumberFormat.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/Decimal.h"
#include "engine/log/Exceptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace Engine {

namespace {

// Only FloatingPoint is tested for: it keeps the sign of a zero after rounding and limits how many
// digits "G" shows before using an exponent.
enum class Kind { Integer, FloatingPoint, Decimal };

// value = 0.digits x 10^scale; digits has no leading zeros, is empty for zero.
struct Number {
    bool negative = false;
    std::string digits;
    // Position of the decimal point relative to the digits: 123.45 is "12345" with scale 3, and
    // 0.00123 is "123" with scale -2.
    int scale = 0;
    Kind kind = Kind::Integer;
};

// Trailing zeros carry no value because the scale holds the magnitude: 1200 is "12" with scale 4.
void TrimTrailingZeros(Number& n) {
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.scale = 0;
}

// Parses "d.dddde[+-]x" as printed by printf or to_chars in scientific form.
void FromScientific(const char* text, Number& n) {
    n.digits.clear();
    const char* p = text;
    // Picks out digits only, so the C locale's decimal point does not matter.
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') n.digits.push_back(*p);
    const int exponent = *p ? std::atoi(p + 1) : 0;
    // One more than the printed exponent, since a Number's point stands before its first digit:
    // "1.2345e+02" gives "12345" with scale 3.
    n.scale = exponent + 1;
    size_t lead = 0;
    while (lead < n.digits.size() && n.digits[lead] == '0') ++lead;
    if (lead == n.digits.size()) {
        n.digits.clear();
        n.scale = 0;
        return;
    }
    n.digits.erase(0, lead);
    // Each leading zero removed moves the point by one: "0.5e1" starts as "05" with scale 2 and
    // ends as "5" with scale 1.
    n.scale -= static_cast<int>(lead);
    TrimTrailingZeros(n);
}

// Every digit of the binary value: a double's expansion ends within 767 significant digits.
Number ExactDigits(double value) {
    Number n;
    n.kind = Kind::FloatingPoint;
    // signbit rather than `value < 0`, so that -0.0 keeps its sign.
    n.negative = std::signbit(value);
    if (value == 0) return n;
    char buffer[800];
    // Prints 771 significant digits, enough for printf to have nothing to round; rounding is left
    // to RoundNumber. The text needs at most 778 characters with its terminator.
    std::snprintf(buffer, sizeof buffer, "%.770e", std::fabs(value));
    FromScientific(buffer, n);
    return n;
}

// The type matters: 0.1f gives the single digit "1", while the same value widened to double would
// need many more.
template <typename F>
Number ShortestDigits(F value) {
    Number n;
    n.kind = Kind::FloatingPoint;
    n.negative = std::signbit(value);
    if (value == 0) return n;
    char buffer[64];
    // One byte is held back because to_chars writes no terminator and FromScientific needs one.
    auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value), std::chars_format::scientific);
    *result.ptr = '\0';
    FromScientific(buffer, n);
    return n;
}

// Keeps `pos` leading digits, rounding half away from zero on what is dropped.
void RoundNumber(Number& n, int pos) {
    // The first dropped place is then a zero in front of the digits, so nothing rounds up: 0.004
    // to one decimal has scale -2, thus pos -1, and becomes zero.
    if (pos < 0) {
        n.digits.clear();
    } else if (static_cast<size_t>(pos) < n.digits.size()) {
        // The first dropped digit alone decides, as halves go away from zero and the sign is
        // stored apart.
        const bool up = n.digits[pos] >= '5';
        n.digits.resize(pos);
        if (up) {
            int i = pos - 1;
            while (i >= 0 && n.digits[i] == '9') --i;
            // All kept digits were 9, or none were kept: 9.96 to one decimal turns "99" into "1"
            // and raises the scale from 1 to 2, giving 10.0.
            if (i < 0) {
                n.digits = "1";
                ++n.scale;
            } else {
                // Nines after position i would become zeros, so they are cut off: 1.296 to two
                // decimals goes from "129" to "13", printed as 1.30.
                n.digits.resize(i + 1);
                ++n.digits[i];
            }
        }
    }
    TrimTrailingZeros(n);
    // Rounding -0.4 to no decimals gives "-0" for a double but "0" for a decimal.
    if (n.digits.empty() && n.kind != Kind::FloatingPoint) n.negative = false;
}

Number FromUnsigned(unsigned long long magnitude, bool negative) {
    Number n;
    n.negative = negative;
    if (magnitude == 0) return n;
    n.digits = std::to_string(magnitude);
    // Taken before trimming, while the length still equals the number of integer digits.
    n.scale = static_cast<int>(n.digits.size());
    TrimTrailingZeros(n);
    return n;
}

Number FromDecimal(const Decimal& value) {
    Number n;
    n.kind = Kind::Decimal;
    n.digits = value.UnscaledDigits();
    n.negative = value.IsNegative();
    if (n.digits == "0") {
        n.digits.clear();
        n.scale = -value.Scale();
        n.negative = false;
        // Zero with a scale still prints its decimals in "G" (0.00m is "0.00").
        return n;
    }
    // 0.05 has unscaled digits "5" and two decimals, so its scale is 1 - 2 = -1. Trailing zeros
    // stay until RoundNumber trims them.
    n.scale = static_cast<int>(n.digits.size()) - value.Scale();
    return n;
}

struct Specifier {
    char letter = 0; // 0: custom
    // -1 means no precision was written, which keeps "F" apart from "F0".
    int precision = -1;
};

// One letter, alone or followed only by digits, is a standard specifier; an empty format counts as
// "G". Anything else, such as "0.00" or "F2x", keeps letter 0 and is read as a custom pattern.
// Whether the letter is known is checked later.
Specifier ParseSpecifier(std::string_view format) {
    Specifier s;
    if (format.empty()) {
        s.letter = 'G';
        return s;
    }
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return s;
    if (format.size() == 1) {
        s.letter = c;
        return s;
    }
    int precision = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') return s;
        precision = precision * 10 + (format[i] - '0');
        if (precision > 999'999'999) return s;
    }
    s.letter = c;
    s.precision = precision;
    return s;
}

[[noreturn]] void BadFormat() { throw FormatException("Format specifier was invalid."); }

// Expects a Number that is already rounded, since digits after the point are simply left out. A
// null separator turns grouping off.
std::string IntegerPart(const Number& n, const std::string* groupSeparator, int groupSize) {
    std::string digits;
    if (n.scale > 0) {
        digits = n.digits.substr(0, std::min<size_t>(n.scale, n.digits.size()));
        // Places beyond the stored digits are zeros: "12" with scale 4 gives "1200".
        digits.append(static_cast<size_t>(n.scale) - digits.size(), '0');
    } else {
        digits = "0";
    }
    if (!groupSeparator || groupSize <= 0 || digits.size() <= static_cast<size_t>(groupSize)) return digits;
    std::string out;
    // The leftmost group takes the remainder: 1234567 in threes starts with one digit and gives 1,
    // 234 and 567.
    const size_t first = digits.size() % groupSize == 0 ? groupSize : digits.size() % groupSize;
    out.append(digits, 0, first);
    for (size_t i = first; i < digits.size(); i += groupSize) {
        out += *groupSeparator;
        out.append(digits, i, groupSize);
    }
    return out;
}

// `count` fraction digits, zero padded.
std::string FractionPart(const Number& n, int count) {
    std::string out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        // A negative index is a zero between the point and the first digit: 0.05 is "5" with scale
        // -1, so two places give "05".
        const int index = n.scale + i;
        out.push_back(index >= 0 && static_cast<size_t>(index) < n.digits.size() ? n.digits[index] : '0');
    }
    return out;
}

void AppendFixed(std::string& out, const Number& n, int decimals, const std::string& decimalSeparator,
                 const std::string* groupSeparator, int groupSize) {
    out += IntegerPart(n, groupSeparator, groupSize);
    if (decimals > 0) {
        out += decimalSeparator;
        out += FractionPart(n, decimals);
    }
}

void AppendExponent(std::string& out, int exponent, char e, int minDigits, bool alwaysSign, const NumberFormatInfo& nf) {
    out.push_back(e);
    if (exponent < 0) {
        out += nf.NegativeSign;
        exponent = -exponent;
    } else if (alwaysSign) {
        out += nf.PositiveSign;
    }
    std::string digits = std::to_string(exponent);
    // Pads but never cuts: exponent 5 with three digits is "005", and a longer exponent is kept
    // whole.
    if (digits.size() < static_cast<size_t>(minDigits)) digits.insert(0, minDigits - digits.size(), '0');
    out += digits;
}

void AppendScientific(std::string& out, const Number& n, int decimals, char e, int minExponentDigits,
                      const NumberFormatInfo& nf) {
    // Zero has no digits, so it is written as 0 with exponent 0.
    out.push_back(n.digits.empty() ? '0' : n.digits[0]);
    if (decimals > 0) {
        out += nf.NumberDecimalSeparator;
        for (int i = 1; i <= decimals; ++i)
            out.push_back(static_cast<size_t>(i) < n.digits.size() ? n.digits[i] : '0');
    }
    // The point moves behind the first digit, so the exponent is one less than the scale: 1234.5
    // with "E2" gives 1.23E+003.
    AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, e, minExponentDigits, true, nf);
}

// "G": plain digits unless the exponent is beyond what `maxDigits` can show.
void AppendGeneral(std::string& out, const Number& n, int maxDigits, char e, const NumberFormatInfo& nf) {
    // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes 1E-05.
    const bool scientific = !n.digits.empty() && (n.scale > maxDigits || n.scale < -3);
    if (scientific) {
        out.push_back(n.digits[0]);
        if (n.digits.size() > 1) {
            out += nf.NumberDecimalSeparator;
            out.append(n.digits, 1, std::string::npos);
        }
        AppendExponent(out, n.scale - 1, e, 2, true, nf);
        return;
    }
    out += IntegerPart(n, nullptr, 0);
    // Digits left after the integer part: 5 - 3 = 2 for 123.45, and negative for 1200, which then
    // gets no separator.
    const int fractionDigits = static_cast<int>(n.digits.size()) - n.scale;
    if (fractionDigits > 0) {
        out += nf.NumberDecimalSeparator;
        out += FractionPart(n, fractionDigits);
    }
}

std::string Pattern(const std::string& pattern, const std::string& number, const std::string& symbol,
                    const std::string& negativeSign) {
    std::string out;
    // Walks the pattern rather than the result, so a '-' or 'n' inside an inserted text is not
    // expanded again. "($n)" with number 1.00 and symbol $ gives ($1.00).
    for (char c : pattern) {
        if (c == 'n') out += number;
        else if (c == '$') out += symbol;
        else if (c == '-') out += negativeSign;
        else out.push_back(c);
    }
    return out;
}

// Takes the Number by value because each case rounds its own copy to the precision it needs.
std::string FormatStandard(Number n, Specifier spec, const NumberFormatInfo& nf, int maxRoundTripDigits) {
    std::string out;
    // Clearing bit 0x20 upper-cases an ASCII letter; ParseSpecifier lets only letters get here.
    const char letter = static_cast<char>(spec.letter & ~0x20); // upper case
    auto sign = [&] {
        if (n.negative) out += nf.NegativeSign;
    };
    switch (letter) {
    case 'F':
    case 'N': {
        const int decimals = spec.precision < 0 ? nf.NumberDecimalDigits : spec.precision;
        // The scale counts the integer digits, so the sum is the number of leading digits to keep:
        // 123.456 with "F2" keeps 3 + 2 = 5 and gives 123.46.
        RoundNumber(n, n.scale + decimals);
        // Written after rounding, which may have cleared the sign of a value that became zero.
        sign();
        AppendFixed(out, n, decimals, nf.NumberDecimalSeparator, letter == 'N' ? &nf.NumberGroupSeparator : nullptr,
                    nf.NumberGroupSize);
        return out;
    }
    case 'E': {
        const int decimals = spec.precision < 0 ? 6 : spec.precision;
        // One digit stands before the point, hence the extra one.
        RoundNumber(n, decimals + 1);
        sign();
        AppendScientific(out, n, decimals, spec.letter == 'e' ? 'e' : 'E', 3, nf);
        return out;
    }
    case 'G':
    case 'R': {
        // The largest scale still written without an exponent. For integers and decimals without a
        // precision it is at least the scale, so large ones stay plain; a double of 1E+20 has
        // scale 21, above 15, and gets an exponent.
        int maxDigits;
        if (letter == 'G' && spec.precision > 0) {
            // "G3" turns 1234 into "123" with scale 4, above the limit of 3, so the result is
            // 1.23E+03. "G0" goes the other way, like plain "G".
            RoundNumber(n, spec.precision);
            maxDigits = spec.precision;
        } else {
            // Shortest digits were already chosen for floating point; integers and decimals are exact.
            maxDigits = n.kind == Kind::FloatingPoint ? std::max<int>(n.digits.size(), maxRoundTripDigits)
                                                      : std::max<int>(n.digits.size(), n.scale);
        }
        sign();
        AppendGeneral(out, n, maxDigits, spec.letter == 'g' || spec.letter == 'r' ? 'e' : 'E', nf);
        return out;
    }
    case 'P': {
        const int decimals = spec.precision < 0 ? nf.PercentDecimalDigits : spec.precision;
        // Multiplies by 100 without touching the digits, before the rounding position is worked
        // out: 0.1234 with "P1" gives 12.3.
        if (!n.digits.empty()) n.scale += 2;
        RoundNumber(n, n.scale + decimals);
        std::string body;
        AppendFixed(body, n, decimals, nf.PercentDecimalSeparator, &nf.PercentGroupSeparator, nf.NumberGroupSize);
        static const char* const kPositive[] = {"n %", "n%", "%n", "% n"};
        static const char* const kNegative[] = {"-n %", "-n%", "-%n", "%-n", "%n-", "n-%", "n%-", "-% n", "n %-", "% n-", "% -n", "n- %"};
        // The clamps keep a culture's pattern number inside these tables, whose order is that of
        // the .NET pattern numbers.
        const int pp = std::clamp(nf.PercentPositivePattern, 0, 3);
        const int np = std::clamp(nf.PercentNegativePattern, 0, 11);
        return Pattern(n.negative ? kNegative[np] : kPositive[pp], body, nf.PercentSymbol, nf.NegativeSign);
    }
    case 'C': {
        const int decimals = spec.precision < 0 ? nf.CurrencyDecimalDigits : spec.precision;
        RoundNumber(n, n.scale + decimals);
        std::string body;
        AppendFixed(body, n, decimals, nf.CurrencyDecimalSeparator, &nf.CurrencyGroupSeparator, nf.NumberGroupSize);
        static const char* const kPositive[] = {"$n", "n$", "$ n", "n $"};
        // In these patterns n is the formatted number, $ the currency symbol and - the negative
        // sign; Pattern fills them in.
        static const char* const kNegative[] = {"($n)", "-$n", "$-n", "$n-", "(n$)", "-n$", "n-$", "n$-",
                                                "-n $", "-$ n", "n $-", "$ n-", "$ -n", "n- $", "($ n)", "(n $)", "$- n"};
        const int pp = std::clamp(nf.CurrencyPositivePattern, 0, 3);
        const int np = std::clamp(nf.CurrencyNegativePattern, 0, 16);
        return Pattern(n.negative ? kNegative[np] : kPositive[pp], body, nf.CurrencySymbol, nf.NegativeSign);
    }
    default:
        // Reached by letters that have no standard format for the type, such as "Q".
        BadFormat();
    }
}

// One section of a custom pattern, scanned once for its placeholders.
struct Section {
    // A view into the caller's format string, which must outlive the Section.
    std::string_view text;
    int integerPlaceholders = 0;  // '0' and '#' before the decimal point
    int fractionPlaceholders = 0; // after it
    int minInteger = 0;           // from the first '0' to the decimal point
    int minFraction = 0;          // up to the last '0' after the decimal point
    bool grouping = false;
    int scaleAdjust = 0; // powers of ten: +2 per '%', +3 per per-mille, -3 per scaling comma
    bool hasDecimalPoint = false;
};

// Semicolons inside quotes or after a backslash do not split: "0;'a;b'" has two sections. At least
// one section comes back, possibly empty.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const size_t close = format.find(c, i + 1);
            // An unclosed quote runs to the end of the format and is not an error here.
            i = close == std::string_view::npos ? format.size() : close;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(std::min(start, format.size())));
    return sections;
}

Section ScanSection(std::string_view text) {
    Section s;
    s.text = text;
    // Positions below count placeholders, not characters, so literal text between them does not
    // shift anything.
    int digitCount = 0;
    int decimalPos = -1;
    int firstZero = -1;
    int lastZero = -1;
    int commaRunStart = -1; // digit count where the latest run of commas sits
    int commaRun = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '#' || c == '0') {
            if (c == '0') {
                if (firstZero < 0) firstZero = digitCount;
                // One past the last '0', so subtracting the decimal position gives a count: "0.0#"
                // has lastZero 2 and decimalPos 1, hence one required decimal.
                lastZero = digitCount + 1;
            }
            ++digitCount;
        } else if (c == '.') {
            if (decimalPos < 0) decimalPos = digitCount;
        } else if (c == ',') {
            // Commas before the first placeholder or after the decimal point have no effect.
            if (digitCount > 0 && decimalPos < 0) {
                if (commaRunStart == digitCount) {
                    ++commaRun;
                } else {
                    // A further placeholder has followed the earlier run, so that run lay between
                    // digits and means grouping.
                    if (commaRunStart >= 0) s.grouping = true;
                    commaRunStart = digitCount;
                    commaRun = 1;
                }
            }
        } else if (c == '%') {
            s.scaleAdjust += 2;
        } else if (text.compare(i, 3, "\u2030") == 0) {
            s.scaleAdjust += 3;
            // The per-mille sign takes three bytes in UTF-8; the loop steps over the first.
            i += 2;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const size_t close = text.find(c, i + 1);
            i = close == std::string_view::npos ? text.size() : close;
        }
    }
    s.hasDecimalPoint = decimalPos >= 0;
    // Without a point, all placeholders belong to the integer part, and a closing run of commas
    // still counts as scaling: "#,##0," writes 1234567 as 1,235.
    if (decimalPos < 0) decimalPos = digitCount;
    if (commaRunStart >= 0) {
        // Commas right before the decimal point divide by a thousand each; elsewhere they group.
        if (commaRunStart == decimalPos) s.scaleAdjust -= 3 * commaRun;
        else s.grouping = true;
    }
    s.integerPlaceholders = decimalPos;
    s.fractionPlaceholders = digitCount - decimalPos;
    // "#00" has its first zero at position 1 of 3, so at least two integer digits are written.
    s.minInteger = firstZero >= 0 && firstZero < decimalPos ? decimalPos - firstZero : 0;
    s.minFraction = lastZero > decimalPos ? lastZero - decimalPos : 0;
    return s;
}

std::string FormatCustom(Number n, std::string_view format, const NumberFormatInfo& nf) {
    const std::vector<std::string_view> sections = SplitSections(format);
    size_t index = 0;
    // A negative value uses the second section when there is one and then gets no automatic sign:
    // -5 with "0;(0)" gives (5).
    if (n.negative && !n.digits.empty() && sections.size() >= 2) index = 1;
    Section s = ScanSection(sections[index]);
    if (!n.digits.empty()) {
        // Scaling precedes rounding because it moves the rounding position: 0.1234 with "0.0%"
        // gets scale 2, keeps three digits and gives 12.3%.
        n.scale += s.scaleAdjust;
        RoundNumber(n, n.scale + s.fractionPlaceholders);
    }
    if (n.digits.empty()) {
        // Rounded to zero: the zero section when there is one, and never a "-0".
        if (sections.size() >= 3 && index != 2) {
            index = 2;
            s = ScanSection(sections[2]);
        } else if (index == 1 && sections.size() == 2) {
            // Without a zero section, a negative value that rounds to zero returns to the first
            // one: -0.001 with "0.00;(0.00)" gives 0.00.
            index = 0;
            s = ScanSection(sections[0]);
        }
        n.negative = false;
    }
    // A "-" goes first only when the section for negatives is not the caller's own.
    const bool writeSign = n.negative && index == 0;

    // Empty below 1, so "#.##" writes 0.5 as .5; a '0' placeholder puts the leading zero back
    // through minInteger.
    std::string integerDigits = n.scale > 0 ? IntegerPart(n, nullptr, 0) : std::string();
    if (integerDigits.size() < static_cast<size_t>(s.minInteger))
        integerDigits.insert(0, s.minInteger - integerDigits.size(), '0');
    // Starts with a digit for every decimal placeholder, then drops the optional zeros: 1.5 with
    // "0.0##" goes from "500" to "5".
    std::string fraction = FractionPart(n, s.fractionPlaceholders);
    while (fraction.size() > static_cast<size_t>(s.minFraction) && fraction.back() == '0') fraction.pop_back();

    std::string out;
    if (writeSign) out += nf.NegativeSign;
    const int groupSize = nf.NumberGroupSize;
    // Integer digits are handed out right-aligned over the integer placeholders; the first
    // placeholder takes every digit that has no placeholder of its own.
    int placeholdersLeft = s.integerPlaceholders;
    size_t nextDigit = 0;
    auto emitIntegerDigit = [&](size_t count) {
        for (size_t k = 0; k < count && nextDigit < integerDigits.size(); ++k) {
            out.push_back(integerDigits[nextDigit++]);
            const size_t remaining = integerDigits.size() - nextDigit;
            // A separator follows a digit when the digits still to come fill whole groups, so
            // literals between placeholders do not disturb the grouping: after the 1 of 1234567
            // six remain.
            if (s.grouping && groupSize > 0 && remaining > 0 && remaining % groupSize == 0) out += nf.NumberGroupSeparator;
        }
    };
    bool inFraction = false;
    size_t fractionIndex = 0;
    const std::string_view text = s.text;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '0' || c == '#') {
            if (!inFraction) {
                const size_t have = integerDigits.size() - nextDigit;
                if (placeholdersLeft == s.integerPlaceholders && have > static_cast<size_t>(placeholdersLeft)) {
                    // Leaves one digit for each later placeholder: "0-0" with 1234 writes 123
                    // here, then the dash, then 4.
                    emitIntegerDigit(have - placeholdersLeft + 1);
                } else if (have >= static_cast<size_t>(placeholdersLeft)) {
                    // Skipped while there are fewer digits than placeholders left, so the leading
                    // # signs of "###" write nothing for 7.
                    emitIntegerDigit(1);
                }
                --placeholdersLeft;
            } else {
                // Past the trimmed fraction a placeholder writes nothing.
                if (fractionIndex < fraction.size()) out.push_back(fraction[fractionIndex]);
                ++fractionIndex;
            }
        } else if (c == '.') {
            // Only the first point counts. Its separator is left out when no decimals remain, so 5
            // with "0.##" is just 5.
            if (!inFraction) {
                inFraction = true;
                if (!fraction.empty()) out += nf.NumberDecimalSeparator;
            }
        } else if (c == ',') {
            // grouping or scaling, already accounted for
        } else if (c == '%') {
            out += nf.PercentSymbol;
        } else if (text.compare(i, 3, "\u2030") == 0) {
            out += nf.PerMilleSymbol;
            i += 2;
        } else if (c == '\\') {
            // A backslash that ends the section writes nothing.
            if (i + 1 < text.size()) out.push_back(text[++i]);
        } else if (c == '\'' || c == '"') {
            const size_t close = text.find(c, i + 1);
            const size_t end = close == std::string_view::npos ? text.size() : close;
            out.append(text.substr(i + 1, end - i - 1));
            i = end;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The digit limit matters only to "G" and "R" of floating-point values, so integer and decimal
// callers pass 0.
std::string FormatNumber(Number n, std::string_view format, const CultureInfo& culture, int maxRoundTripDigits) {
    const Specifier spec = ParseSpecifier(format);
    if (spec.letter == 0) return FormatCustom(std::move(n), format, culture.NumberFormat);
    return FormatStandard(std::move(n), spec, culture.NumberFormat, maxRoundTripDigits);
}

template <typename F>
std::string FormatFloating(F value, std::string_view format, const CultureInfo& culture) {
    constexpr bool isFloat = sizeof(F) == sizeof(float);
    const NumberFormatInfo& nf = culture.NumberFormat;
    // NaN and infinities are answered before the format is parsed, so even an invalid specifier
    // does not throw for them.
    if (std::isnan(value)) return nf.NaNSymbol;
    if (std::isinf(value)) return value > 0 ? nf.PositiveInfinitySymbol : nf.NegativeInfinitySymbol;
    const Specifier spec = ParseSpecifier(format);
    const char letter = static_cast<char>(spec.letter & ~0x20);
    if (letter == 'D' || letter == 'X') BadFormat();
    Number n;
    if (spec.letter == 0) {
        n = ExactDigits(value);
        // Custom patterns see at most 15 significant digits, or 7 for float, so 0.1 shows no
        // binary tail however many placeholders there are.
        RoundNumber(n, isFloat ? 7 : 15);
    } else if ((letter == 'G' && spec.precision <= 0) || letter == 'R') {
        n = ShortestDigits(value);
    } else {
        // Here an explicit precision reaches the exact binary value: 0.1 with "F20" gives
        // 0.10000000000000000555.
        n = ExactDigits(value);
    }
    return FormatNumber(std::move(n), format, culture, isFloat ? 7 : 15);
}

std::string FormatInteger(unsigned long long magnitude, bool negative, int bits, std::string_view format,
                          const CultureInfo& culture) {
    const Specifier spec = ParseSpecifier(format);
    const char letter = static_cast<char>(spec.letter & ~0x20);
    if (letter == 'D') {
        std::string digits = std::to_string(magnitude);
        // For "D" the precision is a minimum digit count that excludes the sign: -5 with "D3"
        // gives -005.
        if (spec.precision > 0 && digits.size() < static_cast<size_t>(spec.precision))
            digits.insert(0, spec.precision - digits.size(), '0');
        return negative ? culture.NumberFormat.NegativeSign + digits : digits;
    }
    if (letter == 'X') {
        // Hex shows the two's complement bits of the value's own width.
        unsigned long long bitsValue = negative ? ~magnitude + 1 : magnitude;
        // Masks to the type's width, so an int of -1 gives FFFFFFFF. The test is needed because
        // shifting a 64-bit value by 64 is undefined.
        if (bits < 64) bitsValue &= (1ULL << bits) - 1;
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, spec.letter == 'x' ? "%llx" : "%llX", bitsValue);
        std::string digits = buffer;
        if (spec.precision > 0 && digits.size() < static_cast<size_t>(spec.precision))
            digits.insert(0, spec.precision - digits.size(), '0');
        return digits;
    }
    return FormatNumber(FromUnsigned(magnitude, negative), format, culture, 0);
}

template <typename I>
std::string FormatSigned(I value, std::string_view format, const CultureInfo& culture) {
    const bool negative = value < 0;
    // Negates in unsigned arithmetic, since negating the smallest value in its own type would
    // overflow: int -2147483648 gives 2147483648.
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    return FormatInteger(magnitude, negative, static_cast<int>(sizeof(I) * 8), format, culture);
}

// Strips six ASCII blanks only; a no-break space stays and makes the parsers fail unless it
// belongs to a culture symbol.
std::string_view TrimBlanks(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Accepts the culture's separators and signs around ASCII digits. `result` is written only on
// success.
bool ParseDoubleText(std::string_view text, const NumberFormatInfo& nf, double& result) {
    text = TrimBlanks(text);
    if (text.empty()) return false;
    // Symbols are compared exactly, including case; the culture's own and the invariant spelling
    // both work.
    if (text == nf.NaNSymbol || text == "NaN") {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    bool negative = false;
    std::string_view body = text;
    if (body.starts_with(nf.NegativeSign)) {
        negative = true;
        body.remove_prefix(nf.NegativeSign.size());
    } else if (body.starts_with(nf.PositiveSign)) {
        body.remove_prefix(nf.PositiveSign.size());
    }
    // Compared after the sign is removed, so one test covers both infinities.
    if (body == nf.PositiveInfinitySymbol || body == "Infinity" || body == "\u221e") {
        result = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // Rewrite into the C locale's form: digits, '.', 'e', sign of the exponent.
    std::string plain;
    bool seenDigit = false, seenPoint = false, seenExponent = false;
    for (size_t i = 0; i < body.size();) {
        const char c = body[i];
        if (c >= '0' && c <= '9') {
            plain.push_back(c);
            seenDigit = true;
            ++i;
        } else if (!seenPoint && !seenExponent && body.compare(i, nf.NumberDecimalSeparator.size(), nf.NumberDecimalSeparator) == 0) {
            plain.push_back('.');
            seenPoint = true;
            i += nf.NumberDecimalSeparator.size();
        } else if (!seenPoint && !seenExponent && seenDigit && !nf.NumberGroupSeparator.empty() &&
                   body.compare(i, nf.NumberGroupSeparator.size(), nf.NumberGroupSeparator) == 0) {
            // Group separators are dropped anywhere after the first integer digit without checking
            // group sizes: with a comma, "1,2,34" reads as 1234.
            i += nf.NumberGroupSeparator.size();
        } else if ((c == 'e' || c == 'E') && seenDigit && !seenExponent) {
            seenExponent = true;
            plain.push_back('e');
            ++i;
            if (i < body.size() && (body[i] == '+' || body[i] == '-')) plain.push_back(body[i++]);
            // Rejects an exponent without digits, such as "1e" or "1e+", before conversion.
            if (i >= body.size() || body[i] < '0' || body[i] > '9') return false;
        } else {
            return false;
        }
    }
    if (!seenDigit) return false;
    double value = 0;
    // from_chars ignores the C locale, which is why the text was rewritten with a '.'.
    auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (ptr != plain.data() + plain.size()) return false;
    // Out of range reads as infinity, as .NET Core 3.0+ does; underflow reads as zero.
    if (ec == std::errc::result_out_of_range) {
        const bool huge = plain.find('e') != std::string::npos && plain[plain.find('e') + 1] != '-';
        value = huge || (plain.find('e') == std::string::npos) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        return false;
    }
    // The sign is applied last, so "-0" yields negative zero.
    result = negative ? -value : value;
    return true;
}

// Takes ASCII digits with an optional + or -, with no culture and no group separators. `result`
// stays untouched on failure.
template <typename I>
bool ParseIntegerText(std::string_view text, I& result) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    unsigned long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // Checked before multiplying, so that ten times the magnitude plus a digit up to 9 still
        // fits 64 bits.
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - 9) / 10) return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    // The negative range reaches one further: for int, 2147483647 against -2147483648.
    const unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<I>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    result = negative ? static_cast<I>(0ULL - magnitude) : static_cast<I>(magnitude);
    return true;
}

} // namespace

std::string NumberFormat::Format(double value, std::string_view format, const CultureInfo& culture) {
    return FormatFloating(value, format, culture);
}
std::string NumberFormat::Format(float value, std::string_view format, const CultureInfo& culture) {
    return FormatFloating(value, format, culture);
}
std::string NumberFormat::Format(int value, std::string_view format, const CultureInfo& culture) {
    return FormatSigned(value, format, culture);
}
std::string NumberFormat::Format(long value, std::string_view format, const CultureInfo& culture) {
    return FormatSigned(value, format, culture);
}
std::string NumberFormat::Format(long long value, std::string_view format, const CultureInfo& culture) {
    return FormatSigned(value, format, culture);
}
std::string NumberFormat::Format(unsigned value, std::string_view format, const CultureInfo& culture) {
    return FormatInteger(value, false, 32, format, culture);
}
std::string NumberFormat::Format(unsigned long value, std::string_view format, const CultureInfo& culture) {
    // The width comes from sizeof because unsigned long has 32 bits on Windows and 64 on most
    // 64-bit Unix systems; "X" depends on it.
    return FormatInteger(value, false, static_cast<int>(sizeof(unsigned long) * 8), format, culture);
}
std::string NumberFormat::Format(unsigned long long value, std::string_view format, const CultureInfo& culture) {
    return FormatInteger(value, false, 64, format, culture);
}

std::string NumberFormat::Format(const Decimal& value, std::string_view format, const CultureInfo& culture) {
    const Specifier spec = ParseSpecifier(format);
    const char letter = static_cast<char>(spec.letter & ~0x20);
    // A decimal has no integer, hexadecimal or round-trip form; plain "G" already writes every
    // digit.
    if (letter == 'D' || letter == 'X' || letter == 'R') BadFormat();
    Number n = FromDecimal(value);
    if (letter == 'G' && spec.precision <= 0) {
        // Every stored digit, trailing zeros included (1.50 stays "1.50").
        std::string out;
        if (n.negative) out += culture.NumberFormat.NegativeSign;
        std::string digits = value.UnscaledDigits();
        const int scale = value.Scale();
        // Pads until one digit stands before the point: 0.05 has digits "5" and scale 2, so two
        // zeros make "005", split into 0 and 05.
        if (static_cast<int>(digits.size()) <= scale) digits.insert(0, scale - digits.size() + 1, '0');
        out.append(digits, 0, digits.size() - scale);
        if (scale > 0) {
            out += culture.NumberFormat.NumberDecimalSeparator;
            out.append(digits, digits.size() - scale, std::string::npos);
        }
        return out;
    }
    // FromDecimal gives zero a scale of minus its decimals; this brings it to the 0 that other
    // types use for zero.
    if (n.digits.empty()) n.scale = 0;
    return FormatNumber(std::move(n), format, culture, 0);
}

// Passing the culture selects the overloads above. The current culture is looked up on each call.
template <typename T>
std::string NumberFormat::Format(T value, std::string_view format) {
    return Format(value, format, CultureInfo::Current());
}

// The template is defined in this source file, so other files can link only to the types
// instantiated here.
template std::string NumberFormat::Format<double>(double, std::string_view);
template std::string NumberFormat::Format<float>(float, std::string_view);
template std::string NumberFormat::Format<int>(int, std::string_view);
template std::string NumberFormat::Format<unsigned>(unsigned, std::string_view);
template std::string NumberFormat::Format<long>(long, std::string_view);
template std::string NumberFormat::Format<unsigned long>(unsigned long, std::string_view);
template std::string NumberFormat::Format<long long>(long long, std::string_view);
template std::string NumberFormat::Format<unsigned long long>(unsigned long long, std::string_view);
template std::string NumberFormat::Format<Decimal>(Decimal, std::string_view);

std::string NumberFormat::RoundTrip(double value) { return Format(value, "R", CultureInfo::Invariant()); }
// Stays in float, so 0.1f is written as 0.1 and not with the digits of its double value.
std::string NumberFormat::RoundTrip(float value) { return Format(value, "R", CultureInfo::Invariant()); }

bool NumberFormat::TryParseDouble(std::string_view text, double& result) {
    return ParseDoubleText(text, CultureInfo::Invariant().NumberFormat, result);
}

bool NumberFormat::TryParseDouble(std::string_view text, const CultureInfo& culture, double& result) {
    return ParseDoubleText(text, culture.NumberFormat, result);
}

bool NumberFormat::TryParseFloat(std::string_view text, float& result) {
    return TryParseFloat(text, CultureInfo::Invariant(), result);
}

bool NumberFormat::TryParseFloat(std::string_view text, const CultureInfo& culture, float& result) {
    // Through double, then narrowed: the double nearest the text narrows to the float nearest it
    // for every text of at most 9 significant digits, which is all a float's round trip needs.
    double value = 0;
    if (!ParseDoubleText(text, culture.NumberFormat, value)) return false;
    result = static_cast<float>(value);
    return true;
}

// The type of `result` selects the range that ParseIntegerText enforces.
bool NumberFormat::TryParseInt(std::string_view text, int& result) { return ParseIntegerText(text, result); }
bool NumberFormat::TryParseInt64(std::string_view text, int64_t& result) { return ParseIntegerText(text, result); }

} // namespace Engine
