#pragma once
// The player's statistics: named records loaded from "Stats.json" in the persistent data folder
// (seeded from the streaming-assets copy), changed through static operations, and written back
// atomically with a copy in "Stats-Backup.json". A damaged "Stats.json" is read from the backup.
//
// Time-span statistics count seconds by themselves (one tick per second of game time) and save
// every tenth tick while autosave is on; while it is on the list is also saved when the application
// pauses or quits, so changes made through the static operations are not lost. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tasks/RoutineHandle.h"
#include "ui/stats/Stat.h"
#include "ui/stats/TaskSettingsData.h"

namespace Engine {
class Routine;
}

namespace Tallyon {

class StatMaster : public Engine::Component {
public:
    static constexpr const char* kFileName = "Stats.json";
    static constexpr const char* kBackupFileName = "Stats-Backup.json";

    StatMaster() = default;
    // A copy starts with no tickers.
    StatMaster(const StatMaster& other)
        : Engine::Component(other), _tallyonTaskSettingsData(other._tallyonTaskSettingsData) {}
    ~StatMaster() override;

    // The StatMaster created last; null when none.
    static StatMaster* instance;
    // The loaded list; empty before the first load.
    static std::vector<Stat> statMaster;
    // The task settings asset: with autosave off no statistics save of any kind happens; its row
    // template is what the statistics list instantiates.
    TaskSettingsData _tallyonTaskSettingsData;

    // None: the warning "Stat: <name>doesn't exist! Check the Tallyon Manager".
    static Stat* GetStat(const std::string& name);
    static Stat* GetStat(int id);
    static float ReturnStatCurrentValue(const std::string& name);
    static float ReturnStatCurrentValue(int id);
    // Numerical records with trackStat set only.
    static void IncrementStat(const std::string& name, float amount);
    static void IncrementStat(int id, float amount);
    static void DecreaseStat(const std::string& name, float amount);
    static void DecreaseStat(int id, float amount);
    // Numerical records, tracked or not.
    static void SetStatToValue(const std::string& name, float amount);
    static void SetStatToValue(int id, float amount);
    static void ResetAllStats();

    // The list from "Stats.json", else from the backup when the file is damaged, else from the seed
    // when neither exists; empty (with an error) when nothing can be read. `demo` has no effect.
    static std::vector<Stat> LoadStats(bool demo);
    // Writes "Stats.json" atomically, then copies it over the backup. False (logged) on a failure.
    static bool SaveStats(const std::vector<Stat>& list);
    // True once a list was read (an empty or failed load is never written back over the files).
    static bool HasLoadedStats() { return loaded_; }

    void ActivateAllStatTimeSpanRoutines();
    void EnableSingleStatTimeSpanRoutine(const std::string& name);
    void EnableSingleStatTimeSpanRoutine(int id);
    void StopSingleStatTimeSpanRoutine(int id);
    void StopSingleStatTimeSpanRoutine(const std::string& name);
    void StopAllStatTimeSpanRoutines();
    bool HasTicker(int id) const { return tickers_.count(id) != 0; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

private:
    static Stat* Find(int id);
    static Stat* Find(const std::string& name);
    static void Increment(Stat* stat, float amount);
    static void SetValue(Stat* stat, float amount);
    void StartTicker(int id);
    Engine::Routine TimeSpanTicker(int id);
    void SaveNow(const char* why);

    static bool loaded_;
    std::map<int, Engine::RoutineHandle> tickers_;
};

} // namespace Tallyon
