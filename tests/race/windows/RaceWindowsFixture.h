#pragma once
// A race scene with its window stack: the race rules fixture's manager and cars, the race flow hub
// with recording fakes for the level, task, scene, popup, panel, list and replay services, the
// game time system and an instant screen fader.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GlobalTimeSystem.h"
#include "core/PostProcessEffect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/Task.h"
#include "race/windows/RaceFlowServices.h"
#include "race/windows/RaceWindowSeams.h"
#include "race/windows/RaceWindowsBuilder.h"
#include "tests/race/RaceFixture.h"
#include "ui/BasePopupDialog.h"
#include "ui/GameWindowsManager.h"

namespace RaceWindowsTest {

// Coins and reputation by tier: full, x0.7, x0.4 / x0.5, x0.2 / x0.25.
struct FakeLevels : IRaceLevelService {
    int coins = 1000, gems = 0, reputation = 100;
    int recommended = 5;
    bool throwOnCalculate = false;
    int calculations = 0;
    std::vector<RaceLevelRewards> paid;
    std::vector<float> completed;
    std::vector<std::pair<int, Client::GameMode>> levelsSet;

    RaceLevelRewards CalculateLevelRewards(int position, float score) override {
        ++calculations;
        if (throwOnCalculate) throw std::runtime_error("no level data");
        static constexpr float kCoins[] = {0.2f, 1.0f, 0.7f, 0.4f};
        static constexpr float kReputation[] = {0.25f, 1.0f, 0.7f, 0.5f};
        const int tier = position >= 0 && position <= 3 ? position : 0;
        return {static_cast<int>(coins * kCoins[tier]), gems, static_cast<int>(reputation * kReputation[tier]),
                position, score};
    }
    void GiveRewardsToPlayer(const RaceLevelRewards& rewards) override { paid.push_back(rewards); }
    int GetRecommendedScore() override { return recommended; }
    int CalculateScore(int position, int recommendedScore) override {
        return position == 0 ? 0 : recommendedScore * 1000 / position;
    }
    void CompleteLevel(float score) override { completed.push_back(score); }
    void SetLevel(int levelId, Client::GameMode mode) override { levelsSet.emplace_back(levelId, mode); }
};

struct FakeTasks : IRaceTaskProgress {
    bool hasManager = true;
    std::optional<float> task3Needed = 100.0f;
    std::vector<std::pair<RaceTaskAction, int>> updates;
    bool HasTaskManager() const override { return hasManager; }
    void UpdateTaskProgress(RaceTaskAction action, int value, const std::string&) override {
        updates.emplace_back(action, value);
    }
    std::optional<float> NeededValue(int taskId) const override {
        return taskId == 3 ? task3Needed : std::nullopt;
    }
};

struct FakeScenes : IRaceScenes {
    int menuLoads = 0, restarts = 0;
    float timeScaleAtRestart = -1.0f;
    std::vector<std::string> levelLoads;
    void LoadMenuScene() override { ++menuLoads; }
    Engine::Task<void> RestartGameLevel() override {
        ++restarts;
        timeScaleAtRestart = Engine::Time::timeScale();
        co_return;
    }
    Engine::Task<void> LoadWorldAndLevelScene(std::string scene) override {
        levelLoads.push_back(scene);
        co_return;
    }
};

struct FakeDialogs : IRaceDialogs {
    struct Shown {
        std::string key, yes, no;
        Answer onYes, onNo;
    };
    std::vector<Shown> shown;
    void Show(const std::string& key, const std::string& yes, const std::string& no, Answer onYes,
              Answer onNo) override {
        shown.push_back({key, yes, no, std::move(onYes), std::move(onNo)});
    }
};

struct FakeHud : IRaceHud {
    int findPlayer = 0;
    std::vector<bool> rearView;
    void FindPlayer() override { ++findPlayer; }
    void ToggleRearViewCamera(bool show) override { rearView.push_back(show); }
};

struct FakeList : IRaceEntryList {
    std::vector<std::string> calls;
    void ShowRows(int rows) override { calls.push_back("rows " + std::to_string(rows)); }
    void SetupEntries() override { calls.push_back("setup"); }
    void SetUpdateColors(bool update) override { calls.push_back(update ? "colors" : "no colors"); }
    void UpdateEntryElements() override { calls.push_back("update"); }
    void UpdateValuesForResultPanel() override { calls.push_back("style"); }
};

struct FakeReplay : IRaceReplay {
    std::vector<std::string> calls;
    void StartReplay() override { calls.push_back("start"); }
    void OpenReplayPanel() override { calls.push_back("panel"); }
};

// The race rules fixture's vehicles, with a settable game-mode flag.
struct Vehicles : RaceTest::RecordingVehicles {
    bool inGameMode = true;
    bool IsCarInGameMode(RaceCompetitor&) override { return inGameMode; }
};

class RaceWindowsFixture : public RaceTest::RaceFixture {
protected:
    ~RaceWindowsFixture() override {
        RaceManager::RaceFinished.Clear();
        Engine::Time::SetTimeScale(1.0f);
    }

