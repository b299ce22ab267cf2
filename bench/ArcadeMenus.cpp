// The arcade framework's kernel: one method-list entry polled as a step, one sequencer step, and the
// leaderboard and progression records written and read back with 100 tracks of 30 entries.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"

namespace {

// Each of the three benchmarks builds a small scene in its own loop and times one operation on it.
// The first two reach Ready through a method-list entry, once by a direct dispatch and once
// through the sequencer; it counts its calls so that the work has a visible effect. The third
// sends filled leaderboards through the store and back, using a temporary folder.
class Step : public Engine::Component {
public:
    int calls = 0;
    bool Ready() { return ++calls > 0; }
};

// The entry finds its target by text: scriptRef must match the component type's name and
// methodInfoName the name given to MethodRegistry, so renaming either means changing it here too.
Arcade::MethodsList EntryFor(Engine::SceneObject& obj) {
    Arcade::MethodsList e;
    e.obj = Engine::Ref<Engine::SceneObject>(&obj);
    e.scriptRef = "Step";
    e.methodInfoName = "Ready";
    return e;
}

void DispatchStepEntry(benchmark::State& state) {
    Engine::MethodRegistry::Register("Ready", &Step::Ready);
    Engine::MainLoop loop;
    auto& obj = loop.GetWorld().CreateSceneObject("Target");
    obj.AddComponent<Step>();
    const Arcade::MethodList list{EntryFor(obj)};
    const Arcade::CallMethods_Pc callMethods;
    for (auto _ : state) benchmark::DoNotOptimize(callMethods.Call_One_Bool_Method(list, 0));
    state.SetItemsProcessed(state.iterations());
}

void SequencerStep(benchmark::State& state) {
    // Registered here as well as in the dispatch benchmark, so that either can run alone under a
    // filter.
    Engine::MethodRegistry::Register("Ready", &Step::Ready);
    Engine::MainLoop loop;
    auto& obj = loop.GetWorld().CreateSceneObject("Steps");
    obj.AddComponent<Step>();
    auto& steps = obj.AddComponent<Arcade::SceneStepsManager>();
    steps.SceneStepsList.resize(1);
    steps.SceneStepsList[0].SceneStepsMultiList.push_back({{EntryFor(obj)}});
    // The bypass and auto-start lists run parallel to the step list, so each gets one value for
    // the single step.
    steps.SceneStepsList[0].b_Bypass = {false};
    steps.SceneStepsList[0].B_AutoStart = {false};
    for (auto _ : state) benchmark::DoNotOptimize(steps.NextStep(0, 0));
    state.SetItemsProcessed(state.iterations());
}

void LeaderboardRecordSaveAndLoad(benchmark::State& state) {
    const std::string folder = (std::filesystem::temp_directory_path() / "vantor-bench-arcade").string();
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder);
    Engine::MainLoop loop;
    auto& root = loop.GetWorld().CreateSceneObject("AllScenes");
    auto& data = root.AddComponent<Arcade::DataRef>();
    data.tracksData.listTrackParams.resize(100);
    auto& store = root.AddComponent<Arcade::SaveManager>();
    auto& tt = root.AddComponent<Arcade::GameModeTimeTrial>();
    tt.InitLeaderboards("");
    // The loop follows the list's own size, so the tracks must be initialised first; 100 tracks
    // give 3000 entries, valued 60000 to 60029 on each track.
    for (std::size_t t = 0; t < tt.listLeaderboardByTrack.size(); ++t)
        for (int e = 0; e < 30; ++e) tt.listLeaderboardByTrack[t].listLeadEntry.emplace_back("PLAYER" + std::to_string(e), 60000 + e);
    for (auto _ : state) {
        // Both calls use the same key, and the result is loaded into the same component, so each
        // pass saves what the previous one read back.
        store.saveDAT(tt.SaveLeaderboards(), "TL_0");
        tt.InitLeaderboards(store.LoadDAT("TL_0"));
    }
    // One item is a whole save and load, not a single entry.
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(DispatchStepEntry);
BENCHMARK(SequencerStep);
BENCHMARK(LeaderboardRecordSaveAndLoad);
