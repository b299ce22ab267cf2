// A whole arcade race on the test circuit, as `vantor arcade --mode arcade` races it once the menu
// has loaded the track: the race scene (the test car, the race ground, the circuit with its race
// sequences) initialised by its own list, then the arcade sequence from the grid through the
// countdown and the laps to the result step after its delay; the players' cars on the road's
// scripted driver; 60 frames a second, one lap; each race from the same random seed, so a race
// reads the same run alone or after another.
// Argument: cars on the grid (the mode's count, 8, and twice that). WholeArcadeRaceOn races the
// menu's own tracks the same way, eight cars.
// Counters: real_time_factor (game seconds per wall second), cpu_real_time_factor (game seconds per
// second of this thread's processor time: one core), and the wall time of a frame split by the
// loop's phases: physics_components (the components' physics steps: cars, computer drivers,
// predicted poses), physics_simulation (the physics world), update (Update, routines, LateUpdate:
// lap counter, lap lines, race steps, countdown), frame_end (end of frame and deferred destroys),
// and hands (the scripted players and the road's per-frame watch); finished (cars home).
// WholeArcadeRaceByComponent runs the same race with every component call timed and adds the wall
// time of a frame spent in each component type's PhysicsStep, Update and LateUpdate (us_by_<type>,
// the costliest first in the console's order); the timing itself slows it, so its real-time
// factor is not the race's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cxxabi.h>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <time.h>

#include "app/lib/ArcadeRaceScene.h"
#include "app/lib/ContentLocation.h"
#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/Data.h"
#include "arcade/race/flow/RaceFlowLinks.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MainLoop.h"
#include "engine/core/PhaseProbe.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsScene.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60.0;

double Since(Clock::time_point& mark) {
    const Clock::time_point now = Clock::now();
    const double s = std::chrono::duration<double>(now - mark).count();
    mark = now;
    return s;
}

double ThreadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Seconds spent in each component type's phase calls, while the probe is set.
std::unordered_map<const std::type_info*, double>& TypeSeconds() {
    static std::unordered_map<const std::type_info*, double> seconds;
    return seconds;
}

