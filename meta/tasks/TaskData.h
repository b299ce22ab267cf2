#pragma once
// One task: its authored definition (what it counts, how much, what it pays) and the player's
// progress on it, in one record; and the catalogue that lists them in display order.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "core/catalog/AwardItemsData.h"
#include "engine/format/DateTime.h"
#include "meta/TaskActionType.h"

enum class TaskType : int { Daily = 0, Weekly = 1, Lifetime = 2, Event = 3, Seasonal = 4 };

const char* TaskTypeName(TaskType type);

struct TaskData {
    TaskData();

    std::string icon; // sprite name; never in JSON
    int id = 0;
    std::string title;
    std::string description;
    int neededValue = 1;
    TaskType taskType = TaskType::Daily;
    TaskActionType taskActionType = TaskActionType::PlayTime;
    std::string customActionId;
    bool isActive = true;
    AwardItem awardItem;
    int currentValue = 0;
    bool isCompleted = false;
    bool isRewardClaimed = false;
    int completionCount = 0;
    std::string lastCompletedDate; // "yyyy-MM-ddTHH:mm:ss", empty when never completed
    std::string lastResetDate;     // "yyyy-MM-dd"
    std::string eventId;
    Engine::DateTime eventStartDate;
    Engine::DateTime eventEndDate;
    std::string customData;

    // The smallest date-time when the text is empty or no date.
    Engine::DateTime GetLastCompletedDate() const;
    void SetLastCompletedDate(const Engine::DateTime& value);
    Engine::DateTime GetLastResetDate() const;
    void SetLastResetDate(const Engine::DateTime& value);

    // Back to the fresh state of its period; the completion count stays.
    void Reset();
    void MarkCompleted();
    void MarkRewardClaimed() { isRewardClaimed = true; }
    bool IsEventActive() const;
    void UpdateProgress(int newValue) { currentValue = newValue; }
};

// How far a task is, as its row shows it: currentValue over neededValue (at least 1) in single
// precision, clamped to 0..1; and the nearest whole percent of that, an exact half to the even one.
float TaskProgressRatio(const TaskData& task);
int TaskProgressPercent(const TaskData& task);

struct TaskDatabaseSO {
    std::vector<TaskData> tasks;

    // Authoring: the whole list to "<persistent data folder>/Tasks.json" and back.
    void SaveToJson() const;
    void LoadFromJson();
};

// The task list's own colour form, {"r","g","b","a"} with single-precision numbers; null reads as
// white and a missing channel as 1.
bool IsTaskColorObject(const nlohmann::ordered_json& object);

// The catalogue form of a record and of a list: every member, enums as numbers, dates as ISO text.
nlohmann::ordered_json ToJson(const TaskData& task);
nlohmann::ordered_json TasksToJson(const std::vector<TaskData>& tasks);
// Members that are missing keep the defaults of a new record. False (with the reason) when the
// text is not a list of task objects; in strict reading also when a member has the wrong type, is
// out of range or too long (the reason names the entry and the member).
bool TasksFromJson(const nlohmann::ordered_json& json, std::vector<TaskData>& tasks, std::string* error = nullptr,
                   bool strict = false);
