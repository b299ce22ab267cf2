/*
 * Converts task records to and from ordered JSON, keeps their completion and reset dates as text,
 * and derives the progress a row shows. Writing runs from TasksToJson through ToJson to
 * AwardToJson; reading runs through TasksFromJson, where the Read template handles the typed
 * members, either leniently or strictly. Parsed entries collect in a separate list that replaces
 * the caller's at the very end, so a failed read leaves the old tasks in place. A new record
 * member needs a line in both ToJson and TasksFromJson to survive a round trip.
 */
#include "meta/tasks/TaskData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Empty and unparsable text give the same smallest date, so a caller can compare the result
// without a separate validity check.
Engine::DateTime ParseOrMin(const std::string& text) {
    Engine::DateTime value;
    if (text.empty() || !Engine::DateTime::TryParse(text, value)) return Engine::DateTime::MinValue();
    return value;
}

// The order r, g, b, a matters: IsTaskColorObject recognises a colour by the position of its keys.
json ColorToJson(const Engine::Color& c) {
    return json{{"r", Engine::JsonWriter::Single(c.r)},
                {"g", Engine::JsonWriter::Single(c.g)},
                {"b", Engine::JsonWriter::Single(c.b)},
                {"a", Engine::JsonWriter::Single(c.a)}};
}

// Anything but an object gives white, and a channel that is no number counts as 1: {"r":0.5}
// becomes (0.5, 1, 1, 1). Values are not clamped.
Engine::Color ColorFromJson(const json& j) {
    if (!j.is_object()) return Engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    auto channel = [&](const char* name) {
        auto it = j.find(name);
        return it != j.end() && it->is_number() ? it->get<float>() : 1.0f;
    };
    return Engine::Color(channel("r"), channel("g"), channel("b"), channel("a"));
}

json AwardToJson(const AwardItem& a) {
    // An empty IconPath is written as null; Read skips a null, so the field keeps its default when
    // the award is read back.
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

// Longest text a task member may hold; the game writes dates, ids and short notes.
constexpr std::size_t MaxTextLength = 64 * 1024;

// Reads one member into `field`. A missing or null member keeps the field. A member of the wrong
// type (or out of range) keeps it too, and in strict reading names the member in `problem`.
template <typename T>
void Read(const json& j, const char* name, T& field, std::string* problem = nullptr) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    // Does nothing in lenient reading, where `problem` is null. In strict reading the first bad
    // member is the one reported, because later calls find the text already set.
    const auto wrong = [&](const char* what) {
        if (problem && problem->empty()) *problem = std::string("\"") + name + "\" " + what;
    };
    if constexpr (std::is_enum_v<T> || std::is_same_v<T, int>) {
        // Unsigned values are compared as 64-bit unsigned, since a huge one read as signed could
        // turn negative and pass. So 3000000000 is refused and -5 is accepted. Lenient reading
        // also takes a float and cuts its fraction, 3.7 becoming 3; the bound keeps that
        // conversion within int.
        if (it->is_number_integer() && (it->is_number_unsigned() ? it->get<std::uint64_t>() <= INT32_MAX
                                                                  : it->get<std::int64_t>() >= INT32_MIN &&
                                                                        it->get<std::int64_t>() <= INT32_MAX))
            field = static_cast<T>(it->get<int>());
        else if (!problem && it->is_number_float() && std::fabs(it->get<double>()) < 2147483647.0)
            field = static_cast<T>(it->get<int>());
        else wrong("is not a whole number of 32 bits");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) field = it->get<bool>();
        else wrong("is not true or false");
    } else if constexpr (std::is_same_v<T, std::string>) {
        // The size is taken through a reference, so an overlong text is refused before it is
        // copied. The limit counts bytes, not characters.
        if (it->is_string() && it->get_ref<const std::string&>().size() <= MaxTextLength) field = it->get<std::string>();
        else if (it->is_string()) wrong("is longer than a task text can be");
        else wrong("is not a text");
    } else if constexpr (std::is_same_v<T, Engine::DateTime>) {
        // Parsed into a local first, so a text that fails to parse cannot disturb the field.
        Engine::DateTime value;
        if (it->is_string() && it->get_ref<const std::string&>().size() <= 64 &&
            Engine::JsonWriter::TryReadIsoDateTime(it->get<std::string>(), value))
            field = value;
        else wrong("is not a date");
    }
}

