#pragma once
// DateTime to text and back with .NET's standard and custom patterns.
#include "engine/format/DateTime.h"

#include <string>
#include <string_view>

namespace Engine {

class CultureInfo;

class DateTimeFormat {
public:
    // Throws FormatException for an unknown one-letter format or a bad pattern.
    static std::string Format(const DateTime& value, std::string_view format, const CultureInfo& culture);
    static bool TryParseRoundTrip(std::string_view text, DateTime& result, TimeSpan* utcOffset = nullptr);
    static bool TryParseExact(std::string_view text, std::string_view format, const CultureInfo& culture,
                              DateTime& result);
    static bool TryParse(std::string_view text, const CultureInfo& culture, DateTime& result);

    // The offset of local time from UTC that "K"/"z" print for Local times and that round-trip
    // parsing converts to. The device clock sets it from its time zone; zero until then.
    static TimeSpan LocalUtcOffset();
    static void SetLocalUtcOffset(TimeSpan offset);
};

} // namespace Engine
