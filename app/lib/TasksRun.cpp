#include "app/lib/TasksRun.h"

#include <string>
#include <vector>

#include "core/GameSession.h"
#include "engine/log/Debug.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskSystem.h"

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
    TaskManager::OnTaskProgressUpdated.Remove(progress);
    TaskManager::OnTaskCompleted.Remove(completed);
    if (raceCode != 0) return raceCode;

    TaskData* claimable = nullptr;
    for (TaskData* task : tasks->TaskManager()->ActiveTasks())
        if (task->isCompleted && !task->isRewardClaimed) {
            claimable = task;
            break;
        }
    if (!claimable) {
        Say("No completed task has an unclaimed award");
    } else {
        PrintWallet("before the claim");
        const int id = claimable->id;
        const std::string title = claimable->title;
        const std::string award = AwardText(claimable->awardItem);
        if (tasks->ClaimTaskReward(id))
            Say("Claimed #" + std::to_string(id) + " " + title + ": " + award);
        else
            Say("The claim of #" + std::to_string(id) + " " + title + " failed");
        PrintWallet("after the claim");
    }

    PrintList(*tasks, TaskType::Daily);
    PrintList(*tasks, TaskType::Weekly);
    PrintList(*tasks, TaskType::Lifetime);
    return 0;
}

} // namespace Vantor
