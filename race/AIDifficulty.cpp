/*
 * Maps a level to a pointer into this asset, so the result is valid only while the asset lives.
 */
#include "race/AIDifficulty.h"

#include <string>

#include "engine/log/Debug.h"

const AIDifficultyLevelSettings* AIDifficulty::ForLevel(AIDifficultyLevel level) const {
    switch (level) {
    case AIDifficultyLevel::None: return nullptr;
    case AIDifficultyLevel::Easy: return &easy;
    case AIDifficultyLevel::Medium: return &medium;
    case AIDifficultyLevel::Hard: return &hard;
    }
    // Reached only by values outside the enumeration, as every case returns.
    Engine::Debug::LogError("[AIDifficulty] Unknown difficulty level " + std::to_string(static_cast<int>(level)) +
                            "; the computer driver keeps its own settings.");
    return nullptr;
}
