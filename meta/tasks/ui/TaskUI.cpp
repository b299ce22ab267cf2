/*
 * Keeps the rows of a task list in step with the task events while the component is enabled.
 * OnEnable starts a build and subscribes; progress events update a single row, while resets and
 * claims start a new build. A click on a row comes in through OnGetRewardButton and goes to the
 * task service, and the popup and the new rows follow from the claimed event. Builds are
 * coroutines that share buildGeneration_ with the rest of the class, so any step that outdates the
 * rows has to raise it, as BuildTaskUIList and OnDisable do.
 */
#include "meta/tasks/ui/TaskUI.h"

#include <algorithm>
#include <string>

#include "core/AnalyticsService.h"
#include "core/ITimeService.h"
#include "engine/content/InjectionContainer.h"
#include "race/career/LevelSystem.h"
#include "ui/PopUpItemDialogBuilder.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskResetManager.h"
#include "meta/tasks/TaskSystem.h"
#include "meta/tasks/ui/TaskElementUI.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"
#include "ui/TimerView.h"

// Rows, handler ids, the build generation and the current popup entry are not copied. The copy
// starts without subscriptions and makes its own when it is enabled.
TaskUI::TaskUI(const TaskUI& other)
    : Engine::Component(other), Engine::IInjectable(other), _parentListObject(other._parentListObject),
      _taskElementTemplate(other._taskElementTemplate), _taskType(other._taskType),
      _taskDatabase(other._taskDatabase), _timerView(other._timerView),
      _popUpItemDialogBuilder(other._popUpItemDialogBuilder), _shopButtonView(other._shopButtonView),
      _taskSystem(other._taskSystem) {}

// The events are class-wide and outlive every list.
TaskUI::~TaskUI() { Unsubscribe(); }

void TaskUI::Constructor(LevelSystem*, TaskSystem* taskSystem) { _taskSystem = taskSystem; }

void TaskUI::InjectDependencies(Engine::InjectionContainer& container) {
    container.CallWithResolved(*this, &TaskUI::Constructor);
}

TaskSystem* TaskUI::GetTaskSystem() const { return _taskSystem ? _taskSystem : TaskSystem::Instance(); }

// The pointer goes to the list's own catalogue or into the task manager's database and is not
// owned. It is null when there is no service or no manager, and a build then ends without rows.
const TaskDatabaseSO* TaskUI::Catalogue() const {
    if (_taskDatabase) return _taskDatabase;
    TaskSystem* tasks = GetTaskSystem();
    return tasks && tasks->TaskManager() ? &tasks->TaskManager()->Database() : nullptr;
}

void TaskUI::OnEnable() {
    BuildTaskUIList();
    // Handlers already held mean the list is subscribed; adding them again would run each event
    // twice and lose the first ids.
    if (!managerHandlers_.empty()) return;
    // Unsubscribe removes these four by index, so the order here must match the order there.
    managerHandlers_.push_back(TaskManager::OnTaskProgressUpdated.Add([this](TaskData& t) { OnTaskChanged(t); }));
    managerHandlers_.push_back(TaskManager::OnTaskCompleted.Add([this](TaskData& t) { OnTaskChanged(t); }));
    managerHandlers_.push_back(TaskManager::OnTaskRewardClaimed.Add([this](TaskData& t) { OnTaskRewardClaimed(t); }));
    managerHandlers_.push_back(TaskManager::OnTasksReset.Add([this](TaskType type) { OnTasksReset(type); }));
    resetHandler_ = TaskResetManager::OnTasksReset.Add([this](TaskType type) { OnTasksReset(type); });
    resetCompletedHandler_ = TaskResetManager::OnTasksResetCompleted.Add(
        [this](const std::vector<TaskData*>& reset) { OnTasksResetCompleted(reset); });
}

void TaskUI::OnDisable() {
    Unsubscribe();
    // A build still adding rows stops: the list is hidden.
    ++buildGeneration_;
    building_ = false;
    RemoveUiList();
}

