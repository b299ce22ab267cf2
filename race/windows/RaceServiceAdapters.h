#pragma once
// The race windows' services over the game's own: the level progression, the scene loader and the
// popup system. The race scene installer hands these to RaceFlowServices.
#include "engine/core/Ref.h"
#include "race/windows/RaceWindowSeams.h"

class LevelSystem;

class LevelSystemRaceLevels : public IRaceLevelService {
public:
    // `levels` is held by handle; a level system gone with its scene reads as no rewards.
    explicit LevelSystemRaceLevels(LevelSystem& levels);

    RaceLevelRewards CalculateLevelRewards(int position, float score) override;
    void GiveRewardsToPlayer(const RaceLevelRewards& rewards) override;
    int GetRecommendedScore() override;
    int CalculateScore(int position, int recommendedScore) override;
    void CompleteLevel(float score) override;
    void SetLevel(int levelId, Client::GameMode mode) override;

private:
    Engine::Ref<LevelSystem> levels_;
};

// SceneLoader::Instance() at each call; nothing happens without one (logged).
class SceneLoaderRaceScenes : public IRaceScenes {
public:
    void LoadMenuScene() override;
    Engine::Task<void> RestartGameLevel() override;
    Engine::Task<void> LoadWorldAndLevelScene(std::string levelScene) override;
};

// PopupSystem::Instance() at each call; without one the question is answered "no" at once, so a
// paused race never stays paused behind a popup that cannot appear.
class PopupRaceDialogs : public IRaceDialogs {
public:
    void Show(const std::string& popupKey, const std::string& yesLabel, const std::string& noLabel, Answer onYes,
              Answer onNo) override;
};
