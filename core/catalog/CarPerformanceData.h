#pragma once
// The tuning categories of a car and the purchasable levels of each.
#include <string>
#include <vector>

// The six TuningData fields, in their order.
enum class PerformanceName : int {
    Engine = 0,
    Turbo = 1,
    Tires = 2,
    Transmission = 3,
    Suspension = 4,
    Nitro = 5,
};

// The rating a category raises.
enum class PerformanceType : int {
    Speed = 0,
    Boost = 1,
    Control = 2,
    Nitro = 3,
};

struct LevelInfo {
    int PerformanceCost = 0; // price of the level
    int PerformanceLevel = 0;
    int LevelIndex = 0;
};

struct CarPerformanceItem {
    ::PerformanceName PerformanceTypeName = ::PerformanceName::Engine;
    std::string PerformanceName; // display name
    std::string PerformanceImage; // sprite name
    std::vector<LevelInfo> LevelInfos;
    PerformanceType performanceType = PerformanceType::Speed;
    float UpgradeValue = 0.0f; // rating gain per level
    int Index = 0;
};

struct CarPerformanceData {
    std::vector<CarPerformanceItem> CarPerformanceItems;

    // Authoring operations.
    void ResetIndex();
    void ResetLevels();
    // Numbers the levels of each item 0, 1, 2, ... in both level fields.
    void CorrectLevels();
};