void TaskUI::Unsubscribe() {
    // Either all four handlers are held or none. The destructor runs this again after OnDisable;
    // the vector is then empty, so the four removals are skipped and the other two run with id 0.
    if (managerHandlers_.size() == 4) {
        TaskManager::OnTaskProgressUpdated.Remove(managerHandlers_[0]);
        TaskManager::OnTaskCompleted.Remove(managerHandlers_[1]);
        TaskManager::OnTaskRewardClaimed.Remove(managerHandlers_[2]);
        TaskManager::OnTasksReset.Remove(managerHandlers_[3]);
    }
    managerHandlers_.clear();
    TaskResetManager::OnTasksReset.Remove(resetHandler_);
    TaskResetManager::OnTasksResetCompleted.Remove(resetCompletedHandler_);
    resetHandler_ = resetCompletedHandler_ = 0;
}

void TaskUI::RemoveUiList() {
    if (Engine::SceneObject* container = _parentListObject.Get()) {
        Engine::Transform& parent = container->GetTransform();
        // Every child of the container goes, not only the rows in _taskElements, so nothing that
        // must last may be parented there. Counting down keeps the remaining indexes valid whether
        // a child leaves its parent at once or later.
        for (int i = parent.ChildCount() - 1; i >= 0; --i)
            Engine::Object::Destroy(&parent.GetChild(i)->GetSceneObject());
    }
    _taskElements.clear();
}

void TaskUI::BuildTaskUIList() {
    // Raising the generation first outdates a build that is still waiting; it sees this at its
    // next check and returns.
    const std::uint64_t generation = ++buildGeneration_;
    building_ = true;
    Build(Engine::Ref<TaskUI>(this), generation).Forget();
}

// The coroutine is static and takes its arguments by value, so they live in its own frame across
// the waits. A plain this could point to a destroyed list after a wait.
Engine::Task<void> TaskUI::Build(Engine::Ref<TaskUI> self, std::uint64_t generation) {
    // Still the list's latest build, and the list still there.
    auto current = [&self, generation]() -> TaskUI* {
        TaskUI* list = self.Get();
        return list && list->buildGeneration_ == generation ? list : nullptr;
    };
    if (TaskUI* list = current()) list->RemoveUiList();
    // By position, re-read at every step: the catalogue may change while the build waits.
    for (std::size_t i = 0;; ++i) {
        TaskUI* list = current();
        if (!list) co_return;
        const TaskDatabaseSO* catalogue = list->Catalogue();
        if (!catalogue || i >= catalogue->tasks.size()) break;
        const TaskData& record = catalogue->tasks[i];
        // Skipped records cost no wait. In a daily list with the records daily, weekly, daily the
        // first row comes after about 50 ms and the second after about 100 ms.
        if (record.taskType != list->_taskType || !record.isActive) continue;
        co_await Engine::Delay(RowDelayMilliseconds, {}, true);
        // Every pointer taken before the wait may be stale now: the list, its catalogue, the
        // template and the container are all fetched again.
        list = current();
        if (!list) co_return;
        catalogue = list->Catalogue();
        const Engine::SceneObject* source = list->_taskElementTemplate.Get();
        Engine::SceneObject* container = list->_parentListObject.Get();
        if (!catalogue || i >= catalogue->tasks.size() || !source || !container) co_return;
        Engine::SceneObject& row = Engine::Object::Instantiate(*source, &container->GetTransform());
        row.SetActive(true);
        TaskElementUI* element = row.GetComponent<TaskElementUI>();
        if (!element) co_return;
        element->Setup(catalogue->tasks[i], *list);
        list->_taskElements.emplace_back(element);
    }
    TaskUI* list = current();
    if (!list) co_return;
    // Only the latest build gets here, since an outdated one has returned above, so an old build
    // cannot clear the flag of a newer one.
    list->building_ = false;
    if (TimerView* timer = list->_timerView.Get()) {
        if (list->_taskType == TaskType::Daily)
            timer->Show();
        else
            timer->Hide();
    }
}

