#pragma once
// What the race windows need from services that live elsewhere (level progression, tasks, scene
// changes, popups, the race panel and its lists, the replay), behind small interfaces so the windows
// run and are tested on their own. RaceFlowServices holds one of each; a null pointer means "not
// there" and the window goes on without it (logging where the player would miss something).
#include <functional>
#include <optional>
#include <string>

#include "core/data/GameMode.h"

namespace Engine {
template <typename T>
class Task;
}
class BasePopupDialog;

// One level's payout: coins, gems and reputation, for a reward tier (1 = full .. 3, 0 = none).
struct RaceLevelRewards {
    int Coins = 0;
    int Gems = 0;
    int Reputation = 0;
    int Position = 0;
    float Score = 0.0f;
};

// The current level of the level progression.
class IRaceLevelService {
public:
    virtual ~IRaceLevelService() = default;
    virtual RaceLevelRewards CalculateLevelRewards(int position, float score) = 0;
    // Adds the coins, gems and reputation to the session.
    virtual void GiveRewardsToPlayer(const RaceLevelRewards& rewards) = 0;
    virtual int GetRecommendedScore() = 0;
    virtual int CalculateScore(int position, int recommendedScore) = 0;
    // Marks the current level done and opens the next; writes the level save.
    virtual void CompleteLevel(float score) = 0;
    virtual void SetLevel(int levelId, Client::GameMode mode) = 0;
};

enum class RaceTaskAction { CompleteRace, WinRace, DriftTime };

// Task progress of the task system.
class IRaceTaskProgress {
public:
    virtual ~IRaceTaskProgress() = default;
    // False when the task system has no task manager (nothing is reported then).
    virtual bool HasTaskManager() const = 0;
    virtual void UpdateTaskProgress(RaceTaskAction action, int value, const std::string& customActionId) = 0;
    // The needed value of a catalogued task; none when the catalogue has no such task.
    virtual std::optional<float> NeededValue(int taskId) const = 0;
};

// Scene changes of the scene loader.
class IRaceScenes {
public:
    virtual ~IRaceScenes() = default;
    // Starts the change to the garage and returns at once.
    virtual void LoadMenuScene() = 0;
    virtual Engine::Task<void> RestartGameLevel() = 0;
    virtual Engine::Task<void> LoadWorldAndLevelScene(std::string levelScene) = 0;
};

// Two-button questions by popup key. The callbacks destroy the dialog.
class IRaceDialogs {
public:
    using Answer = std::function<void(BasePopupDialog*)>;
    virtual ~IRaceDialogs() = default;
    virtual void Show(const std::string& popupKey, const std::string& yesLabel, const std::string& noLabel,
                      Answer onYes, Answer onNo) = 0;
};

// The in-race panel.
class IRaceHud {
public:
    virtual ~IRaceHud() = default;
    virtual void FindPlayer() = 0;
    virtual void ToggleRearViewCamera(bool show) = 0;
};

// A list with one row per competitor (the starting grid, the race results).
class IRaceEntryList {
public:
    virtual ~IRaceEntryList() = default;
    // Activates the list and its first `rows` row objects.
    virtual void ShowRows(int rows) = 0;
    virtual void SetupEntries() = 0;
    virtual void SetUpdateColors(bool update) = 0;
    virtual void UpdateEntryElements() = 0;
    virtual void UpdateValuesForResultPanel() = 0;
};

// The race replay and its window.
class IRaceReplay {
public:
    virtual ~IRaceReplay() = default;
    virtual void StartReplay() = 0;
    virtual void OpenReplayPanel() = 0;
};
