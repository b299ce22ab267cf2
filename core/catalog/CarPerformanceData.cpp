/*
 * Rewrites the index fields of tuning items and levels in place, leaving costs and names alone.
 * After CorrectLevels a level's two numbers equal its position, while ResetLevels sets both to 0.
 */
#include "core/catalog/CarPerformanceData.h"

void CarPerformanceData::ResetIndex() {
    for (auto& item : CarPerformanceItems) item.Index = 0;
}

void CarPerformanceData::ResetLevels() {
    for (auto& item : CarPerformanceItems)
        for (auto& level : item.LevelInfos) level.PerformanceLevel = level.LevelIndex = 0;
}

void CarPerformanceData::CorrectLevels() {
    for (auto& item : CarPerformanceItems)
        for (std::size_t i = 0; i < item.LevelInfos.size(); ++i)
            item.LevelInfos[i].PerformanceLevel = item.LevelInfos[i].LevelIndex = static_cast<int>(i);
}
