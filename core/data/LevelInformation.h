#pragma once
// Rewards and score of one level, taken over from the level catalogue.

namespace Client {

struct LevelInformation {
    int Cost = 0;                                // base coin reward
    float Score = 0.0f;                          // best score reached
    int RecommendedScore = 0;                    // score target in thousands
    int HowMaxReputationWeGiveFromThisLevel = 0; // base reputation reward

    bool operator==(const LevelInformation&) const = default;
};

} // namespace Client