    // The race manager, the hub and the window stack, as the race scene has them before its first
    // frame. The stack opens the pre-race window on that frame.
    void BuildScene(RaceType type, int opponents = 3, bool withGrid = true) {
        std::vector<float> speeds(static_cast<std::size_t>(opponents), 20.0f);
        MakeManager(type, opponents, 1, speeds);
        manager->windows = nullptr;
        manager->vehicles = &vehicles2;
        auto& hubObject = world.CreateObject("RaceFlow");
        hub = &hubObject.AddComponent<RaceFlowServices>();
        time = &world.CreateObject("TimeSystem").AddComponent<GlobalTimeSystem>();
        effect = &world.CreateObject("PostProcessEffect").AddComponent<PostProcessEffect>();
        effect->Fader()._duration = 0.0f;
        hub->timeSystem = time;
        hub->postProcess = effect;
        hub->levels = &levels;
        hub->tasks = &tasks;
        hub->scenes = &scenes;
        hub->dialogs = &dialogs;
        hub->hud = &hud;
        hub->startingGrid = withGrid ? &grid : nullptr;
        hub->raceResults = &results;
        hub->replay = &replay;
        windowsUi = RaceWindowsBuilder::Build(hub);
    }

    // The scene installer's part: rules, grid, the assembled car.
    void AssemblePlayerCar() {
        manager->InitRace();
        manager->SetupGridPositions();
        manager->PlayerIsReady.Invoke();
    }

    // From scene start to the running race: first frame, car ready, world streamed in.
    void StartRace() {
        world.StepFrame();
        AssemblePlayerCar();
        world.StepFrame();
        RaceManager::GrivoIsReady.Invoke();
        world.StepFrame();
    }

    // The player's result as the race manager holds it at the finish.
    RaceCompetitor& Finish(int position, float points = 0.0f, float distance = 500.0f, float time = 83.25f) {
        RaceCompetitor* player = manager->GetPlayerCompetitor();
        EXPECT_NE(player, nullptr);
        player->position = position;
        player->totalPoints = points;
        player->totalDistance = distance;
        player->totalRaceTime = time;
        player->finished = true;
        return *player;
    }

    BaseWindowView* Current() const { return windowsUi.Stack->CurrentWindow(); }

    // A popup dialog object, as the popup system makes one.
    BasePopupDialog& MakeDialog() { return world.CreateObject("Popup").AddComponent<BasePopupDialog>(); }

    FakeLevels levels;
    FakeTasks tasks;
    FakeScenes scenes;
    FakeDialogs dialogs;
    FakeHud hud;
    FakeList grid, results;
    FakeReplay replay;
    Vehicles vehicles2;
    RaceFlowServices* hub = nullptr;
    GlobalTimeSystem* time = nullptr;
    PostProcessEffect* effect = nullptr;
    RaceWindows windowsUi;
};

} // namespace RaceWindowsTest