// No `problem` is passed to Read here, so award members are read leniently even when the task
// around them is read strictly: a wrong type keeps the default and does not refuse the entry.
AwardItem AwardFromJson(const json& j) {
    AwardItem a;
    if (!j.is_object()) return a;
    Read(j, "AwardType", a.AwardType);
    Read(j, "IconPath", a.IconPath);
    Read(j, "AwardValue", a.AwardValue);
    // The contains test is required, because operator[] on a const object must not be given a
    // missing key.
    if (j.contains("CoinColor")) a.CoinColor = ColorFromJson(j["CoinColor"]);
    if (j.contains("GemColor")) a.GemColor = ColorFromJson(j["GemColor"]);
    Read(j, "VinylId", a.VinylId);
    if (auto it = j.find("WheelIds"); it != j.end() && it->is_array()) {
        // An array that is present replaces the default list, even when it is empty. Entries that
        // are not numbers are skipped: [3, "x", 5] gives 3 and 5.
        a.WheelIds.clear();
        for (const auto& id : *it)
            if (id.is_number()) a.WheelIds.push_back(id.get<int>());
    }
    Read(j, "CarID", a.CarID);
    return a;
}

// Seven fraction digits always, a whole second included, and the offset.
std::string EventDate(const Engine::DateTime& value) {
    return Engine::DateTimeFormat::Format(value, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", Engine::CultureInfo::Invariant());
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
    // Reached by a number outside the enumerators. Read can store one, as it checks only the
    // 32-bit range.
    return "Unknown";
}

// Stamps a new record with today's date and an event that starts and ends at the same instant.
// TaskManager::Load relies on this stamp to get today's date as text.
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

// Only the day is stored, so the time of day is lost; the completion date keeps whole seconds.
void TaskData::SetLastResetDate(const Engine::DateTime& value) {
    lastResetDate = Engine::DateTimeFormat::Format(value, kResetFormat, Engine::CultureInfo::Invariant());
}

// customData stays as well as the completion count, whereas TaskManager::Load clears both for a
// task with no saved entry.
void TaskData::Reset() {
    lastCompletedDate.clear();
    currentValue = 0;
    isCompleted = false;
    isRewardClaimed = false;
    SetLastResetDate(Engine::Clock::Now());
}

// Does not test isCompleted, so a second call would count the completion twice. TaskManager::Apply
// skips completed tasks for that reason.
void TaskData::MarkCompleted() {
    isCompleted = true;
    ++completionCount;
    SetLastCompletedDate(Engine::Clock::Now());
}

bool TaskData::IsEventActive() const {
    if (taskType != TaskType::Event) return false;
    const int64_t now = Engine::Clock::Now().Ticks();
    // Both ends belong to the event.
    return eventStartDate.Ticks() <= now && now <= eventEndDate.Ticks();
}

bool IsTaskColorObject(const json& object) {
    // The size test comes first so that the four steps of the iterator below stay inside the
    // object.
    if (!object.is_object() || object.size() != 4) return false;
    auto it = object.begin();
    for (const char* name : {"r", "g", "b", "a"}) {
        if (it.key() != name || !it->is_number()) return false;
        ++it;
    }
    return true;
}

// icon is the one member left out. The event dates are written as ISO text, the form Read expects
// for a date.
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
        .Add("eventStartDate", EventDate(t.eventStartDate))
        .Add("eventEndDate", EventDate(t.eventEndDate))
        .Add("customData", t.customData)
        .Build();
}

