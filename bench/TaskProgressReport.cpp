// One task progress report with 50 and 200 catalogue tasks, on storage that takes its time to make
// a write durable (a phone's flash after a sync): the latency of the report (p50 and p99 over the
// run) and the bytes it writes. Every report leaves the progress file and its backup current.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "meta/tasks/TaskJsonSerializer.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskSystem.h"

namespace {

// What a sync costs on the slow storage; the other steps of a write are left at the disk's speed.
constexpr auto kSyncCost = std::chrono::microseconds(500);

TaskDatabaseSO Catalogue(int count) {
    TaskDatabaseSO db;
    for (int i = 0; i < count; ++i) {
        TaskData t;
        t.id = i;
        t.title = "Task " + std::to_string(i);
        t.description = "Finish races and win them";
        t.taskType = static_cast<TaskType>(i % 5);
        // Every fifth task counts finished races: the report advances a tenth of the list.
        t.taskActionType = i % 5 == 0 ? TaskActionType::CompleteRace : TaskActionType::WinRace;
        t.neededValue = 1000000;
        db.tasks.push_back(t);
    }
    return db;
}

std::uintmax_t FileSize(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

void ProgressReport(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vantor-bench-tasks-" + std::to_string(count));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    Engine::Debug::SetConsoleVerbose(false);

    std::vector<double> latencies;
    {
        Engine::MainLoop loop;
        Engine::SceneObject& service = loop.GetWorld().CreateSceneObject("TaskSystem");
        TaskSystem& tasks = service.AddComponent<TaskSystem>();
        tasks.TaskManager()->SetDatabase(Catalogue(count));
        loop.Step(1.0 / 60.0); // the manager starts and loads
        tasks.TaskManager()->EnsureLoaded();

        Engine::Files::SetWriteFault([](Engine::Files::WriteStage stage, const std::string&) {
            if (stage == Engine::Files::WriteStage::Sync) std::this_thread::sleep_for(kSyncCost);
            return false;
        });
        latencies.reserve(4096);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            tasks.CompleteRace();
            const auto end = std::chrono::steady_clock::now();
            latencies.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
        Engine::Files::SetWriteFault({});
        const std::string main = TaskJsonSerializer::MainPath(TaskManager::ProgressFileName);
        const std::string backup = TaskJsonSerializer::BackupPath(TaskManager::ProgressFileName);
        // Both files are rewritten whole on every report.
        state.counters["bytes_per_report"] = static_cast<double>(FileSize(main) + FileSize(backup));
        service.SetActive(false);
    }
    std::sort(latencies.begin(), latencies.end());
    auto percentile = [&latencies](double p) {
        if (latencies.empty()) return 0.0;
        const auto at = static_cast<std::size_t>(p * static_cast<double>(latencies.size() - 1));
        return latencies[at];
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(ProgressReport)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
