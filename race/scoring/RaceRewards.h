#pragma once
// One reward row: what a finishing (or final standing) place pays into the racer profile.
#include <string>

struct RaceRewards {
    int currency = 0;
    int xp = 0;
    std::string vehicleID; // unlocks nothing
    std::string trackID;   // unlocks nothing
    std::string playerPref; // a preference key that gets the integer 1; empty for none
};
