#pragma once
// An exact decimal number for prices: a 96-bit magnitude, a sign and a power-of-ten scale of
// 0..28, so it holds 28-29 significant digits, as the platform decimal of C# does. The scale is
// part of the value's text (1.50 prints as "1.50") but not of its equality (1.50 == 1.5).
// Arithmetic that needs more digits rounds half to even; overflow throws OverflowException.
#include <compare>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class CultureInfo;

class OverflowException : public std::overflow_error {
public:
    explicit OverflowException(const std::string& message) : std::overflow_error(message) {}
};

enum class MidpointRounding { ToEven, AwayFromZero, ToZero, ToNegativeInfinity, ToPositiveInfinity };

class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    Decimal(int value) : Decimal(static_cast<long long>(value)) {}
    Decimal(long value) : Decimal(static_cast<long long>(value)) {}
    Decimal(long long value);
    Decimal(unsigned value) : Decimal(static_cast<unsigned long long>(value)) {}
    Decimal(unsigned long value) : Decimal(static_cast<unsigned long long>(value)) {}
    Decimal(unsigned long long value);
    // magnitude < 2^96 (the two words, high then low), scale 0..28; throws ArgumentOutOfRangeException otherwise.
    Decimal(uint32_t high, uint64_t low, int scale, bool negative);

    static Decimal Zero() { return Decimal(); }
    static Decimal One() { return Decimal(1); }
    static Decimal MaxValue();
    static Decimal MinValue();

    // As the C# cast does: the double rounded to 15 significant digits (a float to 7), trailing
    // zeros dropped, so 0.1 becomes exactly 0.1. NaN, infinities and values beyond MaxValue throw
    // OverflowException; values below 1e-28 become 0.
    static Decimal FromDouble(double value);
    static Decimal FromFloat(float value);
    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    // Towards zero; throws OverflowException outside the int64 range.
    int64_t ToInt64() const;

    // Number style: blanks around, a leading sign, digits with group separators, one decimal
    // separator (no exponent). Digits beyond what fits are rounded. False on anything else.
    static bool TryParse(std::string_view text, Decimal& result);
    static bool TryParse(std::string_view text, const CultureInfo& culture, Decimal& result);
    // Throws FormatException on bad text.
    static Decimal Parse(std::string_view text);

    Decimal operator-() const;
    Decimal operator+(const Decimal& other) const;
    Decimal operator-(const Decimal& other) const;
    Decimal operator*(const Decimal& other) const;
    // To as many digits as fit (28 decimals at most); division by zero throws DivideByZeroException.
    Decimal operator/(const Decimal& other) const;
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    bool operator==(const Decimal& other) const { return Compare(*this, other) == 0; }
    std::strong_ordering operator<=>(const Decimal& other) const { return Compare(*this, other) <=> 0; }
    static int Compare(const Decimal& a, const Decimal& b);

    // To `decimals` places (0..28); a value with fewer places is returned unchanged.
    static Decimal Round(const Decimal& value, int decimals = 0, MidpointRounding mode = MidpointRounding::ToEven);
    static Decimal Round(const Decimal& value, MidpointRounding mode) { return Round(value, 0, mode); }
    static Decimal Truncate(const Decimal& value) { return Round(value, 0, MidpointRounding::ToZero); }
    static Decimal Floor(const Decimal& value) { return Round(value, 0, MidpointRounding::ToNegativeInfinity); }
    static Decimal Ceiling(const Decimal& value) { return Round(value, 0, MidpointRounding::ToPositiveInfinity); }

    int Scale() const { return scale_; }
    bool IsNegative() const { return negative_; }
    bool IsZero() const { return high_ == 0 && low_ == 0; }
    // The magnitude's digits without the decimal point ("150" for 1.50, "0" for zero).
    std::string UnscaledDigits() const;

    // Invariant "G": every stored digit ("1.50", "-0.5", "2500").
    std::string ToString() const;
    // Current culture.
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const CultureInfo& culture) const;

private:
    unsigned __int128 Magnitude() const { return (static_cast<unsigned __int128>(high_) << 64) | low_; }
    void SetMagnitude(unsigned __int128 value);

    uint64_t low_ = 0;
    uint32_t high_ = 0;
    uint8_t scale_ = 0;
    bool negative_ = false;

    friend struct DecimalMath;
};

class DivideByZeroException : public std::domain_error {
public:
    DivideByZeroException() : std::domain_error("Attempted to divide by zero.") {}
};

} // namespace Engine