// A row found by id is updated in place and the other rows stay as they are. If there is none, for
// instance because the running build has not reached that task yet, the whole list is built again.
void TaskUI::OnTaskChanged(const TaskData& data) {
    for (const auto& ref : _taskElements)
        if (TaskElementUI* row = ref.Get(); row && row->GetTaskId() == data.id) {
            row->UpdateProgress(data);
            return;
        }
    BuildTaskUIList();
}

// The reset events of both TaskManager and TaskResetManager lead here, so one reset may start more
// than one build; the generation lets only the last of them finish.
void TaskUI::OnTasksReset(TaskType type) {
    if (type != _taskType) return;
    Engine::Debug::Log(std::string("[TaskUI] Tasks reset for type: ") + TaskTypeName(type));
    BuildTaskUIList();
}

void TaskUI::OnTasksResetCompleted(const std::vector<TaskData*>& resetTasks) {
    // Null entries are passed over, and a reset that touched no task of this list's type leaves
    // the rows alone.
    const auto count = std::count_if(resetTasks.begin(), resetTasks.end(),
                                     [this](const TaskData* t) { return t && t->taskType == _taskType; });
    if (count == 0) return;
    Engine::Debug::Log("[TaskUI] " + std::to_string(count) + " tasks of type " + TaskTypeName(_taskType) +
                       " were reset");
    BuildTaskUIList();
}

void TaskUI::OnTaskRewardClaimed(const TaskData& data) {
    ShopButtonView* basket = _shopButtonView.Get();
    PopupSystem* popups = PopupSystem::Instance();
    if (_popUpItemDialogBuilder.Get() && basket) {
        Engine::SceneObject& entryObject =
            GetSceneObject().GetWorld().CreateSceneObject("TaskReward", &GetSceneObject().GetScene());
        // The parent is also the mark by which OnRewardConfirmed knows the entries this list made;
        // under another parent they would not be destroyed there.
        entryObject.GetTransform().SetParent(&GetTransform(), false);
        // The entry only carries the award and title to the popup, so it stays hidden.
        entryObject.SetActive(false);
        auto& entry = entryObject.AddComponent<BasePopUpCollectableItem>();
        entry.AwardItem = data.awardItem;
        entry.ItemName = data.title;
        _currentPopUpItem = &entry;
        basket->CollectableItems.emplace_back(&entry);
        if (popups) {
            // The popup can be answered after the list is gone. The callback then skips the basket
            // and just destroys the popup.
            Engine::Ref<TaskUI> self(this);
            popups->Show(
                "Reward", {}, {},
                [self](BasePopUpItem* popup) {
                    if (TaskUI* list = self.Get())
                        list->OnRewardConfirmed(popup);
                    else if (popup)
                        Engine::Object::Destroy(&popup->GetSceneObject());
                },
                {}, {}, {}, {}, basket->CollectableItems);
        }
    }
    AnalyticsService::LogDesign(std::string("ui:task:") + TaskTypeName(data.taskType) + "_" + data.title +
                                "_completed");
    BuildTaskUIList();
}

void TaskUI::OnRewardConfirmed(BasePopUpItem* popup) {
    if (ShopButtonView* basket = _shopButtonView.Get()) {
        // The reward entries made for the popup are this list's own objects.
        for (const auto& ref : basket->CollectableItems)
            if (BasePopUpCollectableItem* entry = ref.Get();
                entry && entry->GetTransform().Parent() == &GetTransform())
                Engine::Object::Destroy(&entry->GetSceneObject());
        // The basket is emptied completely, but entries with another parent are only dropped from
        // it, not destroyed.
        basket->CollectableItems.clear();
    }
    if (popup) Engine::Object::Destroy(&popup->GetSceneObject());
    BuildTaskUIList();
}

// The rows are not touched here; they change when the claimed event arrives.
void TaskUI::OnGetRewardButton(int taskId) {
    if (TaskSystem* tasks = GetTaskSystem()) tasks->ClaimTaskReward(taskId);
}