void TimedCall(Engine::Component& component, Engine::ComponentCallback callback) {
    const Clock::time_point before = Clock::now();
    (component.*callback)();
    TypeSeconds()[&typeid(component)] += std::chrono::duration<double>(Clock::now() - before).count();
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : type.name();
    std::free(text);
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void RaceOnce(benchmark::State& state, bool byComponent, const char* track = "ArcadeCircuit") {
    const Vantor::ContentLocation location = Vantor::FindContent(Vantor::CurrentContentSearch());
    if (!location) {
        state.SkipWithError(location.error.c_str());
        return;
    }
    const int cars = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Arcade::RaceLinks::Reset();
        Arcade::RaceFlowLinks::Reset();
        // Each race starts as a run does: the computer drivers draw their path offsets and routes
        // from the process-wide random source, so a race run after another starts from its seed.
        Engine::Random::InitState(0);
        Engine::LayerMask::ResetLayerNames();
        double components = 0, simulation = 0, update = 0, frameEnd = 0, hands = 0;
        double game = 0, wall = 0, cpu = 0;
        int finished = 0;
        {
            Engine::MainLoop loop;
            Clock::time_point mark;
            loop.AddHook(Engine::LoopPhase::FrameStart, [&] { mark = Clock::now(); });
            loop.AddHook(Engine::LoopPhase::FixedStep, [&] { components += Since(mark); });
            Engine::PhysicsScene::Install(loop);
            loop.AddHook(Engine::LoopPhase::FixedStep, [&] { simulation += Since(mark); });
            loop.AddHook(Engine::LoopPhase::PreUpdate, [&] { components += Since(mark); });
            loop.AddHook(Engine::LoopPhase::PostLateUpdate, [&] { update += Since(mark); });
            loop.AddHook(Engine::LoopPhase::FrameEnd, [&] { frameEnd += Since(mark); });
            Engine::World& world = loop.GetWorld();
            // What the menu's persistent root gives a race: the data and the selection.
            Arcade::BuildSceneFromText(R"({"objects":[{"name":"Data","components":[{"type":"DataRef"},
                {"type":"InfoRememberMainMenuSelection","HowManyPlayer":1,"currentGameMode":0},{"type":"GameModeGlobal"}]}]})",
                                       world);
            Arcade::DataRef::instance->arcadeModeData.howManyVehicleByRace = cars;
            std::string error;
            if (!Vantor::BuildArcadeRaceScene(location.root, track, world.ActiveScene(), error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            Vantor::WireArcadeRace(world);
            loop.Step(kFrame);
            Arcade::LapCounterAndPosition* counter = Arcade::LapCounterAndPosition::instance.Get();
            Arcade::SceneStepsManager* steps = Arcade::SceneStepsManager::instance.Get();
            Arcade::SceneInitList* init = Arcade::SceneInitList::current.Get();
            if (!counter || !steps || !init) {
                state.SkipWithError("the track has no lap counter, sequencer or initialisation list");
                return;
            }
            counter->howManyLapsInTheCurrentRace = 1;
            Vantor::ArcadeRaceHands driver;
            driver.scriptedPause = false;
            const auto& seq = steps->SceneStepsList[0].SceneStepsMultiList;
            const Clock::time_point start = Clock::now();
            const double cpuStart = ThreadSeconds();
            // From the scene's initialisation to the result step, as the loader starts it.
            init->StartInitRun(*init);
            TypeSeconds().clear();
            if (byComponent) Engine::SetComponentCallRunner(&TimedCall);
            while (game < 600.0 && (steps->b_IsSceneStepManagerRunning || steps->currentStep < static_cast<int>(seq.size()))) {
                Clock::time_point before = Clock::now();
                driver.BeforeFrame(world);
                hands += Since(before);
                loop.Step(kFrame);
                game += kFrame;
            }
            Engine::SetComponentCallRunner(nullptr);
            wall = std::chrono::duration<double>(Clock::now() - start).count();
            cpu = ThreadSeconds() - cpuStart;
            finished = static_cast<int>(driver.finishOrder.size());
            if (static_cast<int>(counter->posList.size()) != cars) state.SkipWithError("the grid does not hold the mode's cars");
        }
        Arcade::RaceLinks::Reset();
        Arcade::RaceFlowLinks::Reset();
        const double frames = game / kFrame;
        state.counters["game_seconds"] = game;
        state.counters["real_time_factor"] = game / wall;
        state.counters["cpu_real_time_factor"] = game / cpu;
        state.counters["finished"] = finished;
        state.counters["us_physics_components"] = 1e6 * components / frames;
        state.counters["us_physics_simulation"] = 1e6 * simulation / frames;
        state.counters["us_update"] = 1e6 * update / frames;
        state.counters["us_frame_end"] = 1e6 * frameEnd / frames;
        state.counters["us_hands"] = 1e6 * hands / frames;
        if (byComponent) {
            std::vector<std::pair<double, const std::type_info*>> types;
            for (const auto& [type, seconds] : TypeSeconds()) types.emplace_back(seconds, type);
            std::sort(types.begin(), types.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
            for (const auto& [seconds, type] : types)
                if (1e6 * seconds / frames >= 0.5) state.counters["us_by_" + ShortTypeName(*type)] = 1e6 * seconds / frames;
        }
    }
}

void WholeArcadeRace(benchmark::State& state) { RaceOnce(state, false); }
void WholeArcadeRaceByComponent(benchmark::State& state) { RaceOnce(state, true); }
void WholeArcadeRaceOn(benchmark::State& state, const char* track) { RaceOnce(state, false, track); }

} // namespace

BENCHMARK(WholeArcadeRace)->Arg(8)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(WholeArcadeRaceByComponent)->Arg(8)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeArcadeRaceOn, DesertLoop, "DesertLoop")->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeArcadeRaceOn, HarbourRun, "HarbourRun")->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);
