#pragma once
// Data asset: how the computer driver drives at each difficulty level. The driver copies the set of
// the race manager's chosen level when it starts.
#include "race/RaceTypes.h"

struct AIDifficultyLevelSettings {
    float throttleSensitivity = 1.0f;
    float brakeSensitivity = 1.0f;
    float steerSensitivity = 1.0f;
    float boostProbability = 0.0f; // 0..1: chance that a due nitro boost is taken
    float speedModifier = 1.0f;    // scales the nodes' target speeds
};

struct AIDifficulty {
    AIDifficultyLevelSettings easy;
    AIDifficultyLevelSettings medium;
    AIDifficultyLevelSettings hard;

    // The settings of a level; null for None (the driver keeps its own). A value outside the
    // enumeration (a damaged scene setting) is logged and also gives null.
    const AIDifficultyLevelSettings* ForLevel(AIDifficultyLevel level) const;
};
