#include "meta/tasks/TaskData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/format/CultureInfo.h"
#include "engine/format/DateTimeFormat.h"
#include "engine/format/JsonObjectBuilder.h"
#include "engine/format/JsonWriter.h"
#include "engine/io/Application.h"
#include "engine/io/Clock.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"

namespace {

using json = nlohmann::ordered_json;

constexpr const char* kCompletedFormat = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
constexpr const char* kResetFormat = "yyyy'-'MM'-'dd";

Engine::DateTime ParseOrMin(const std::string& text) {
    Engine::DateTime value;
    if (text.empty() || !Engine::DateTime::TryParse(text, value)) return Engine::DateTime::MinValue();
    return value;
}

json ColorToJson(const Engine::Color& c) {
    return json{{"r", Engine::JsonWriter::Single(c.r)},
                {"g", Engine::JsonWriter::Single(c.g)},
                {"b", Engine::JsonWriter::Single(c.b)},
                {"a", Engine::JsonWriter::Single(c.a)}};
}

Engine::Color ColorFromJson(const json& j) {
    if (!j.is_object()) return Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    auto channel = [&](const char* name) {
        auto it = j.find(name);
        return it != j.end() && it->is_number() ? it->get<float>() : 1.0f;
    };
    return Engine::Color(channel("r"), channel("g"), channel("b"), channel("a"));
}

json AwardToJson(const AwardItem& a) {
    return Engine::JsonObjectBuilder()
        .Add("AwardType", a.AwardType)
        .Add("IconPath", a.IconPath.empty() ? json(nullptr) : json(a.IconPath))
        .Add("AwardValue", a.AwardValue)
        .Add("CoinColor", ColorToJson(a.CoinColor))
        .Add("GemColor", ColorToJson(a.GemColor))
        .Add("VinylId", a.VinylId)
        .Add("WheelIds", a.WheelIds)
        .Add("CarID", a.CarID)
        .Build();
}

template <typename T>
void Read(const json& j, const char* name, T& field) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_enum_v<T>) {
        if (it->is_number_integer()) field = static_cast<T>(it->get<int>());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        if (it->is_number()) field = it->get<int>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) field = it->get<std::string>();
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        Engine::DateTime value;
        if (it->is_string() && Engine::JsonWriter::TryReadIsoDateTime(it->get<std::string>(), value)) field = value;
    }
}

AwardItem AwardFromJson(const json& j) {
    AwardItem a;
    if (!j.is_object()) return a;
    Read(j, "AwardType", a.AwardType);
    Read(j, "IconPath", a.IconPath);
    Read(j, "AwardValue", a.AwardValue);
    if (j.contains("CoinColor")) a.CoinColor = ColorFromJson(j["CoinColor"]);
    if (j.contains("GemColor")) a.GemColor = ColorFromJson(j["GemColor"]);
    Read(j, "VinylId", a.VinylId);
    if (auto it = j.find("WheelIds"); it != j.end() && it->is_array()) {
        a.WheelIds.clear();
        for (const auto& id : *it)
            if (id.is_number()) a.WheelIds.push_back(id.get<int>());
    }
    Read(j, "CarID", a.CarID);
    return a;
}

std::string TasksFilePath() { return Engine::Application::PersistentDataPath() + "/Tasks.json"; }

} // namespace

const char* TaskTypeName(TaskType type) {
    switch (type) {
    case TaskType::Daily: return "Daily";
    case TaskType::Weekly: return "Weekly";
    case TaskType::Lifetime: return "Lifetime";
    case TaskType::Event: return "Event";
    case TaskType::Seasonal: return "Seasonal";
    }
    return "Unknown";
}

TaskData::TaskData() {
    const Engine::DateTime now = Engine::Clock::Now();
    SetLastResetDate(now);
    eventStartDate = now;
    eventEndDate = now;
}

Engine::DateTime TaskData::GetLastCompletedDate() const { return ParseOrMin(lastCompletedDate); }

void TaskData::SetLastCompletedDate(const Engine::DateTime& value) {
    lastCompletedDate = Engine::DateTimeFormat::Format(value, kCompletedFormat, Engine::CultureInfo::Invariant());
}

Engine::DateTime TaskData::GetLastResetDate() const { return ParseOrMin(lastResetDate); }

void TaskData::SetLastResetDate(const Engine::DateTime& value) {
    lastResetDate = Engine::DateTimeFormat::Format(value, kResetFormat, Engine::CultureInfo::Invariant());
}

void TaskData::Reset() {
    lastCompletedDate.clear();
    currentValue = 0;
    isCompleted = false;
    isRewardClaimed = false;
    SetLastResetDate(Engine::Clock::Now());
}

void TaskData::MarkCompleted() {
    isCompleted = true;
    ++completionCount;
    SetLastCompletedDate(Engine::Clock::Now());
}

