/*
 * Fills one row of the statistics screen from a record, choosing the text format by the record's
 * type. Plain numbers come from the record itself, percentages from two other records looked up
 * through StatMaster, and time spans from seconds held as text. When a needed input is missing,
 * the value label keeps its previous text.
 */
#include "ui/stats/StatElementUI.h"

#include <charconv>
#include <string>

#include "engine/format/NumberFormat.h"
#include "engine/ui/Text.h"
#include "ui/stats/Stat.h"
#include "ui/stats/StatMaster.h"

namespace Tallyon {

namespace {

// from_chars stops at the first character it cannot use, so the end check is what rejects "12.5"
// or "12s".
bool ParseSeconds(const std::string& text, long long& seconds) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, seconds);
    return !text.empty() && ec == std::errc() && ptr == end;
}

} // namespace

void StatElementUI::SetStatValues(const Stat& stat) {
    if (Engine::Text* title = statTitle.Get()) title->SetText(stat.name);
    if (Engine::Text* description = statDescription.Get()) description->SetText(stat.description);
    Engine::Text* value = valueText.Get();
    if (value == nullptr) return;
    switch (stat.typeOfStat) {
    case TypeOfStat::Numerical:
        value->SetText(Engine::NumberFormat::Format(stat.value));
        break;
    case TypeOfStat::Percentage: {
        const Stat* denominator = StatMaster::GetStat(stat.linkedStat1);
        const Stat* numerator = StatMaster::GetStat(stat.linkedStat2);
        if (denominator == nullptr || numerator == nullptr) return;
        // A numerator of 3 and a denominator of 4 give 75 before formatting.
        value->SetText(Engine::NumberFormat::Format(numerator->value / denominator->value * 100.0f) + "%");
        break;
    }
    case TypeOfStat::TimeSpan: {
        long long s = 0;
        // A count that is not a whole number of seconds shows as it was.
        if (!ParseSeconds(stat.timeSpan, s)) return;
        switch (stat.howToDisplayTimeStat) {
        case HowToDisplayTimeStat::JustSeconds: value->SetText(stat.timeSpan + "s"); break;
        // Integer division drops the remainder, so 119 seconds show as "1m".
        case HowToDisplayTimeStat::JustMinutes: value->SetText(std::to_string(s / 60) + "m"); break;
        case HowToDisplayTimeStat::JustHours: value->SetText(std::to_string(s / 3600) + "h"); break;
        case HowToDisplayTimeStat::JustDays: value->SetText(std::to_string(s / 86400) + "d"); break;
        // Each unit subtracts what the larger one already covers: 93784 seconds give 1 day, 26 -
        // 24 = 2 hours, 1563 - 1560 = 3 minutes and 4 seconds, shown as "1d 2h 3m 4s".
        case HowToDisplayTimeStat::All:
            value->SetText(std::to_string(s / 86400) + "d " + std::to_string(s / 3600 - 24 * (s / 86400)) + "h " +
                           std::to_string(s / 60 - 60 * (s / 3600)) + "m " + std::to_string(s % 60) + "s");
            break;
        }
        break;
    }
    }
}

} // namespace Tallyon
