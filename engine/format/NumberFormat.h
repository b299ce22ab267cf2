#pragma once
// Number to text the way the game's C# code formatted it: standard formats ("N0", "F2", "G7",
// "P0", "D2", "E3", "C", "R", "X"), custom patterns ("0.00", "#,0", "##.##", "00", "0.",
// literals in quotes, sections split by ';', "%"), under a culture.
//
// Rounding: standard formats round the exact binary value half away from zero ("F0" of 2.5 is
// "3", "F2" of 1.005 is "1.00" because 1.005 is really 1.00499...). Custom patterns first take
// 15 significant digits of a double (7 of a float) and round those, so "0.00" of 1.005 is "1.01".
// A negative float that rounds to zero keeps its sign in standard formats ("-0.00"); integers and
// decimals never show "-0". Empty format: a double or float in its shortest round-trip text.
//
// Bad format strings throw FormatException: they are programming errors, not data errors.
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

class CultureInfo;
class Decimal;

class NumberFormat {
public:
    static std::string Format(double value, std::string_view format, const CultureInfo& culture);
    static std::string Format(float value, std::string_view format, const CultureInfo& culture);
    static std::string Format(int value, std::string_view format, const CultureInfo& culture);
    static std::string Format(unsigned value, std::string_view format, const CultureInfo& culture);
    static std::string Format(long value, std::string_view format, const CultureInfo& culture);
    static std::string Format(unsigned long value, std::string_view format, const CultureInfo& culture);
    static std::string Format(long long value, std::string_view format, const CultureInfo& culture);
    static std::string Format(unsigned long long value, std::string_view format, const CultureInfo& culture);
    static std::string Format(const Decimal& value, std::string_view format, const CultureInfo& culture);

    // Current culture.
    template <typename T>
    static std::string Format(T value, std::string_view format = {});

    // Invariant: the shortest text that reads back to the same value ("0.1", "1E+20", "-0").
    static std::string RoundTrip(double value);
    static std::string RoundTrip(float value);

    // double.Parse / int.Parse rules: blanks around, a leading sign, digits; doubles also take a
    // decimal separator, group separators and an exponent, and the NaN and infinity symbols.
    // False (result untouched) on anything else, including overflow of an integer.
    static bool TryParseDouble(std::string_view text, double& result);
    static bool TryParseDouble(std::string_view text, const CultureInfo& culture, double& result);
    static bool TryParseFloat(std::string_view text, float& result);
    static bool TryParseFloat(std::string_view text, const CultureInfo& culture, float& result);
    static bool TryParseInt(std::string_view text, int& result);
    static bool TryParseInt64(std::string_view text, int64_t& result);
};

} // namespace Engine
