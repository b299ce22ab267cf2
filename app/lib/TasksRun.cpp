/*
 * Runs the tasks scenario through to its exit code: it logs the task lists, plays a race with
 * listeners on the task events, then works the tasks window through its own buttons and logs what
 * the rows display. Task state is read from two sides, the TaskSystem data and the text on the UI
 * rows, so the log lets one be compared with the other. Waits go through StepUntil, which advances
 * the game until a condition holds or its time is up. The race comes before the window walk, and a
 * non-zero race code ends the run there.
 */
#include "app/lib/TasksRun.h"

#include <string>
#include <vector>

#include "core/GameSession.h"
#include "core/ITimeService.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskSystem.h"
#include "meta/tasks/ui/TaskElementUI.h"
#include "meta/tasks/ui/TaskUI.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/MainMenuWindowController.h"
#include "ui/MainSettingSystem.h"
#include "ui/TasksWindowView.h"
#include "ui/TimerView.h"

namespace Vantor {
namespace {

void Say(const std::string& line) { Engine::Debug::Log("[Tasks] " + line); }

const char* AwardKindName(AwardType kind) {
    switch (kind) {
    case AwardType::Coin: return "coins";
    case AwardType::Gem: return "gems";
    case AwardType::Vinyl: return "vinyl";
    case AwardType::Wheel: return "wheels";
    case AwardType::Car: return "car";
    }
    return "unknown";
}

std::string AwardText(const AwardItem& award) {
    switch (award.AwardType) {
    case AwardType::Coin:
    case AwardType::Gem: return std::to_string(award.AwardValue) + " " + AwardKindName(award.AwardType);
    case AwardType::Vinyl: return "vinyl " + std::to_string(award.VinylId);
    case AwardType::Wheel: {
        std::string ids;
        // The comma goes in front of each id but the first, so 3 and 8 become "3,8". An empty list
        // leaves "wheels " with nothing after it.
        for (int id : award.WheelIds) ids += (ids.empty() ? "" : ",") + std::to_string(id);
        return "wheels " + ids;
    }
    case AwardType::Car: return "car " + std::to_string(award.CarID);
    }
    return AwardKindName(award.AwardType);
}

std::string State(const TaskData& task) {
    if (task.isRewardClaimed) return "claimed";
    if (task.isCompleted) return "completed";
    return "open";
}

std::string Row(const TaskData& task) {
    return "#" + std::to_string(task.id) + " " + task.title + ": " + std::to_string(task.currentValue) + "/" +
           std::to_string(task.neededValue) + " (" + std::to_string(TaskProgressPercent(task)) + "%), " + State(task) +
           ", award " + AwardText(task.awardItem);
}

void PrintList(TaskSystem& tasks, TaskType type) {
    const std::vector<TaskData*> list = tasks.GetActiveTasks(type);
    std::string reset;
    // The first task's reset date stands for the whole list; with no tasks or an empty date the
    // suffix is left out.
    if (!list.empty() && !list.front()->lastResetDate.empty()) reset = ", last reset " + list.front()->lastResetDate;
    Say(std::string(TaskTypeName(type)) + " tasks: " + std::to_string(tasks.GetCompletedTasksCount(type)) + " of " +
        std::to_string(list.size()) + " completed" + reset);
    for (const TaskData* task : list) Say("  " + Row(*task));
}

void PrintWallet(const std::string& when) {
    const GameSession* session = GameSession::Instance();
    if (!session) return;
    Say("Wallet " + when + ": coins " + std::to_string(session->Coins()) + ", gems " + std::to_string(session->Gems()));
}

// The condition is checked before each step and once more at the end, so one that already holds
// costs no step and one met by the last step still counts. Step returns the time it advanced: with
// 0.5 per step and a limit of 2.0, at most four steps run.
template <typename Done>
bool StepUntil(const RaceRunContext& context, double seconds, Done done) {
    for (double t = 0.0; t < seconds && !done();) t += context.Step();
    return done();
}

std::string TextOf(const Engine::Ref<Engine::Text>& text) { return text ? text->GetText() : std::string(); }
bool Shown(const Engine::Ref<Engine::SceneObject>& go) { return go && go->ActiveInHierarchy(); }

// The list of the window's tab shown now.
TaskUI* ShownList(TaskType type) {
    if (Engine::World* world = Engine::World::Current())
        for (TaskUI* list : world->FindAllInScene<TaskUI>(false))
            if (list->_taskType == type && list->GetSceneObject().ActiveInHierarchy()) return list;
    return nullptr;
}

// A list is built once it has a row for every active task of its type.
bool Built(const TaskUI* list, TaskSystem& tasks, TaskType type) {
    // A null list counts as not built, while a type with no active tasks counts as built as soon
    // as its empty list is shown.
    return list != nullptr && list->_taskElements.size() == tasks.GetActiveTasks(type).size();
}

// Each row as the player reads it.
void PrintRows(const TaskUI& list, const char* tab) {
    for (const auto& ref : list._taskElements) {
        const TaskElementUI* row = ref.Get();
        if (row == nullptr) continue;
        std::string state = Shown(row->_rewardPanel) ? "award to claim" : Shown(row->_completedPanel) ? "claimed" : "in progress";
        std::string line = std::string(tab) + " row: " + TextOf(row->_titleText) + " - " + TextOf(row->_descText) + ", " +
                           TextOf(row->_progressText) + ", " + state;
        if (Shown(row->_awardLayout)) line += ", award " + TextOf(row->_awardValueText);
        else if (Shown(row->_awardImage)) line += ", award picture";
        Say(line);
    }
}

// Returns a snapshot, so pressing a popup's button while looping over the result does not alter
// the vector being walked. Popups already destroyed are left out.
std::vector<BasePopUpItem*> OpenPopups() {
    std::vector<BasePopUpItem*> open;
    if (Engine::World* world = Engine::World::Current())
        for (BasePopUpItem* p : world->FindAllInScene<BasePopUpItem>(false))
            if (!p->GetSceneObject().IsDestroyed()) open.push_back(p);
    return open;
}

// From the garage menu, as the player does: the tasks window, its daily rows and countdown, the
// claim of a finished task on its row with the reward popup, the weekly rows. False when the
// window cannot be reached; `claimed` tells whether a claim went through.
bool WalkTasksWindow(const RaceRunContext& context, TaskSystem& tasks, bool& claimed) {
    claimed = false;
    auto* menu = Engine::Object::FindInScene<MainMenuWindowController>(true);
    MainSettingSystem* overlay = MainSettingSystem::Instance();
    TasksWindowView* window = overlay ? overlay->GetWindow<TasksWindowView>() : nullptr;
    if (!menu || !menu->_tasksButton || !window) {
        Engine::Debug::LogError("[Tasks] The garage menu has no way into the tasks window");
        return false;
    }
    // The player only watches while the run presses the buttons and reads the popups.
    if (context.HoldPlayer) context.HoldPlayer(true);
    // Gives control back from the destructor, so every return below releases the player, the early
    // failures included. It keeps a reference to the context, which outlives it as the caller's
    // argument.
    struct Release {
        const RaceRunContext& context;
        ~Release() {
            if (context.HoldPlayer) context.HoldPlayer(false);
        }
    } release{context};
    menu->_tasksButton->Press();
    if (!StepUntil(context, 2.0, [&] { return window->GetSceneObject().ActiveInHierarchy(); })) {
        Engine::Debug::LogError("[Tasks] The tasks window did not open");
        return false;
    }
    // A timeout here is not an error by itself: whatever rows exist are printed, and a missing
    // list is caught by the null check below.
    StepUntil(context, 2.0, [&] { return Built(ShownList(TaskType::Daily), tasks, TaskType::Daily); });
    TaskUI* daily = ShownList(TaskType::Daily);
    Say("Opened the tasks window from the menu, on its daily tab");
    if (!daily) return false;
    PrintRows(*daily, "Daily");
    if (daily->_timerView && daily->_timerView->GetSceneObject().ActiveInHierarchy())
        Say("Daily tasks reset in " + TextOf(daily->_timerView->_timerText));

    TaskElementUI* ready = nullptr;
    for (const auto& ref : daily->_taskElements)
        if (ref && !ready && ref->_rewardButton && ref->_rewardButton->GetSceneObject().ActiveInHierarchy()) ready = ref.Get();
    if (!ready) {
        Say("No completed task has an unclaimed award");
    } else {
        PrintWallet("before the claim");
        // The id, title and award text are copied out before the press, so nothing after it goes
        // back to the row or to the task pointer read here.
        const int id = ready->GetTaskId();
        const TaskData* task = tasks.TaskManager()->GetTask(id);
        const std::string title = task ? task->title : TextOf(ready->_titleText);
        const std::string award = task ? AwardText(task->awardItem) : std::string();
        ready->_rewardButton->Press();
        // Gives the popup up to a second to appear. If none does, the loop below has nothing to go
        // through and the claim is still judged by the task data.
        StepUntil(context, 1.0, [] { return !OpenPopups().empty(); });
        for (BasePopUpItem* popup : OpenPopups()) {
            for (const auto& row : popup->Items)
                if (row) Say("Reward popup row: " + row->ItemName);
            if (popup->YesButton.Button) popup->YesButton.Button->Press();
        }
        // The task is fetched again by id, and its flag decides whether the claim went through,
        // not the popup having appeared. A failed claim is logged, but the walk still returns
        // true.
        const TaskData* after = tasks.TaskManager()->GetTask(id);
        claimed = after && after->isRewardClaimed;
        if (claimed) Say("Claimed #" + std::to_string(id) + " " + title + ": " + award);
        else Say("The claim of #" + std::to_string(id) + " " + title + " failed");
        PrintWallet("after the claim");
        StepUntil(context, 2.0, [&] { return Built(ShownList(TaskType::Daily), tasks, TaskType::Daily); });
        if (TaskUI* rebuilt = ShownList(TaskType::Daily)) PrintRows(*rebuilt, "Daily");
    }
    if (window->_weeklyTaskButton) window->_weeklyTaskButton->Press();
    StepUntil(context, 2.0, [&] { return Built(ShownList(TaskType::Weekly), tasks, TaskType::Weekly); });
    Say("Tab \"" + TextOf(window->_titleText) + "\"");
    if (TaskUI* weekly = ShownList(TaskType::Weekly)) PrintRows(*weekly, "Weekly");
    window->OnBackButtonClick();
    // The condition is never true, so this simply lets half a second of game time pass after the
    // back button.
    StepUntil(context, 0.5, [] { return false; });
    return true;
}

} // namespace

int RunTasks(const RaceRequest& race, const RaceRunContext& context) {
    TaskSystem* tasks = TaskSystem::Instance();
    if (!tasks || !tasks->TaskManager()) {
        Engine::Debug::LogError("[Vantor] The game has no task service");
        return 1;
    }
    tasks->TaskManager()->EnsureLoaded();
    PrintList(*tasks, TaskType::Daily);
    PrintList(*tasks, TaskType::Weekly);

    // What the race reports, as it reports it.
    const unsigned progress = TaskManager::OnTaskProgressUpdated.Add(
        [](TaskData& task) { Say("Race reported: " + Row(task)); });
    const unsigned completed = TaskManager::OnTaskCompleted.Add(
        [](TaskData& task) { Say("Race completed task #" + std::to_string(task.id) + " " + task.title); });
    Say("Racing " + race.mode + " level " + std::to_string(race.level));
    const int raceCode = RunRace(race, context);
    // The events are static members of TaskManager, so the handlers would outlast this function if
    // they stayed. Removing them before the race code is checked covers a failing race as well.
    TaskManager::OnTaskProgressUpdated.Remove(progress);
    TaskManager::OnTaskCompleted.Remove(completed);
    if (raceCode != 0) return raceCode;

    bool claimed = false;
    // Exit code 1 here means the window could not be used; a claim that failed or found no
    // finished task leaves the code at 0.
    if (!WalkTasksWindow(context, *tasks, claimed)) return 1;

    PrintList(*tasks, TaskType::Daily);
    PrintList(*tasks, TaskType::Weekly);
    PrintList(*tasks, TaskType::Lifetime);
    return 0;
}

} // namespace Vantor
