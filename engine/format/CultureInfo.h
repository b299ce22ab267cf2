#pragma once
// The number and date conventions of a culture, as the game's texts need them. Cultures are plain
// values: a caller that wants a variant (a blank as group separator, say) copies one and edits it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct NumberFormatInfo {
    std::string NumberDecimalSeparator = ".";
    std::string NumberGroupSeparator = ",";
    int NumberDecimalDigits = 2;
    int NumberGroupSize = 3;
    std::string NegativeSign = "-";
    std::string PositiveSign = "+";
    std::string PercentSymbol = "%";
    std::string PerMilleSymbol = "\u2030";
    std::string PercentDecimalSeparator = ".";
    std::string PercentGroupSeparator = ",";
    int PercentDecimalDigits = 2;
    // 0 "n %", 1 "n%", 2 "%n", 3 "% n"
    int PercentPositivePattern = 0;
    // 0 "-n %", 1 "-n%", 2 "-%n"
    int PercentNegativePattern = 0;
    std::string CurrencySymbol = "\u00a4";
    std::string CurrencyDecimalSeparator = ".";
    std::string CurrencyGroupSeparator = ",";
    int CurrencyDecimalDigits = 2;
    // 0 "$n", 1 "n$", 2 "$ n", 3 "n $"
    int CurrencyPositivePattern = 0;
    // 0 "($n)", 1 "-$n", 5 "-n$", 8 "-n $"
    int CurrencyNegativePattern = 0;
    std::string NaNSymbol = "NaN";
    std::string PositiveInfinitySymbol = "Infinity";
    std::string NegativeInfinitySymbol = "-Infinity";
};

struct DateTimeFormatInfo {
    std::string ShortDatePattern = "MM/dd/yyyy";
    std::string LongDatePattern = "dddd, dd MMMM yyyy";
    std::string ShortTimePattern = "HH:mm";
    std::string LongTimePattern = "HH:mm:ss";
    std::string MonthDayPattern = "MMMM dd";
    std::string YearMonthPattern = "yyyy MMMM";
    std::string AMDesignator = "AM";
    std::string PMDesignator = "PM";
    std::string DateSeparator = "/";
    std::string TimeSeparator = ":";
    std::array<std::string, 7> DayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> AbbreviatedDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::array<std::string, 12> MonthNames{"January", "February", "March", "April", "May", "June",
                                           "July", "August", "September", "October", "November", "December"};
    std::array<std::string, 12> AbbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Used for "MMMM" next to a day number ("1 мая"); same as MonthNames where a language has no such form.
    std::array<std::string, 12> MonthGenitiveNames = MonthNames;
};

class CultureInfo {
public:
    // The invariant culture (name "").
    CultureInfo() = default;

    std::string Name;
    NumberFormatInfo NumberFormat;
    DateTimeFormatInfo DateTimeFormat;

    static const CultureInfo& Invariant();
    // The known cultures: "" (invariant), "en-US" and "ru-RU" (as .NET on ICU
    // gives them, so ru-RU groups with a no-break space). Anything else gives nothing.
    static std::optional<CultureInfo> Get(std::string_view name);

    // The calling thread's culture; a thread that never set one sees the process default
    // (invariant until changed). The reference stays valid until this thread sets another.
    static const CultureInfo& Current();
    static void SetCurrent(const CultureInfo& culture);
    // The default for threads that never set their own; also resets the calling thread to it.
    static void SetDefault(const CultureInfo& culture);
};

// Sets the calling thread's culture for one scope and puts the previous one back (tests use it).
class CultureScope {
public:
    explicit CultureScope(const CultureInfo& culture);
    ~CultureScope();
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    CultureInfo previous_;
};

} // namespace Engine
