#pragma once
// The list of one task type on a tab of the tasks window: one row per active catalogue task of that
// type, in catalogue order, built when the list is shown (a row every 50 ms) and torn down when it
// is hidden. Rows follow the task events between builds; a claim shows the reward popup and logs
// its design event. The daily list shows the countdown to the next local midnight.
//
// A build can start while another is still adding rows (an event during a build rebuilds): every
// build takes a new generation and an older build stops at its next step, so the rows are those of
// the latest build, one per task.
#include <cstdint>
#include <vector>

#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "meta/tasks/TaskData.h"

namespace Engine {
class InjectionContainer;
class SceneObject;
} // namespace Engine
class BasePopUpCollectableItem;
class BasePopUpItem;
class LevelSystem;
class PopUpItemDialogBuilder;
class ShopButtonView;
class TaskElementUI;
class TaskSystem;
class TimerView;

class TaskUI : public Engine::Component, public Engine::IInjectable {
public:
    static constexpr int RowDelayMilliseconds = 50;

    TaskUI() = default;
    TaskUI(const TaskUI& other);
    ~TaskUI() override;

    Engine::Ref<Engine::SceneObject> _parentListObject;
    Engine::Ref<Engine::SceneObject> _taskElementTemplate; // the row template, carrying a TaskElementUI
    TaskType _taskType = TaskType::Daily;
    // The catalogue; the task service's own when not set.
    const TaskDatabaseSO* _taskDatabase = nullptr;
    Engine::Ref<TimerView> _timerView;
    Engine::Ref<PopUpItemDialogBuilder> _popUpItemDialogBuilder;
    Engine::Ref<ShopButtonView> _shopButtonView;
    Engine::Ref<BasePopUpCollectableItem> _currentPopUpItem;
    std::vector<Engine::Ref<TaskElementUI>> _taskElements;

    // The level system is not used. Without injection the game's task service is used.
    void Constructor(LevelSystem* levelSystem, TaskSystem* taskSystem);
    void InjectDependencies(Engine::InjectionContainer& container) override;
    TaskSystem* GetTaskSystem() const;

    // Starts a build and returns at once; the rows come one every 50 ms.
    void BuildTaskUIList();
    void RemoveUiList();
    void OnTaskChanged(const TaskData& data);
    void OnTasksReset(TaskType type);
    void OnTasksResetCompleted(const std::vector<TaskData*>& resetTasks);
    void OnTaskRewardClaimed(const TaskData& data);
    void OnGetRewardButton(int taskId);

    // Builds started so far; a running build stops once this moves past its own.
    std::uint64_t BuildGeneration() const { return buildGeneration_; }
    bool Building() const { return building_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    TaskSystem* _taskSystem = nullptr;
    std::uint64_t buildGeneration_ = 0;
    bool building_ = false;
    std::vector<unsigned> managerHandlers_; // progress, completed, claimed, reset
    unsigned resetHandler_ = 0;
    unsigned resetCompletedHandler_ = 0;

    const TaskDatabaseSO* Catalogue() const;
    void Unsubscribe();
    void OnRewardConfirmed(BasePopUpItem* popup);
    static Engine::Task<void> Build(Engine::Ref<TaskUI> self, std::uint64_t generation);
};
