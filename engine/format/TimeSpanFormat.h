#pragma once
// TimeSpan to text and back: the standard "c", "g" and "G" forms and the custom patterns
// ("hh\\:mm\\:ss", "mm\\:ss\\.fff", "d\\.hh"). Custom patterns show the components without a
// sign (hours are the hour component, 0..23) and need separators escaped or quoted.
#include "engine/format/TimeSpan.h"

#include <string>
#include <string_view>

namespace Engine {

class CultureInfo;

class TimeSpanFormat {
public:
    // Throws FormatException for a bad pattern (an unescaped ':' included, as .NET does).
    static std::string Format(TimeSpan value, std::string_view format, const CultureInfo& culture);
    static bool TryParse(std::string_view text, TimeSpan& result);
};

} // namespace Engine
