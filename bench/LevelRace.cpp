// The whole race of Circuit level 0 as `vantor race` plays it: the level scene with its race manager,
// competitors, HUD, world streaming and track, loaded through the scene manager with the project's
// services; the player's car on the race autopilot and the headless player looking at the screen
// every frame; 60 frames a second. Timed from the green light to the last car's finish.
// Argument: cars on the grid (the player and the computer drivers).
// Counters: real_time_factor (game seconds per wall second), and the wall time of a frame split by
// the loop's phases: physics_components (the components' physics steps: cars, wheels, autopilots),
// physics_simulation (the physics world), update (Update, routines, LateUpdate), frame_end (end of
// frame, destroys, the headless player); lost_cars, the computer drivers still out when the command
// stops watching, 120 s after the player's finish (in large fields some leave the road for good); and
// cpu_real_time_factor, game seconds per second of this thread's processor time (steadier than the
// wall time on a shared machine); allocations_per_frame, the heap allocations of a timed frame.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include <time.h>
#include <unistd.h>

#include "app/lib/ContentLocation.h"
#include "app/lib/HeadlessPlayer.h"
#include "app/lib/RaceRun.h"
#include "core/CarInstallerConfig.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CatalogLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/ProjectContainer.h"
#include "engine/content/SceneManager.h"
#include "engine/content/ServiceInstaller.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/Transform.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsScene.h"
#include "garage/CarInstaller.h"
#include "garage/GarageCarTemplates.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "platform/vehiclekit/KitSettings.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/career/LevelSystem.h"
#include "race/installers/LevelScenes.h"
#include "race/installers/RaceStartGate.h"
#include "race/vehicle/TestTracks.h"

namespace {
std::atomic<long> allocations{0};
} // namespace

// The counting allocator pairs malloc with free on purpose; GCC cannot see that new and delete are
// both replaced here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kScene = "Circuit_Level_0";

class RaceServices : public Engine::ServiceInstaller {
public:
    void InstallBindings() override {
        auto& c = Container();
        c.BindFromTemplate<GameSystem>(GameSystem::TemplateKey);
        c.BindFromTemplate<GameSession>("GameSession");
        c.BindFromTemplate<LevelSystem>("LevelSystem");
        c.BindObject(config);
        c.Bind<ICarInstaller, CarInstaller>().Shared();
    }
    CarInstallerConfig config;
};

void ClearRaceEvents() {
    RaceManager::OnRaceFinish.Clear();
    RaceManager::OnPlayerFinish.Clear();
    RaceManager::OnRaceStateChanged.Clear();
    RaceManager::OnRaceOrderChanged.Clear();
    RaceManager::OnRaceStart.Clear();
    RaceManager::PlayerSpawned.Clear();
    RaceManager::GrivoIsReady.Clear();
    RaceManager::RaceFinished.Clear();
    RaceCompetitor::OnLapCompleted.Clear();
}

