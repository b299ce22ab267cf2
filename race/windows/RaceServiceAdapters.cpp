/*
 * Forwards the race windows' service calls to the level system, the scene loader and the popup
 * system. The level system is held by handle, while the other two are looked up at each call, so
 * they may appear or vanish between calls. When a target is missing, the call falls back to a zero
 * result, a log line or a "no" answer instead of failing.
 */
#include "race/windows/RaceServiceAdapters.h"

#include "core/SceneLoader.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"
#include "race/career/LevelSystem.h"
#include "ui/PopupSystem.h"

LevelSystemRaceLevels::LevelSystemRaceLevels(LevelSystem& levels) : levels_(&levels) {}

RaceLevelRewards LevelSystemRaceLevels::CalculateLevelRewards(int position, float score) {
    LevelSystem* levels = levels_.Get();
    if (levels == nullptr) return {};
    const LevelSystem::LevelRewards r = levels->CalculateLevelRewards(position, score);
    // The braces fill by position, so this order must match the fields of RaceLevelRewards:
    // swapping Coins and Gems would still compile.
    return {r.Coins, r.Gems, r.Reputation, r.Position, r.Score};
}

void LevelSystemRaceLevels::GiveRewardsToPlayer(const RaceLevelRewards& rewards) {
    if (LevelSystem* levels = levels_.Get())
        levels->GiveRewardsToPlayer({rewards.Coins, rewards.Gems, rewards.Reputation, rewards.Position, rewards.Score});
}

int LevelSystemRaceLevels::GetRecommendedScore() {
    LevelSystem* levels = levels_.Get();
    // Without a level system the recommended score is 0, so callers must accept that value.
    return levels != nullptr ? levels->GetRecommendedScore() : 0;
}

int LevelSystemRaceLevels::CalculateScore(int position, int recommendedScore) {
    // A static call, so it gives a score even when the level system is gone.
    return LevelSystem::CalculateScore(position, recommendedScore);
}

void LevelSystemRaceLevels::CompleteLevel(float score) {
    if (LevelSystem* levels = levels_.Get()) levels->CompleteLevel(score);
}

void LevelSystemRaceLevels::SetLevel(int levelId, Client::GameMode mode) {
    if (LevelSystem* levels = levels_.Get()) levels->SetLevel(levelId, mode);
}

void SceneLoaderRaceScenes::LoadMenuScene() {
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadMenuScene();
    else Engine::Debug::LogError("[RaceWindows] No scene loader to return to the garage");
}

Engine::Task<void> SceneLoaderRaceScenes::RestartGameLevel() {
    // Without a loader the task still completes normally, so an awaiting caller sees no exception,
    // only the log line.
    if (SceneLoader* loader = SceneLoader::Instance()) co_await loader->RestartGameLevel();
    else Engine::Debug::LogError("[RaceWindows] No scene loader to restart the level");
}

Engine::Task<void> SceneLoaderRaceScenes::LoadWorldAndLevelScene(std::string levelScene) {
    // The name was taken by value, so it lives in the coroutine frame and can be moved on from
    // there.
    if (SceneLoader* loader = SceneLoader::Instance()) co_await loader->LoadWorldAndLevelScene(std::move(levelScene));
    else Engine::Debug::LogError("[RaceWindows] No scene loader to load the level");
}

void PopupRaceDialogs::Show(const std::string& popupKey, const std::string& yesLabel, const std::string& noLabel,
                            Answer onYes, Answer onNo) {
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) {
        Engine::Debug::LogWarning("[RaceWindows] No popup system for \"" + popupKey + "\"");
        // Runs before Show returns and passes a null dialog, so each onNo callback must accept
        // null, as DestroyDialog does.
        if (onNo) onNo(nullptr);
        return;
    }
    popups->Show(popupKey, yesLabel, noLabel, {}, {}, std::move(onYes), std::move(onNo));
}
