/*
 * Converts the two statistic enumerations to their member names and back, with the setters
 * comparing against ToString so that each spelling is kept in one place.
 */
#include "ui/stats/Stat.h"

namespace Tallyon {

const char* ToString(TypeOfStat type) {
    switch (type) {
    case TypeOfStat::Numerical: return "Numerical";
    case TypeOfStat::Percentage: return "Percentage";
    case TypeOfStat::TimeSpan: return "TimeSpan";
    }
    // Reached when the value is no named member, such as 3 cast from an integer.
    return "";
}

const char* ToString(HowToDisplayTimeStat display) {
    switch (display) {
    case HowToDisplayTimeStat::JustSeconds: return "JustSeconds";
    case HowToDisplayTimeStat::JustMinutes: return "JustMinutes";
    case HowToDisplayTimeStat::JustHours: return "JustHours";
    case HowToDisplayTimeStat::JustDays: return "JustDays";
    case HowToDisplayTimeStat::All: return "All";
    }
    return "";
}

// The match is exact, including case. A new enumerator has to be added to this list as well as to
// ToString.
void Stat::SetTypeOfStatString(const std::string& name) {
    for (TypeOfStat t : {TypeOfStat::Numerical, TypeOfStat::Percentage, TypeOfStat::TimeSpan})
        if (name == ToString(t)) typeOfStat = t;
}

void Stat::SetTypeOfTimeStatString(const std::string& name) {
    for (HowToDisplayTimeStat d : {HowToDisplayTimeStat::JustSeconds, HowToDisplayTimeStat::JustMinutes,
                                   HowToDisplayTimeStat::JustHours, HowToDisplayTimeStat::JustDays,
                                   HowToDisplayTimeStat::All})
        if (name == ToString(d)) howToDisplayTimeStat = d;
}

} // namespace Tallyon
