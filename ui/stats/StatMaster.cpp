/*
 * Keeps the statistics in one static list that the static operations change in place and the
 * component loads, ticks and saves. Enabling the component reads the list from disk and then
 * starts a routine for each tracked time span that has none yet. Each routine finds its record by
 * id, adds a second, raises the change event and from time to time writes the whole list. Pause
 * and quit write it too, but only if autosave is on and the last load succeeded.
 */
#include "ui/stats/StatMaster.h"

#include <charconv>
#include <optional>

#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"
#include "ui/stats/StatsFile.h"
#include "ui/stats/TallyonEvents.h"

namespace Tallyon {

using Engine::Debug;
using Engine::Files;

StatMaster* StatMaster::instance = nullptr;
// Static, so the list outlives the component; the next enable replaces it with what the disk
// holds.
std::vector<Stat> StatMaster::statMaster;
bool StatMaster::loaded_ = false;

namespace {

std::optional<long long> ParseInteger(const std::string& text) {
    long long n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return n;
}

// An unreadable file and a damaged one both come back as nullopt, each with its own log entry, so
// callers only decide which file to try next.
std::optional<RuntimeStatList> ReadList(const std::string& path) {
    auto text = Files::ReadAllText(path);
    if (!text) {
        Debug::LogError("[Stats] Could not read " + path + ": " + text.Error);
        return std::nullopt;
    }
    std::string error;
    auto list = StatsFile::FromJson(*text, &error);
    if (!list) Debug::LogError("[Stats] " + path + " is damaged: " + error);
    return list;
}

} // namespace

// Another StatMaster may have taken over the pointer since, so it is cleared only if it still
// names this object.
StatMaster::~StatMaster() {
    if (instance == this) instance = nullptr;
}

// The result points into the list's storage: do not keep it across a reload, which replaces the
// records. With duplicate ids the first record wins.
Stat* StatMaster::Find(int id) {
    for (Stat& s : statMaster)
        if (s.id == id) return &s;
    Debug::LogWarning("Stat: " + std::to_string(id) + "doesn't exist! Check the Tallyon Manager");
    return nullptr;
}

Stat* StatMaster::Find(const std::string& name) {
    for (Stat& s : statMaster)
        if (s.name == name) return &s;
    Debug::LogWarning("Stat: " + name + "doesn't exist! Check the Tallyon Manager");
    return nullptr;
}

Stat* StatMaster::GetStat(const std::string& name) { return Find(name); }
Stat* StatMaster::GetStat(int id) { return Find(id); }

float StatMaster::ReturnStatCurrentValue(const std::string& name) {
    Stat* s = Find(name);
    return s != nullptr ? s->value : 0.0f;
}
float StatMaster::ReturnStatCurrentValue(int id) {
    Stat* s = Find(id);
    return s != nullptr ? s->value : 0.0f;
}

// A null record is accepted here, so the public operations can pass the result of Find straight
// in; an unknown name then costs a warning and changes nothing.
void StatMaster::Increment(Stat* stat, float amount) {
    if (stat != nullptr && stat->typeOfStat == TypeOfStat::Numerical && stat->trackStat) stat->value += amount;
}
void StatMaster::SetValue(Stat* stat, float amount) {
    if (stat != nullptr && stat->typeOfStat == TypeOfStat::Numerical) stat->value = amount;
}

void StatMaster::IncrementStat(const std::string& name, float amount) { Increment(Find(name), amount); }
void StatMaster::IncrementStat(int id, float amount) { Increment(Find(id), amount); }
// Decreasing is an increment by the negated amount, so it obeys the same type and tracking
// conditions. There is no lower bound: 2 decreased by 5 becomes -3.
void StatMaster::DecreaseStat(const std::string& name, float amount) { Increment(Find(name), -amount); }
void StatMaster::DecreaseStat(int id, float amount) { Increment(Find(id), -amount); }
void StatMaster::SetStatToValue(const std::string& name, float amount) { SetValue(Find(name), amount); }
void StatMaster::SetStatToValue(int id, float amount) { SetValue(Find(id), amount); }

// Clears only the number; the seconds of time spans live in timeSpan and stay as they are.
void StatMaster::ResetAllStats() {
    for (Stat& s : statMaster) s.value = 0.0f;
}

std::vector<Stat> StatMaster::LoadStats(bool /*demo*/) {
    const std::string target = Files::Combine(Engine::Application::PersistentDataPath(), kFileName);
    const std::string backup = Files::Combine(Engine::Application::PersistentDataPath(), kBackupFileName);
    const std::string seed = Files::Combine(Engine::Application::StreamingAssetsPath(), kFileName);
    // Cleared first so that each failing return below leaves saving on pause and quit blocked,
    // even if an earlier load had succeeded.
    loaded_ = false;

    // Once Stats.json exists the seed is not used, even when neither the file nor its backup can
    // be read.
    if (Files::Exists(target)) {
        if (auto list = ReadList(target)) {
            loaded_ = true;
            return std::move(list->StatList);
        }
        // An interrupted or corrupted write: the copy made after the last good save still holds.
        if (Files::Exists(backup)) {
            if (auto list = ReadList(backup)) {
                Debug::LogWarning("[Stats] Stats.json is damaged, using Stats-Backup.json");
                loaded_ = true;
                return std::move(list->StatList);
            }
        }
        Debug::LogError("[Stats] Neither Stats.json nor its backup can be read");
        return {};
    }
    if (!Files::Exists(seed)) {
        Debug::LogError("Neither Achievements file nor Demo-Achievements file found.");
        return {};
    }
    if (!Files::Copy(seed, target, true)) {
        Debug::LogError("[Stats] Could not copy the seed statistics to " + target);
        // The seed can still serve this session when the copy into the persistent folder fails.
        if (auto list = ReadList(seed)) {
            loaded_ = true;
            return std::move(list->StatList);
        }
        return {};
    }
    if (auto list = ReadList(target)) {
        loaded_ = true;
        return std::move(list->StatList);
    }
    return {};
}

bool StatMaster::SaveStats(const std::vector<Stat>& list) {
    const std::string folder = Engine::Application::PersistentDataPath();
    const std::string target = folder + "/" + kFileName;
    const std::string backup = folder + "/" + kBackupFileName;
    RuntimeStatList root{list};
    // The backup is touched only after this write has succeeded, so a failed write leaves the copy
    // of the last good save intact.
    if (auto status = Files::WriteAllText(target, StatsFile::ToJson(root)); !status) {
        Debug::LogError("[Stats] Could not write " + target + ": " + status.Error);
        return false;
    }
    // False here means that only the backup is out of date; Stats.json already holds the new list.
    if (auto status = Files::Copy(target, backup, true); !status) {
        Debug::LogError("[Stats] Could not copy " + target + " to " + backup + ": " + status.Error);
        return false;
    }
    return true;
}

void StatMaster::SaveNow(const char* why) {
    // Autosave off means the statistics are never written, whatever the occasion.
    if (!_tallyonTaskSettingsData.autosave) return;
    // A failed load leaves the list empty: writing it would wipe the player's statistics.
    if (!loaded_) return;
    Debug::LogDebug(std::string("[Stats] Saving statistics on ") + why, this);
    SaveStats(statMaster);
}

void StatMaster::OnCreate() { instance = this; }

// The order matters: the routines are started from the records just loaded.
void StatMaster::OnEnable() {
    statMaster = LoadStats(false);
    ActivateAllStatTimeSpanRoutines();
}

void StatMaster::OnDestroy() {
    StopAllStatTimeSpanRoutines();
    if (instance == this) instance = nullptr;
}

void StatMaster::OnPause(bool paused) {
    if (paused) SaveNow("pause");
}

void StatMaster::OnQuit() { SaveNow("quit"); }

// Callers check HasTicker first; a second start for the same id would overwrite the handle of the
// first routine, which could then no longer be stopped through the map.
void StatMaster::StartTicker(int id) { tickers_[id] = StartRoutine(TimeSpanTicker(id)); }

void StatMaster::ActivateAllStatTimeSpanRoutines() {
    for (const Stat& s : statMaster)
        if (s.typeOfStat == TypeOfStat::TimeSpan && s.trackStat && !HasTicker(s.id)) StartTicker(s.id);
}

// Works only on a time span whose tracking is off, and turns the flag on before starting the
// routine, because the ticker ends as soon as it sees the flag cleared.
void StatMaster::EnableSingleStatTimeSpanRoutine(const std::string& name) {
    Stat* s = Find(name);
    if (s == nullptr || s->typeOfStat != TypeOfStat::TimeSpan || s->trackStat) return;
    s->trackStat = true;
    if (!HasTicker(s->id)) StartTicker(s->id);
}

void StatMaster::EnableSingleStatTimeSpanRoutine(int id) {
    Stat* s = Find(id);
    if (s == nullptr || s->typeOfStat != TypeOfStat::TimeSpan || s->trackStat) return;
    s->trackStat = true;
    if (!HasTicker(s->id)) StartTicker(s->id);
}

// Stops the counting but leaves trackStat set, so ActivateAllStatTimeSpanRoutines can start the
// ticker again.
void StatMaster::StopSingleStatTimeSpanRoutine(int id) {
    auto it = tickers_.find(id);
    if (it == tickers_.end()) return;
    StopRoutine(it->second);
    tickers_.erase(it);
}

void StatMaster::StopSingleStatTimeSpanRoutine(const std::string& name) {
    if (Stat* s = Find(name)) StopSingleStatTimeSpanRoutine(s->id);
}

void StatMaster::StopAllStatTimeSpanRoutines() {
    for (auto& [id, handle] : tickers_) StopRoutine(handle);
    tickers_.clear();
}

// Counts before it waits, so the first second is added at the start and the tenth tick comes after
// nine waits.
Engine::Routine StatMaster::TimeSpanTicker(int id) {
    // Looked up by id at every step: a reload replaces the records the ticker counts on.
    if (Find(id) == nullptr) co_return;
    int ticks = 0;
    for (;;) {
        Stat* s = nullptr;
        // Searches directly instead of through Find, so a record that vanished in a reload ends
        // the routine without a warning.
        for (Stat& candidate : statMaster)
            if (candidate.id == id) s = &candidate;
        if (s == nullptr || !s->trackStat) co_return;
        ++ticks;
        const auto seconds = ParseInteger(s->timeSpan);
        // "59" becomes "60"; text that is not a whole number restarts the count at "1".
        s->timeSpan = seconds ? std::to_string(*seconds + 1) : "1";
        TallyonEvents::OnStatValueChanged(*s);
        // The tick counter belongs to this routine, so each running time span triggers its own
        // save of the full list.
        if (ticks >= 10) {
            if (_tallyonTaskSettingsData.autosave) SaveStats(statMaster);
            ticks = 0;
        }
        co_await Engine::Wait::Seconds(1.0);
    }
}

} // namespace Tallyon
