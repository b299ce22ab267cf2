#pragma once
// Data asset: how the computer driver drives at each difficulty level. The driver copies the set of
// the race manager's chosen level when it starts.
#include "race/RaceTypes.h"

// A level left as created drives like a computer driver without a difficulty.
struct AIDifficultyLevelSettings {
    float throttleSensitivity = 0.8f;
    float brakeSensitivity = 0.25f;
    float steerSensitivity = 0.5f;
    float boostProbability = 0.25f; // 0..1: chance that a due nitro boost is taken
    float speedModifier = 1.0f;     // scales the nodes' target speeds
};

struct AIDifficulty {
    AIDifficultyLevelSettings easy;
    AIDifficultyLevelSettings medium;
    AIDifficultyLevelSettings hard;

    // The settings of a level; null for None (the driver keeps its own). A value outside the
    // enumeration (a damaged scene setting) is logged and also gives null.
    const AIDifficultyLevelSettings* ForLevel(AIDifficultyLevel level) const;
};