bool TaskData::IsEventActive() const {
    if (taskType != TaskType::Event) return false;
    const int64_t now = Engine::Clock::Now().Ticks();
    return eventStartDate.Ticks() <= now && now <= eventEndDate.Ticks();
}

bool IsTaskColorObject(const json& object) {
    if (!object.is_object() || object.size() != 4) return false;
    auto it = object.begin();
    for (const char* name : {"r", "g", "b", "a"}) {
        if (it.key() != name || !it->is_number()) return false;
        ++it;
    }
    return true;
}

json ToJson(const TaskData& t) {
    return Engine::JsonObjectBuilder()
        .Add("id", t.id)
        .Add("title", t.title)
        .Add("description", t.description)
        .Add("neededValue", t.neededValue)
        .Add("taskType", t.taskType)
        .Add("taskActionType", t.taskActionType)
        .Add("customActionId", t.customActionId)
        .Add("isActive", t.isActive)
        .Add("awardItem", AwardToJson(t.awardItem))
        .Add("currentValue", t.currentValue)
        .Add("isCompleted", t.isCompleted)
        .Add("isRewardClaimed", t.isRewardClaimed)
        .Add("completionCount", t.completionCount)
        .Add("lastCompletedDate", t.lastCompletedDate)
        .Add("lastResetDate", t.lastResetDate)
        .Add("eventId", t.eventId)
        .Add("eventStartDate", Engine::JsonWriter::IsoDateTime(t.eventStartDate))
        .Add("eventEndDate", Engine::JsonWriter::IsoDateTime(t.eventEndDate))
        .Add("customData", t.customData)
        .Build();
}

json TasksToJson(const std::vector<TaskData>& tasks) {
    json list = json::array();
    for (const TaskData& t : tasks) list.push_back(ToJson(t));
    return list;
}

bool TasksFromJson(const json& j, std::vector<TaskData>& tasks, std::string* error) {
    if (j.is_null()) {
        tasks.clear();
        return true;
    }
    if (!j.is_array()) {
        if (error) *error = "the task list is not a JSON array";
        return false;
    }
    std::vector<TaskData> read;
    for (const json& e : j) {
        if (!e.is_object()) {
            if (error) *error = "a task entry is not a JSON object";
            return false;
        }
        TaskData t;
        Read(e, "id", t.id);
        Read(e, "title", t.title);
        Read(e, "description", t.description);
        Read(e, "neededValue", t.neededValue);
        Read(e, "taskType", t.taskType);
        Read(e, "taskActionType", t.taskActionType);
        Read(e, "customActionId", t.customActionId);
        Read(e, "isActive", t.isActive);
        if (e.contains("awardItem")) t.awardItem = AwardFromJson(e["awardItem"]);
        Read(e, "currentValue", t.currentValue);
        Read(e, "isCompleted", t.isCompleted);
        Read(e, "isRewardClaimed", t.isRewardClaimed);
        Read(e, "completionCount", t.completionCount);
        Read(e, "lastCompletedDate", t.lastCompletedDate);
        Read(e, "lastResetDate", t.lastResetDate);
        Read(e, "eventId", t.eventId);
        Read(e, "eventStartDate", t.eventStartDate);
        Read(e, "eventEndDate", t.eventEndDate);
        Read(e, "customData", t.customData);
        read.push_back(std::move(t));
    }
    tasks = std::move(read);
    return true;
}

void TaskDatabaseSO::SaveToJson() const {
    const std::string path = TasksFilePath();
    const Engine::IoStatus status = Engine::Files::WriteAllText(path, Engine::JsonWriter::Write(TasksToJson(tasks)));
    if (!status) {
        Engine::Debug::LogError("Tasks could not be saved to " + path + ": " + status.Error);
        return;
    }
    Engine::Debug::Log("Tasks saved to " + path);
}

void TaskDatabaseSO::LoadFromJson() {
    const std::string path = TasksFilePath();
    if (!Engine::Files::Exists(path)) {
        Engine::Debug::LogWarning("No Tasks.json found at " + path);
        return;
    }
    auto text = Engine::Files::ReadAllText(path);
    json doc;
    std::string error;
    std::vector<TaskData> read;
    if (!text || !Engine::JsonWriter::TryParse(*text, doc, &error) || !TasksFromJson(doc, read, &error)) {
        // Keep the list rather than lose the authored tasks to a broken export.
        Engine::Debug::LogError("Tasks could not be loaded from " + path + ": " + (text ? error : text.Error));
        return;
    }
    tasks = std::move(read);
    Engine::Debug::Log("Tasks loaded from " + path);
}

float TaskProgressRatio(const TaskData& task) {
    const float ratio = static_cast<float>(task.currentValue) / static_cast<float>(std::max(task.neededValue, 1));
    return std::clamp(ratio, 0.0f, 1.0f);
}

int TaskProgressPercent(const TaskData& task) {
    const float percent = TaskProgressRatio(task) * 100.0f;
    // The default rounding mode sends an exact half to the even neighbour.
    return static_cast<int>(std::nearbyint(percent));
}
