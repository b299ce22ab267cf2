#pragma once
// Two development components that drive the task system without playing; nothing in the game
// creates them, they act only when placed in a scene. `TaskSystemExample` fires a random game event
// every `demoUpdateInterval` seconds, logs the task events and offers commands that print and reset
// the lists; `TaskSystemTester` fires a random report every `testInterval` seconds of game time.
#include <string>

#include "engine/core/Component.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/RoutineHandle.h"
#include "meta/tasks/TaskData.h"

class TaskSystem;

class TaskSystemExample : public Engine::Component {
public:
    TaskSystemExample() = default;
    TaskSystemExample(const TaskSystemExample& other)
        : Engine::Component(other), taskSystem(other.taskSystem), enableDemoMode(other.enableDemoMode),
          demoUpdateInterval(other.demoUpdateInterval) {}
    ~TaskSystemExample() override;

    TaskSystem* taskSystem = nullptr; // the game's task service when not set
    bool enableDemoMode = true;
    float demoUpdateInterval = 5.0f;

    void OnRaceCompleted(bool isWinner);
    // Sends the race reports, as a finished race would.
    void OnPlayTime(bool isWinner) { OnRaceCompleted(isWinner); }
    void OnCurrencyEarned(int amount);
    void OnNitroUsed();
    void OnDriftTime(int seconds);
    void OnCustomAction(const std::string& actionId, int value);

    // Commands.
    void PrintDailyTasksInfo();
    void PrintWeeklyTasksInfo();
    void ForceResetDailyTasks();
    void ForceResetWeeklyTasks();

    // One random game event through the facade.
    void SimulateGameEvents();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    unsigned completedHandler_ = 0;
    unsigned claimedHandler_ = 0;
    unsigned resetHandler_ = 0;

    Engine::Routine DemoRoutine();
    void PrintTasks(TaskType type, const char* heading);
    void Unsubscribe();
};

class TaskSystemTester : public Engine::Component {
public:
    TaskSystemTester() = default;
    TaskSystemTester(const TaskSystemTester&) = default;

    bool enableTesting = true;
    float testInterval = 2.0f;
    TaskSystem* taskSystem = nullptr;
    float lastTestTime = 0.0f;

    void PerformRandomTest();

protected:
    void Start() override;
    void Update() override;
};
