/*
 * Does exact decimal arithmetic on integer magnitudes and keeps the power-of-ten scale beside
 * them. Sums, products, parsed text and doubles are first built exactly in a 256-bit intermediate,
 * then one routine drops decimal digits until the magnitude fits 96 bits and the scale is within
 * range. Division and rounding to a number of places work out their own last digit from the
 * remainder. A zero result has its sign cleared on every path, so no negative zero is stored.
 * Formatting is handed to the number formatter, and conversion to double reads the formatted text
 * back.
 */
#include "engine/format/Decimal.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Exceptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Engine {

namespace {

using u128 = unsigned __int128;

// The largest magnitude that the 32-bit high word and 64-bit low word can hold together,
// 79228162514264337593543950335.
constexpr u128 kMax96 = (static_cast<u128>(1) << 96) - 1;

// There is no overflow check: 10^38 is the last power that fits 128 bits. Callers pass a scale or
// a difference of scales, so n stays within 0..28.
u128 Pow10(int n) {
    u128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// A 256-bit magnitude, wide enough for a 96-bit value times 10^28 or two 96-bit values multiplied.
struct Wide {
    std::array<uint64_t, 4> limb{}; // little-endian

    // The upper two limbs stay zero, so a 96-bit magnitude starts with at least 160 bits of
    // headroom for scaling.
    static Wide From(u128 v) {
        Wide w;
        w.limb[0] = static_cast<uint64_t>(v);
        w.limb[1] = static_cast<uint64_t>(v >> 64);
        return w;
    }
    bool IsZero() const { return (limb[0] | limb[1] | limb[2] | limb[3]) == 0; }
    // 96 bits are limb 0 plus the lower half of limb 1, so the upper half of limb 1 must be zero
    // as well as limbs 2 and 3.
    bool Fits96() const { return limb[3] == 0 && limb[2] == 0 && limb[1] <= 0xFFFFFFFFULL; }
    // Drops the two upper limbs without a check, so the value must already be known to fit,
    // usually through Fits96.
    u128 Low128() const { return (static_cast<u128>(limb[1]) << 64) | limb[0]; }
    // False when the product no longer fits in 256 bits.
    bool MulSmall(uint64_t m) {
        u128 carry = 0;
        for (auto& l : limb) {
            // A 64 by 64 bit product plus a carry below 2^64 still fits 128 bits, so no carry is
            // lost between limbs.
            const u128 t = static_cast<u128>(l) * m + carry;
            l = static_cast<uint64_t>(t);
            carry = t >> 64;
        }
        return carry == 0;
    }
    // A carry out of the top limb is discarded. Callers add a single digit or a rounding 1 to
    // values far below 2^256.
    void AddSmall(uint64_t a) {
        u128 carry = a;
        for (auto& l : limb) {
            if (carry == 0) break;
            const u128 t = static_cast<u128>(l) + carry;
            l = static_cast<uint64_t>(t);
            carry = t >> 64;
        }
    }
    // Divides in place and returns the remainder, so dividing by 10 removes the last decimal digit
    // and hands it back: 1234 becomes 123 and 4 is returned.
    uint64_t DivSmall(uint64_t d) {
        u128 rem = 0;
        // Goes from the top limb down, because each remainder becomes the high part of the next
        // step. As rem is below d, cur / d always fits one limb.
        for (int i = 3; i >= 0; --i) {
            const u128 cur = (rem << 64) | limb[i];
            limb[i] = static_cast<uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<uint64_t>(rem);
    }
    // Quotient in place; returns the remainder. The divisor must be below 2^126.
    u128 Div(u128 d) {
        // The quotient is collected apart because the limbs of the dividend are still being read
        // bit by bit.
        Wide q;
        u128 rem = 0;
        for (int bit = 255; bit >= 0; --bit) {
            // Binary long division: bring down the next bit, then subtract the divisor if it goes
            // in. Since rem is below d before the shift, one subtraction per bit is enough, and
            // the limit on d keeps the shift from losing a bit.
            rem = (rem << 1) | ((limb[bit / 64] >> (bit % 64)) & 1);
            if (rem >= d) {
                rem -= d;
                q.limb[bit / 64] |= 1ULL << (bit % 64);
            }
        }
        *this = q;
        return rem;
    }
    // Schoolbook multiplication on 64-bit halves. The full 256-bit product is kept, so this cannot
    // overflow.
    static Wide Mul(u128 a, u128 b) {
        Wide w;
        const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
        const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
        const u128 p00 = static_cast<u128>(a0) * b0, p01 = static_cast<u128>(a0) * b1;
        const u128 p10 = static_cast<u128>(a1) * b0, p11 = static_cast<u128>(a1) * b1;
        w.limb[0] = static_cast<uint64_t>(p00);
        // Only the low halves of the cross products belong to this limb; their high halves join
        // the next one. Three terms below 2^64 cannot overflow 128 bits.
        u128 mid = (p00 >> 64) + static_cast<uint64_t>(p01) + static_cast<uint64_t>(p10);
        w.limb[1] = static_cast<uint64_t>(mid);
        u128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + static_cast<uint64_t>(p11);
        w.limb[2] = static_cast<uint64_t>(high);
        w.limb[3] = static_cast<uint64_t>((high >> 64) + (p11 >> 64));
        return w;
    }
};

[[noreturn]] void Overflow() { throw OverflowException("Value was either too large or too small for a Decimal."); }

} // namespace

// The arithmetic core, a friend so it can build results from wide intermediates.
struct DecimalMath {
    // Brings an exact value (magnitude / 10^scale) into range, rounding half to even;
    // `sticky` says digits already dropped were not all zero.
    static Decimal Normalize(Wide magnitude, int scale, bool negative, bool sticky = false) {
        while (scale > Decimal::MaxScale || !magnitude.Fits96()) {
            // At scale 0 no fractional digit is left to give up, so the integer part itself is too
            // large.
            if (scale == 0) Overflow();
            const uint64_t digit = magnitude.DivSmall(10);
            --scale;
            bool up = digit > 5 || (digit == 5 && (sticky || (magnitude.limb[0] & 1)));
            sticky = sticky || digit != 0;
            if (up) {
                magnitude.AddSmall(1);
                sticky = false; // the carry settled the dropped part
            }
            if (up && scale > Decimal::MaxScale) sticky = true;
        }
        Decimal d;
        d.SetMagnitude(magnitude.Low128());
        d.scale_ = static_cast<uint8_t>(scale);
        // Digits may have been dropped down to nothing, so the sign is decided on the final
        // magnitude.
        d.negative_ = negative && !magnitude.IsZero();
        return d;
    }

    // The signs are passed separately from the operands so that subtraction can flip the second
    // one without building a negated copy.
    static Decimal AddSigned(const Decimal& a, bool aNegative, const Decimal& b, bool bNegative) {
        const int scale = std::max(a.scale_, b.scale_);
        Wide ma = Wide::From(a.Magnitude()), mb = Wide::From(b.Magnitude());
        // Raises both operands to the larger scale so the magnitudes count the same unit. For 1.5
        // + 0.25, 15 becomes 150, the sum with 25 is 175, and scale 2 makes it 1.75.
        for (int i = a.scale_; i < scale; ++i) ma.MulSmall(10);
        for (int i = b.scale_; i < scale; ++i) mb.MulSmall(10);
        // Both fit in 190 bits, so the sum fits too.
        const u128 aHigh = (static_cast<u128>(ma.limb[3]) << 64) | ma.limb[2];
        const u128 bHigh = (static_cast<u128>(mb.limb[3]) << 64) | mb.limb[2];
        const u128 aLow = ma.Low128(), bLow = mb.Low128();
        Wide result;
        bool negative;
        auto set = [&](u128 high, u128 low) {
            result.limb[0] = static_cast<uint64_t>(low);
            result.limb[1] = static_cast<uint64_t>(low >> 64);
            result.limb[2] = static_cast<uint64_t>(high);
            result.limb[3] = static_cast<uint64_t>(high >> 64);
        };
        if (aNegative == bNegative) {
            // Unsigned addition wraps, so a sum smaller than one of its terms means a carry into
            // the high half.
            const u128 low = aLow + bLow;
            set(aHigh + bHigh + (low < aLow ? 1 : 0), low);
            negative = aNegative;
        } else {
            // With opposite signs the smaller magnitude is taken from the larger, so the
            // difference never goes below zero, and the larger operand gives the sign. On equal
            // magnitudes the result is zero and Normalize clears the sign.
            const bool aBigger = aHigh > bHigh || (aHigh == bHigh && aLow >= bLow);
            // The second pair may still have the larger low half even though its whole value is
            // smaller; that is when a borrow from the high half is needed.
            const u128 hi1 = aBigger ? aHigh : bHigh, lo1 = aBigger ? aLow : bLow;
            const u128 hi2 = aBigger ? bHigh : aHigh, lo2 = aBigger ? bLow : aLow;
            set(hi1 - hi2 - (lo1 < lo2 ? 1 : 0), lo1 - lo2);
            negative = aBigger ? aNegative : bNegative;
        }
        return Normalize(result, scale, negative);
    }
};

Decimal::Decimal(long long value) {
    negative_ = value < 0;
    // Negating after the cast to unsigned is defined for every input. The smallest long long has
    // magnitude 2^63, which its own type cannot represent.
    low_ = negative_ ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

Decimal::Decimal(unsigned long long value) : low_(value) {}

Decimal::Decimal(uint32_t high, uint64_t low, int scale, bool negative)
    : low_(low), high_(high), scale_(0), negative_(negative && (high != 0 || low != 0)) {
    // The range is checked on the int before narrowing, since a scale such as 256 would wrap to 0
    // in the 8-bit field.
    if (scale < 0 || scale > MaxScale) throw ArgumentOutOfRangeException("scale", "Decimal's scale value must be between 0 and 28, inclusive.");
    scale_ = static_cast<uint8_t>(scale);
}

// Bits above 96 are cut off silently, so callers must bring the value into range first. Scale and
// sign are left alone and have to be set separately.
void Decimal::SetMagnitude(u128 value) {
    low_ = static_cast<uint64_t>(value);
    high_ = static_cast<uint32_t>(value >> 64);
}

Decimal Decimal::MaxValue() { return Decimal(0xFFFFFFFFu, ~0ULL, 0, false); }
Decimal Decimal::MinValue() { return Decimal(0xFFFFFFFFu, ~0ULL, 0, true); }

std::string Decimal::UnscaledDigits() const {
    u128 m = Magnitude();
    if (m == 0) return "0";
    // A 96-bit magnitude has at most 29 digits. They come out lowest first, so the buffer is
    // filled from its end.
    char buffer[40];
    int i = 40;
    while (m != 0) {
        buffer[--i] = static_cast<char>('0' + static_cast<int>(m % 10));
        m /= 10;
    }
    return std::string(buffer + i, buffer + 40);
}

std::string Decimal::ToString() const { return NumberFormat::Format(*this, "G", CultureInfo::Invariant()); }
std::string Decimal::ToString(std::string_view format) const {
    return NumberFormat::Format(*this, format, CultureInfo::Current());
}
std::string Decimal::ToString(std::string_view format, const CultureInfo& culture) const {
    return NumberFormat::Format(*this, format, culture);
}

Decimal Decimal::operator-() const {
    Decimal d = *this;
    // Negating zero leaves it non-negative.
    d.negative_ = !negative_ && !IsZero();
    return d;
}

Decimal Decimal::operator+(const Decimal& other) const {
    return DecimalMath::AddSigned(*this, negative_, other, other.negative_);
}

Decimal Decimal::operator-(const Decimal& other) const {
    // Subtraction is addition with the second sign flipped.
    return DecimalMath::AddSigned(*this, negative_, other, !other.negative_);
}

Decimal Decimal::operator*(const Decimal& other) const {
    // Magnitudes multiply and scales add, so 1.50 * 2.0 is 150 * 20 = 3000 at scale 3, shown as
    // 3.000. The scale can reach 56 here; Normalize brings it back to 28 or less.
    return DecimalMath::Normalize(Wide::Mul(Magnitude(), other.Magnitude()), scale_ + other.scale_,
                                  negative_ != other.negative_);
}

Decimal Decimal::operator/(const Decimal& other) const {
    if (other.IsZero()) throw DivideByZeroException();
    const bool negative = negative_ != other.negative_;
    if (IsZero()) {
        Decimal zero;
        // A zero dividend keeps the difference of the scales as its places, but never below 0:
        // 0.00 / 5 is 0.00.
        zero.scale_ = static_cast<uint8_t>(std::max(0, scale_ - other.scale_));
        return zero;
    }
    const u128 divisor = other.Magnitude();
    int scale = scale_ - other.scale_;
    Wide n = Wide::From(Magnitude());
    // A negative scale cannot be stored, so the dividend is multiplied by ten until the scale is
    // 0. For 6 / 0.02 the scale starts at -2, 6 becomes 600, and 600 / 2 gives 300.
    for (; scale < 0; ++scale) n.MulSmall(10);
    u128 remainder = n.Div(divisor);
    // The quotient can exceed 96 bits only if the dividend was scaled up above. The scale is then
    // 0, so there are no decimals to drop.
    if (!n.Fits96()) Overflow();
    u128 quotient = n.Low128();
    // More digits while the division is not exact and they fit.
    while (remainder != 0 && scale < MaxScale) {
        // Long division one decimal digit at a time. 10 / 4 starts as 2 remainder 2; 20 / 4 adds
        // the digit 5, giving 25 at scale 1, which is 2.5.
        const u128 next = quotient * 10;
        const u128 scaled = remainder * 10;
        const u128 digit = scaled / divisor;
        // Leaves before anything is changed, so quotient, remainder and scale still match for the
        // rounding below.
        if (next + digit > kMax96) break;
        quotient = next + digit;
        remainder = scaled % divisor;
        ++scale;
    }
    if (remainder != 0) {
        // Comparing twice the remainder with the divisor tests for half a unit without fractions;
        // an exact half goes to the even quotient. 2 / 3 stops after 28 sixes with remainder 2,
        // and 4 > 3 turns the last digit into 7.
        const u128 twice = remainder * 2;
        if (twice > divisor || (twice == divisor && (quotient & 1))) ++quotient;
        if (quotient > kMax96) {
            // Rounding carried past the top: drop one more digit.
            Wide w = Wide::From(quotient);
            return DecimalMath::Normalize(w, scale, negative, true);
        }
    }
    Decimal d;
    d.SetMagnitude(quotient);
    d.scale_ = static_cast<uint8_t>(scale);
    d.negative_ = negative && quotient != 0;
    return d;
}

int Decimal::Compare(const Decimal& a, const Decimal& b) {
    // Zeros are equal whatever their scales, so 0 and 0.00 compare the same.
    if (a.IsZero() && b.IsZero()) return 0;
    if (a.negative_ != b.negative_) return a.negative_ ? -1 : 1;
    const int scale = std::max(a.scale_, b.scale_);
    // Compares in 256 bits at a common scale, so no digit is rounded away: 1.50 and 1.5 both
    // become 150. The limbs are then compared from the top, and the first difference decides.
    Wide ma = Wide::From(a.Magnitude()), mb = Wide::From(b.Magnitude());
    for (int i = a.scale_; i < scale; ++i) ma.MulSmall(10);
    for (int i = b.scale_; i < scale; ++i) mb.MulSmall(10);
    int magnitudeOrder = 0;
    for (int i = 3; i >= 0 && magnitudeOrder == 0; --i)
        if (ma.limb[i] != mb.limb[i]) magnitudeOrder = ma.limb[i] < mb.limb[i] ? -1 : 1;
    // Of two negative values the one with the larger magnitude is the smaller.
    return a.negative_ ? -magnitudeOrder : magnitudeOrder;
}

Decimal Decimal::Round(const Decimal& value, int decimals, MidpointRounding mode) {
    if (decimals < 0 || decimals > MaxScale)
        throw ArgumentOutOfRangeException("decimals", "Decimal can only round to between 0 and 28 digits of precision.");
    if (value.scale_ <= decimals) return value;
    // Splits the magnitude into the digits to keep and those to drop. For 2.5 to 0 places, 25 / 10
    // gives q = 2 and r = 5, an exact tie: ToEven keeps 2, AwayFromZero gives 3.
    const u128 divisor = Pow10(value.scale_ - decimals);
    const u128 m = value.Magnitude();
    u128 q = m / divisor;
    const u128 r = m % divisor;
    if (r != 0) {
        bool up = false;
        const u128 twice = r * 2;
        switch (mode) {
        case MidpointRounding::ToEven: up = twice > divisor || (twice == divisor && (q & 1)); break;
        case MidpointRounding::AwayFromZero: up = twice >= divisor; break;
        case MidpointRounding::ToZero: up = false; break;
        // Adding to q moves away from zero, so rounding downwards does it only for negative
        // values: -2.1 becomes -3, while 2.1 stays at 2.
        case MidpointRounding::ToNegativeInfinity: up = value.negative_; break;
        case MidpointRounding::ToPositiveInfinity: up = !value.negative_; break;
        }
        // Cannot pass 96 bits, because at least one digit was divided off.
        if (up) ++q;
    }
    Decimal d;
    d.SetMagnitude(q);
    d.scale_ = static_cast<uint8_t>(decimals);
    // Rounding can leave nothing, as with -0.4 to 0 places; the result is then a plain zero.
    d.negative_ = value.negative_ && q != 0;
    return d;
}

Decimal Decimal::FromDouble(double value) {
    // The limit reads as the double 2^96, one above the largest magnitude. NaN and infinities must
    // be stopped here too, since their printed form has no digits to index.
    if (!std::isfinite(value) || std::fabs(value) >= 7.9228162514264338e28) Overflow();
    if (value == 0) return Decimal();
    // 15 significant digits of the exact value, half away from zero.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.40e", std::fabs(value));
    std::string digits;
    // Collects digits only, which also skips the decimal point whichever character the C locale
    // uses for it.
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);
    const int exponent = std::atoi(p + 1);
    // 41 digits are enough to round at the 15th: the exact tail cannot be 4999... beyond that.
    const bool up = digits[15] >= '5';
    digits.resize(15);
    Wide m;
    for (char c : digits) {
        m.MulSmall(10);
        m.AddSmall(static_cast<uint64_t>(c - '0'));
    }
    // A carry may make this a 16-digit 10^15, which needs no special care: the value stays right
    // and the zeros are trimmed below.
    if (up) m.AddSmall(1);
    // value = m * 10^(exponent - 14)
    int scale = 14 - exponent;
    // Large values have no decimals, so the missing zeros are multiplied in: 1e20 starts at scale
    // -6 and takes six factors of ten.
    for (; scale < 0; ++scale) m.MulSmall(10);
    // Drops trailing zeros only while there are decimals. For 0.1, m is 10^14 at scale 15, which
    // shrinks to 1 at scale 1. Testing the lowest limb alone would not give the last decimal digit
    // of a wider value, but with a positive scale m is at most 10^15 and fits that limb.
    while (scale > 0 && m.limb[0] % 10 == 0 && !m.IsZero()) {
        m.DivSmall(10);
        --scale;
    }
    // Here m is at most 10^15 and the scale at least 44, so the value is 10^-29 or less and would
    // round to zero at 28 places anyway.
    if (scale > MaxScale + 15) return Decimal();
    const Decimal result = DecimalMath::Normalize(m, scale, value < 0);
    return result.IsZero() ? Decimal() : result; // too small to show: a plain 0

}

Decimal Decimal::FromFloat(float value) {
    if (!std::isfinite(value)) Overflow();
    // Seven significant digits, then as a double of that text.
    char buffer[32];
    // Printing at float precision hides the noise that widening exposes: 0.1f prints as
    // 1.000000e-01 and becomes 0.1, whereas its exact double would give 0.100000001490116.
    // Printing and reading back use the same C locale, so they agree on the decimal point.
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    return FromDouble(std::strtod(buffer, nullptr));
}

double Decimal::ToDouble() const {
    const std::string text = ToString();
    double result = 0;
    // from_chars ignores the C locale and expects a point, which suits the invariant text from
    // ToString().
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

int64_t Decimal::ToInt64() const {
    // Integer division discards the decimals, so both 2.9 and -2.9 have the whole part 2.
    const u128 whole = Magnitude() / Pow10(scale_);
    // The negative side reaches one further, to a magnitude of 2^63.
    if (negative_ ? whole > static_cast<u128>(INT64_MAX) + 1 : whole > static_cast<u128>(INT64_MAX))
        throw OverflowException("Value was either too large or too small for an Int64.");
    // The negation is done in unsigned arithmetic because 2^63 has no positive int64 form; it
    // wraps to the smallest int64.
    return negative_ ? static_cast<int64_t>(0 - static_cast<uint64_t>(whole)) : static_cast<int64_t>(whole);
}

bool Decimal::TryParse(std::string_view text, Decimal& result) { return TryParse(text, CultureInfo::Invariant(), result); }

// The result is assigned only on success, so a failed parse leaves the caller's value as it was.
bool Decimal::TryParse(std::string_view text, const CultureInfo& culture, Decimal& result) {
    const NumberFormatInfo& nf = culture.NumberFormat;
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (text.starts_with(nf.NegativeSign)) {
        negative = true;
        text.remove_prefix(nf.NegativeSign.size());
    } else if (text.starts_with(nf.PositiveSign)) {
        text.remove_prefix(nf.PositiveSign.size());
    }
    Wide m;
    int scale = 0;
    // Counts digits from the first non-zero one, so leading zeros do not use up the 60 places.
    // Sixty digits need fewer than 200 bits and fit the wide magnitude.
    int significant = 0;
    bool seenDigit = false, seenPoint = false, sticky = false;
    int droppedIntegerDigits = 0;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (significant == 0 && c == '0') {
                // A zero ahead of the first significant digit adds nothing to m, but after the
                // point it still shifts the value: 0.05 ends as m = 5 at scale 2.
                if (seenPoint) ++scale;
            } else if (significant < 60) {
                m.MulSmall(10);
                m.AddSmall(static_cast<uint64_t>(c - '0'));
                ++significant;
                if (seenPoint) ++scale;
            } else {
                // Far beyond what can be kept: only whether it is zero matters.
                if (c != '0') sticky = true;
                if (!seenPoint) ++droppedIntegerDigits;
            }
            ++i;
        } else if (!seenPoint && text.compare(i, nf.NumberDecimalSeparator.size(), nf.NumberDecimalSeparator) == 0) {
            seenPoint = true;
            i += nf.NumberDecimalSeparator.size();
        } else if (!seenPoint && seenDigit && !nf.NumberGroupSeparator.empty() &&
                   text.compare(i, nf.NumberGroupSeparator.size(), nf.NumberGroupSeparator) == 0) {
            // Group separators are skipped without checking group sizes, so with a comma as
            // separator both 1,234 and 12,34 read as 1234. They are accepted only after a digit
            // and before the decimal point.
            i += nf.NumberGroupSeparator.size();
        } else {
            return false;
        }
    }
    // Rejects empty text, a lone sign and a lone decimal separator.
    if (!seenDigit) return false;
    if (droppedIntegerDigits > 0) return false; // beyond 60 integer digits cannot fit
    try {
        // Leading zeros after the point only raise the scale; trim the excess past 28 places.
        result = DecimalMath::Normalize(m, scale, negative, sticky);
    } catch (const OverflowException&) {
        // A number too large is reported like bad text, not as an exception.
        return false;
    }
    return true;
}

Decimal Decimal::Parse(std::string_view text) {
    Decimal result;
    // As TryParse also returns false for values out of range, those raise FormatException here,
    // not OverflowException.
    if (!TryParse(text, result)) throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
    return result;
}

} // namespace Engine
