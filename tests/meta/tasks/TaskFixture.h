/*
 * Builds the task service the fixture tests run against, starting from a fixed instant and a fresh
 * folder, and offers short ways to the files it writes. Create wires up the service without
 * running it, Start adds the frame in which the components start and load, and LoadSave may come
 * before or after either. Write, Read and SavedValue plant or inspect the files of a single
 * progress name, whose paths come from the serializer. The helpers share one clock, folder and
 * world, so a test that needs older progress or another time at start-up must arrange it before
 * that first frame.
 */
#pragma once
// A task service on a test world: a manual clock in a chosen time zone, a temporary data folder,
// a five-task catalogue and, when asked, a loaded save to pay awards into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSession.h"
#include "core/IPlayerDataController.h"
#include "core/data/SaveUserData.h"
#include "core/data/SavedCarContainer.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Files.h"
#include "meta/tasks/TaskData.h"
#include "meta/tasks/TaskJsonSerializer.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskResetManager.h"
#include "meta/tasks/TaskSystem.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace TaskTesting {

// Members not set here keep the record's defaults, including dates taken from the current clock,
// so the clock must be set first. The title "Task 3" for id 3 is what the tests look for in log
// lines.
inline TaskData MakeTask(int id, TaskType type, TaskActionType action, int needed, std::string customId = {}) {
    TaskData t;
    t.id = id;
    t.title = "Task " + std::to_string(id);
    t.taskType = type;
    t.taskActionType = action;
    t.neededValue = needed;
    t.customActionId = std::move(customId);
    return t;
}

// 0 daily check-in, 1 daily 10 races, 2 weekly 3 wins, 3 lifetime 100 drift, 4 seasonal 2 shop drops.
inline TaskDatabaseSO FiveTasks() {
    // Every task sits at the index equal to its id. The award lines below and several tests rely
    // on this, so new tasks belong at the end.
    TaskDatabaseSO db;
    db.tasks.push_back(MakeTask(0, TaskType::Daily, TaskActionType::CustomAction, 1, "Check-In"));
    db.tasks.push_back(MakeTask(1, TaskType::Daily, TaskActionType::CompleteRace, 10));
    db.tasks.push_back(MakeTask(2, TaskType::Weekly, TaskActionType::WinRace, 3));
    db.tasks.push_back(MakeTask(3, TaskType::Lifetime, TaskActionType::DriftTime, 100));
    db.tasks.push_back(MakeTask(4, TaskType::Seasonal, TaskActionType::CustomAction, 2, "Shop Drop"));
    // The award type stays at its default, which pays coins: a claim on a save with 100 coins
    // leaves 150.
    db.tasks[0].awardItem.AwardValue = 50;
    db.tasks[2].awardItem.AwardType = AwardType::Gem;
    db.tasks[2].awardItem.AwardValue = 5;
    db.tasks[3].awardItem.AwardType = AwardType::Wheel;
    db.tasks[3].awardItem.WheelIds = {1, 2, 3};
    return db;
}

// Satisfies the session's need for a controller without touching disk or network; local saves are
// just counted and sync requests are dropped.
class NullController final : public IPlayerDataController {
public:
    int saves = 0;
    void SaveLocally() override { ++saves; }
    void TrySyncWithServer(bool) override {}
};

// Wednesday 2024-03-06 10:00 UTC, local zone +05:00 unless a test moves it.
class TaskWorld : public ::testing::Test {
protected:
    TaskWorld()
        : clock(Engine::DateTime(2024, 3, 6, 10, 0, 0, Engine::DateTimeKind::Utc), Engine::TimeSpan::FromHours(5)),
          backend(store) {
        // The default instance is global state, so it is set for the length of one test and taken
        // back in the destructor.
        Platform::CloudBackend::SetDefaultInstance(&backend);
    }
    ~TaskWorld() override {
        // The destructor body runs before the members are destroyed, so the global pointer is
        // cleared while the backend still exists.
        Platform::CloudBackend::SetDefaultInstance(nullptr);
    }

    // Creates the service object with `db` (its components start on the next frame).
    TaskSystem& Create(TaskDatabaseSO db = FiveTasks()) {
        service = &world.CreateObject("TaskSystem");
        facade = &service->AddComponent<TaskSystem>();
        manager = facade->TaskManager();
        resets = facade->TaskResetManager();
        // The catalogue goes in before the first frame, because starting the manager matches saved
        // progress against it.
        manager->SetDatabase(std::move(db));
        return *facade;
    }
    TaskSystem& Start(TaskDatabaseSO db = FiveTasks()) {
        Create(std::move(db));
        // This frame starts the components: progress is loaded and the start-up reset check runs,
        // so stale tasks are already reset when Start returns.
        world.StepFrame();
        return *facade;
    }

    void LoadSave(int coins = 100) {
        session = &world.CreateObject("GameSession").AddComponent<GameSession>();
        session->SetContainerSaveWriter([](const Server::SaveUserData&) {});
        record.Currency.Coins = coins;
        // A wheel award is paid to the current car, so the garage needs at least one.
        record.Garage.Cars.resize(1);
        // Called last, once coins and garage are filled in, so that the session starts from a
        // complete record.
        session->Init(record, controller);
    }

    std::string Main() const { return TaskJsonSerializer::MainPath(TaskManager::ProgressFileName); }
    std::string Backup() const { return TaskJsonSerializer::BackupPath(TaskManager::ProgressFileName); }
    std::string Streamed() const { return TaskJsonSerializer::StreamedPath(TaskManager::ProgressFileName); }
    // The marker keeps a file that could not be read apart from an empty one when texts are
    // compared.
    std::string Read(const std::string& path) const { return Engine::Files::ReadAllText(path).ValueOr("<missing>"); }
    void Write(const std::string& path, const std::string& text) const {
        Engine::Files::CreateDirectory(Engine::Files::GetDirectoryName(path));
        // A failed assertion leaves this helper only. The test is marked as failed but goes on
        // running after the call.
        ASSERT_TRUE(Engine::Files::WriteAllText(path, text));
    }
    // Progress saved for task `id` in the main file, or -1.
    int SavedValue(int id) const {
        // Receives which file answered the load, which does not matter here. An entry whose
        // currentValue was left out as a default reads as 0, so -1 really means that the task has
        // no entry.
        TaskProgressSource source;
        for (const TaskData& t : TaskJsonSerializer::LoadTaskProgress(TaskManager::ProgressFileName, &source))
            if (t.id == id) return t.currentValue;
        return -1;
    }

    // The order of the members matters: they are built from top to bottom and destroyed in
    // reverse. The store takes its path from the folder and the backend is built on the store, and
    // clock and folder outlast the world that uses them.
    Engine::Testing::ScopedClock clock;
    Engine::Testing::TempFolder folder;
    Platform::BackendStore store{Platform::BackendStoreOptions{folder.File("backend")}};
    Platform::CloudBackend backend;
    Engine::Testing::TestWorld world;
    NullController controller;
    Server::SaveUserData record;
    // These pointers refer to objects created in the world, which owns them. They stay null until
    // LoadSave or Create has run.
    GameSession* session = nullptr;
    Engine::SceneObject* service = nullptr;
    TaskSystem* facade = nullptr;
    TaskManager* manager = nullptr;
    TaskResetManager* resets = nullptr;
};

} // namespace TaskTesting
