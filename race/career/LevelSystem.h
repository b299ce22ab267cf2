#pragma once
// The single-player career: which level is being played, what a finished level pays, and which
// levels are open. Levels are found by LevelId, except by GetRecommendedScore, which takes the
// list entry at the position of the level id.
//
// It keeps the level save it loaded when it was created (or loaded again when it had none) and
// writes that copy back at each completion; the level list screens keep their own copy of the
// same file. A component of the object template "LevelSystem", made once by the project
// container. Main thread only.
#include <memory>

#include "core/data/GameMode.h"
#include "core/data/LevelSaveData.h"
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

class ISaveSystem;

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
    // Copies the current level only; the copy loads its own save when it is created.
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
    // The copy this service works on; null when none was loaded.
    const Client::LevelSaveData* Data() const { return _myData.get(); }

    void OnCreate() override;

private:
    // Loads the save into _myData; a file that cannot be read leaves it empty (logged).
    void LoadData();
    // Loads again when empty; false (with the error line) when there is still nothing.
    bool EnsureData(const char* warning);
    void UnlockNextLevel();
    Client::LevelData* FindLevel(std::vector<Client::LevelData>& levels, int levelId) const;

    int _currentLevelId = 0;
    Client::GameMode _currentLevelMode = Client::GameMode::Circuit;
    std::unique_ptr<ISaveSystem> _saveSystem;
    std::unique_ptr<Client::LevelSaveData> _myData;
};
