#pragma once
// The single-player career: which level is being played, what a finished level pays, and which
// levels are open. Levels are found by LevelId, except by GetRecommendedScore, which takes the
// list entry at the position of the level id.
//
// It owns the run's one level save record (LevelSave()): the level list screens extend the same
// record it completes levels in, and every write goes out from it. A component of the object
// template "LevelSystem", made once by the project container. Main thread only.
#include <memory>

#include "core/data/GameMode.h"
#include "core/data/LevelSaveData.h"
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

class ISaveSystem;
class LevelSaveStore;

class LevelSystem : public Engine::Component {
public:
    struct LevelRewards {
        int Coins = 0;
        int Gems = 0;
        int Reputation = 0;
        int Position = 0;
        float Score = 0.0f;
    };

    LevelSystem();
    // Copies the current level only; the copy reads its own save when it is created.
    LevelSystem(const LevelSystem& other);
    ~LevelSystem() override;

    // Raised by SetLevel with the level id.
    Engine::UiEvent<int> LevelChanged;

    int CurrentLevelId() const { return _currentLevelId; }
    Client::GameMode CurrentLevelMode() const { return _currentLevelMode; }

    void SetLevel(int levelId, Client::GameMode gameMode);
    // For a reward position (1 is best); zero rewards when the level is unknown.
    LevelRewards CalculateLevelRewards(int position, float score);
    void GiveRewardsToPlayer(const LevelRewards& rewards);
    // Completes the current level, opens the next one and writes the level save.
    void CompleteLevel(float score);
    bool CanCompleteLevel(int levelId, Client::GameMode gameMode) const;
    // The current level's full score target (RecommendedScore x 1000); 0 when unknown.
    int GetRecommendedScore();
    // recommendedPoints / position, truncated; 0 for position 0.
    static int CalculateScore(int position, int recommendedPoints);

    // Replaces the level save service (tests) and loads from it.
    void SetSaveSystem(std::unique_ptr<ISaveSystem> saveSystem);
    // The run's level save record, shared with the level screens.
    LevelSaveStore& LevelSave();
    // The record as it is now; null when none was read.
    const Client::LevelSaveData* Data() const;

    void OnCreate() override;

private:
    // The record, read again when there is none; null (with the error line) when still none.
    Client::LevelSaveData* EnsureData(const char* warning);
    void UnlockNextLevel();
    Client::LevelData* FindLevel(std::vector<Client::LevelData>& levels, int levelId) const;

    int _currentLevelId = 0;
    Client::GameMode _currentLevelMode = Client::GameMode::Circuit;
    std::unique_ptr<LevelSaveStore> _levelSave;
};
