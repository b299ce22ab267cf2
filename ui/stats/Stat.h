#pragma once
// One player statistic as "Stats.json" stores it, and the file's root record.
#include <string>
#include <vector>

namespace Tallyon {

enum class TypeOfStat : int { Numerical = 1, Percentage = 2, TimeSpan = 4 };
enum class HowToDisplayTimeStat : int { JustSeconds = 1, JustMinutes = 2, JustHours = 4, JustDays = 8, All = 16 };

const char* ToString(TypeOfStat type);
const char* ToString(HowToDisplayTimeStat display);

struct Stat {
    Stat() = default;
    // A new record of a list that holds `existingCount` records.
    explicit Stat(int existingCount) : id(existingCount + 1) {}

    int id = 1;
    std::string name = "Name of the Stat";
    std::string description = "Description of the Stat";
    float value = 0.0f;
    bool trackStat = true;    // counting and ticking only while set
    bool showStatInUI = false;
    std::string linkedStat1;  // denominator of a percentage
    std::string linkedStat2;  // numerator of a percentage
    std::string timeSpan = "1"; // seconds of a time span, as decimal text
    TypeOfStat typeOfStat = TypeOfStat::Numerical;
    HowToDisplayTimeStat howToDisplayTimeStat = HowToDisplayTimeStat::JustHours;

    // The enumerations by member name; an unknown name leaves the value unchanged.
    std::string typeOfStatString() const { return ToString(typeOfStat); }
    void SetTypeOfStatString(const std::string& name);
    std::string typeOfTimeStatString() const { return ToString(howToDisplayTimeStat); }
    void SetTypeOfTimeStatString(const std::string& name);
};

struct RuntimeStatList {
    std::vector<Stat> StatList;
};

} // namespace Tallyon