struct DataFolder {
    DataFolder() {
        path = (std::filesystem::temp_directory_path() / ("vantor-bench-race-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(path);
        Engine::Application::SetPersistentDataPath(path);
        Engine::Preferences::UseFolder(path);
    }
    ~DataFolder() {
        Engine::Preferences::Reset();
        Engine::Application::ResetPaths();
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// Wall time spent in each phase of the loop, summed over the frames.
struct PhaseClock {
    Clock::time_point mark;
    double components = 0, simulation = 0, update = 0, frameEnd = 0;
    static double Since(Clock::time_point& mark) {
        const Clock::time_point now = Clock::now();
        const double s = std::chrono::duration<double>(now - mark).count();
        mark = now;
        return s;
    }
};

double ThreadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct RaceResult {
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    long frames = 0;
    long allocationCount = 0;
    PhaseClock phases;
    bool finished = false;
    int lost = 0;
    std::string field; // where each car is, for a race that did not finish
};

RaceResult RunRace(const std::string& contentRoot, int cars) {
    DataFolder folder;
    Platform::BackendStore store{Platform::BackendStoreOptions{folder.path + "/backend"}};
    Platform::CloudBackend backend{store};
    Platform::CloudBackend::SetDefaultInstance(&backend);
    Vantor::HeadlessPlayer player(Vantor::PrivacyAnswer::Accept);
    RaceResult result;
    {
        Engine::MainLoop loop;
        PhaseClock& phases = result.phases;
        bool timing = false;
        // Around the physics world's own hook: the components' steps before it, the simulation in it.
        loop.AddHook(Engine::LoopPhase::FrameStart, [&] { phases.mark = Clock::now(); });
        loop.AddHook(Engine::LoopPhase::FixedStep, [&] { phases.components += PhaseClock::Since(phases.mark); });
        Engine::PhysicsScene::Install(loop);
        loop.AddHook(Engine::LoopPhase::FixedStep, [&] { phases.simulation += PhaseClock::Since(phases.mark); });
        loop.AddHook(Engine::LoopPhase::PreUpdate, [&] { phases.components += PhaseClock::Since(phases.mark); });
        loop.AddHook(Engine::LoopPhase::PostLateUpdate, [&] { phases.update += PhaseClock::Since(phases.mark); });
        double playerClock = 0.0;
        loop.AddHook(Engine::LoopPhase::FrameEnd, [&] {
            playerClock += kFrame;
            player.Act(playerClock);
            phases.frameEnd += PhaseClock::Since(phases.mark);
        });

        Engine::ContentSystem content{loop.GetWorld()};
        content.SetContentRoot(contentRoot);
        Client::TestTracks::SetContentRoot(contentRoot);
        auto& registry = content.Registry();
        CatalogLoader::Register(registry, contentRoot);
        GameSystem::RegisterTemplate(registry);
        GarageCarTemplates::Register(registry, contentRoot);
        registry.RegisterTemplate("GameSession", [](Engine::SceneObject& go) { go.AddComponent<GameSession>(); });
        registry.RegisterTemplate("LevelSystem", [](Engine::SceneObject& go) { go.AddComponent<LevelSystem>(); });
        LevelScenes::Register(registry, contentRoot);
        // The catalogue's level, with the field of the benchmark.
        LevelScenes::Level level{kScene, Client::GameMode::Circuit, 0, 1, cars - 1};
        registry.RegisterScene(kScene, [level](Engine::Scene& scene) { LevelScenes::BuildRaceLevel(scene, level); });
        Engine::ProjectContainer project{loop.GetWorld(), content};
        project.AddInstaller<RaceServices>();
        Engine::SceneManager scenes{loop.GetWorld(), content, &project};
        Engine::SceneManager::SetCurrent(&scenes);
        project.EnsureInstalled().Resolve<LevelSystem>().SetLevel(0, Client::GameMode::Circuit);

        auto op = scenes.LoadSceneAsync(kScene, Engine::LoadSceneMode::Single);
        double game = 0.0;
        const auto frame = [&] {
            loop.Step(kFrame);
            game += kFrame;
        };
        for (int k = 0; k < 60 && !op.IsDone(); ++k) frame();
        // The world streaming starts the race; the scene loader's signal if it has not within 10 s.
        bool signalled = false;
        while (game < 30.0 && !(RaceManager::instance && RaceManager::instance->raceStarted)) {
            if (game > 10.0 && !signalled && IRaceStartGate::Current()) {
                IRaceStartGate::Current()->RaiseGrivoIsReady();
                signalled = true;
            }
            frame();
        }
        RaceManager* race = RaceManager::instance;
        if (race && race->raceStarted) {
            race->EnableAIForPlayerVehicle();
            phases = PhaseClock{};
            timing = true;
            const double startGame = game;
            const Clock::time_point start = Clock::now();
            const double cpuStart = ThreadSeconds();
            const long allocationsStart = allocations.load();
            // As the command watches it: to the last finish, or 120 s of game time after the player's
            // finish when some computer drivers have left the road for good by then.
            double playerThrough = -1.0;
            const auto racing = [&] {
                RaceManager* m = RaceManager::instance;
                if (!m || m->raceFinished) return false;
                result.lost = 0;
                for (const RaceCompetitor* c : m->raceCompetitors) {
                    if (!c->FinishedOrDisqualified()) ++result.lost;
                    else if (c->IsPlayer() && playerThrough < 0.0) playerThrough = game;
                }
                return playerThrough < 0.0 || game - playerThrough < Vantor::kWatchAfterPlayerSeconds;
            };
            while (game - startGame < 900.0 && racing()) {
                frame();
                ++result.frames;
            }
            result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            result.cpuSeconds = ThreadSeconds() - cpuStart;
            result.allocationCount = allocations.load() - allocationsStart;
            result.gameSeconds = game - startGame;
            result.finished = RaceManager::instance && (RaceManager::instance->raceFinished || playerThrough >= 0.0);
            result.lost = 0;
            if (RaceManager* m = RaceManager::instance)
                for (const RaceCompetitor* c : m->raceCompetitors) result.lost += c->FinishedOrDisqualified() ? 0 : 1;
            if (RaceManager::instance)
                for (const RaceCompetitor* c : RaceManager::instance->raceCompetitors)
                    result.field += c->competitorInformation.name + (c->finished ? " finished" : c->disqualified ? " out" : " lap " + std::to_string(c->lap) + " at " + std::to_string(c->GetTransform().Position().x) + "," + std::to_string(c->GetTransform().Position().y) + "," + std::to_string(c->GetTransform().Position().z)) + "; ";
        }
        (void)timing;
        Engine::World& world = loop.GetWorld();
        for (Engine::Scene* scene : world.LoadedScenes())
            if (scene != &world.PersistentScene()) world.UnloadScene(*scene);
        Engine::SceneManager::SetCurrent(nullptr);
    }
    ClearRaceEvents();
    Platform::VehicleKit::KitSettings::Reset();
    Platform::CloudBackend::SetDefaultInstance(nullptr);
    return result;
}

void BM_LevelRace(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const Vantor::ContentLocation location = Vantor::FindContent(Vantor::CurrentContentSearch());
    if (!location) {
        state.SkipWithError(location.error.c_str());
        return;
    }
    const int cars = static_cast<int>(state.range(0));
    double game = 0, wall = 0, cpu = 0, components = 0, simulation = 0, update = 0, frameEnd = 0;
    long frames = 0, allocated = 0;
    int lost = 0;
    for (auto _ : state) {
        const RaceResult r = RunRace(location.root, cars);
        if (!r.finished) {
            state.SkipWithError(("the race did not finish: " + r.field).c_str());
            return;
        }
        state.SetIterationTime(r.wallSeconds);
        game += r.gameSeconds;
        wall += r.wallSeconds;
        cpu += r.cpuSeconds;
        frames += r.frames;
        allocated += r.allocationCount;
        lost += r.lost;
        components += r.phases.components;
        simulation += r.phases.simulation;
        update += r.phases.update;
        frameEnd += r.phases.frameEnd;
    }
    const double perFrame = frames > 0 ? 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["real_time_factor"] = wall > 0 ? game / wall : 0.0;
    state.counters["cpu_real_time_factor"] = cpu > 0 ? game / cpu : 0.0;
    state.counters["game_s"] = game / static_cast<double>(state.iterations());
    state.counters["frame_us"] = wall * perFrame;
    state.counters["physics_components_us"] = components * perFrame;
    state.counters["physics_simulation_us"] = simulation * perFrame;
    state.counters["update_us"] = update * perFrame;
    state.counters["frame_end_us"] = frameEnd * perFrame;
    state.counters["car_frame_us"] = wall * perFrame / cars;
    state.counters["allocations_per_frame"] = frames > 0 ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
    // Computer drivers that had not finished when the watching stopped, per race.
    state.counters["lost_cars"] = static_cast<double>(lost) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_LevelRace)->ArgName("cars")->Arg(4)->Arg(8)->Arg(12)->Arg(24)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
