/*
 * Turns race types and game modes into the fixed names used in keys and logs, with a fallback for
 * values outside the lists.
 */
#include "race/windows/RaceTypeName.h"

#include <iterator>

const char* RaceTypeName(RaceType type) {
    // The position in this table is the enum's numeric value, so the order must follow RaceType: 0
    // gives "Circuit", 10 gives "Duel", and 12 is past the end and gives "Unknown".
    static constexpr const char* kNames[] = {"Circuit", "PointToPoint", "Endurance", "LapKnockout",
                                             "Checkpoint", "Elimination", "SpeedTrap", "TimeTrial",
                                             "TimeAttack", "Drift", "Duel", "Free"};
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(std::size(kNames))) return "Unknown";
    return kNames[index];
}

std::string GameModeName(Client::GameMode mode) {
    using Client::GameMode;
    switch (mode) {
    case GameMode::Circuit: return "Circuit";
    case GameMode::Elimination: return "Elimination";
    case GameMode::TimeAttack: return "TimeAttack";
    case GameMode::Duel: return "Duel";
    case GameMode::Drift: return "Drift";
    case GameMode::PointToPoint: return "PointToPoint";
    case GameMode::Test: return "Test";
    case GameMode::Parking: return "Parking";
    }
    // Reached only by a value without a case, so 42 would give "42".
    return std::to_string(static_cast<int>(mode));
}
