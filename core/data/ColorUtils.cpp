/*
 * Converts a colour to comma-separated text and back, both ways in the invariant culture, where
 * the decimal sign is a point and cannot be taken for a separator. Reading splits the whole text
 * first and parses numbers only when there are exactly three pieces.
 */
#include "core/data/ColorUtils.h"

#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Debug.h"

#include <vector>

namespace Utils::ColorUtils {

std::string ColorUtils::ColorToString(Engine::Color color) {
    const Engine::CultureInfo& invariant = Engine::CultureInfo::Invariant();
    return Engine::NumberFormat::Format(color.r, "G7", invariant) + "," +
           Engine::NumberFormat::Format(color.g, "G7", invariant) + "," +
           Engine::NumberFormat::Format(color.b, "G7", invariant);
}

Engine::Color ColorUtils::StringToColor(std::optional<std::string_view> colorString) {
    if (!colorString) {
        Engine::Debug::LogWarning("[ColorUtils] Colour text is missing; using white.");
        return Engine::Color::white;
    }
    std::vector<std::string_view> parts;
    std::string_view rest = *colorString;
    // Empty pieces count as parts: "1,,0" gives three with an empty middle one, and an empty text
    // gives one.
    for (;;) {
        const std::size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(comma + 1);
    }
    // "1,0.5,0,1" has four parts and ends here, without the warning that an unreadable number
    // logs.
    if (parts.size() != 3) {
        return Engine::Color::white;
    }
    float channels[3] = {};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!Engine::NumberFormat::TryParseFloat(parts[i], Engine::CultureInfo::Invariant(), channels[i])) {
            Engine::Debug::LogWarning("[ColorUtils] Unreadable colour text \"" + std::string(*colorString) +
                                      "\"; using white.");
            return Engine::Color::white;
        }
    }
    return {channels[0], channels[1], channels[2], 1.0f};
}

} // namespace Utils::ColorUtils