json TasksToJson(const std::vector<TaskData>& tasks) {
    json list = json::array();
    for (const TaskData& t : tasks) list.push_back(ToJson(t));
    return list;
}

bool TasksFromJson(const json& j, std::vector<TaskData>& tasks, std::string* error, bool strict) {
    // A null document counts as an empty list and succeeds, unlike any other value that is not an
    // array.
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
            // Earlier entries are already in `read`, so its size plus one is the position counted
            // from 1: with two read, the third is reported as entry 3.
            if (error) *error = "task entry " + std::to_string(read.size() + 1) + " is not a JSON object";
            return false;
        }
        std::string problem;
        std::string* check = strict ? &problem : nullptr;
        // A fresh record for each entry, so a missing member takes the constructor's default and
        // not the previous entry's value. A missing lastResetDate therefore becomes today.
        TaskData t;
        Read(e, "id", t.id, check);
        Read(e, "title", t.title, check);
        Read(e, "description", t.description, check);
        Read(e, "neededValue", t.neededValue, check);
        Read(e, "taskType", t.taskType, check);
        Read(e, "taskActionType", t.taskActionType, check);
        Read(e, "customActionId", t.customActionId, check);
        Read(e, "isActive", t.isActive, check);
        if (e.contains("awardItem")) t.awardItem = AwardFromJson(e["awardItem"]);
        Read(e, "currentValue", t.currentValue, check);
        Read(e, "isCompleted", t.isCompleted, check);
        Read(e, "isRewardClaimed", t.isRewardClaimed, check);
        Read(e, "completionCount", t.completionCount, check);
        Read(e, "lastCompletedDate", t.lastCompletedDate, check);
        Read(e, "lastResetDate", t.lastResetDate, check);
        Read(e, "eventId", t.eventId, check);
        Read(e, "eventStartDate", t.eventStartDate, check);
        Read(e, "eventEndDate", t.eventEndDate, check);
        Read(e, "customData", t.customData, check);
        // Checked after the reads so that the reason can name the id. If the id itself was bad, it
        // shows the default 0.
        if (!problem.empty()) {
            if (error) *error = "task entry " + std::to_string(read.size() + 1) + " (id " + std::to_string(t.id) + "): " + problem;
            return false;
        }
        read.push_back(std::move(t));
    }
    tasks = std::move(read);
    return true;
}

// Writes the same file that TallyonEditorHandler loads and saves as its main file.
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
    // The order matters: the text must be known to exist before it is dereferenced, and parsed
    // before it is converted. `error` is filled by the later two steps, so a failed read is logged
    // from text.Error instead. Reading is lenient here, so a member of the wrong type falls back
    // to its default.
    if (!text || !Engine::JsonWriter::TryParse(*text, doc, &error) || !TasksFromJson(doc, read, &error)) {
        // Keep the list rather than lose the authored tasks to a broken export.
        Engine::Debug::LogError("Tasks could not be loaded from " + path + ": " + (text ? error : text.Error));
        return;
    }
    tasks = std::move(read);
    Engine::Debug::Log("Tasks loaded from " + path);
}

float TaskProgressRatio(const TaskData& task) {
    // Both sides are cast before dividing, as 3 / 10 in integers would be 0. The lower bound of 1
    // prevents a division by zero.
    const float ratio = static_cast<float>(task.currentValue) / static_cast<float>(std::max(task.neededValue, 1));
    return std::clamp(ratio, 0.0f, 1.0f);
}

int TaskProgressPercent(const TaskData& task) {
    // 1 of 8 is 12.5 and gives 12, while 3 of 8 is 37.5 and gives 38. 999 of 1000 already gives
    // 100, so completion must be read from isCompleted and not from the percent.
    const float percent = TaskProgressRatio(task) * 100.0f;
    // The default rounding mode sends an exact half to the even neighbour.
    return static_cast<int>(std::nearbyint(percent));
}
