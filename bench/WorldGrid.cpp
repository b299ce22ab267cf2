// The world grid with 10,000 objects in 100 scenery groups over its cells: the frames it takes to
// settle (every group registered, the cells round the player switched on at its pace) and the cost
// of a frame, with the player standing in a cell and driving across them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "arcade/race/world/OptiGrid.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kGroups = 100;
constexpr int kChildren = 100;

struct GridScene {
    std::unique_ptr<Engine::MainLoop> loop = std::make_unique<Engine::MainLoop>();
    Arcade::KQOptiGrid* grid = nullptr;
    Engine::SceneObject* car = nullptr;

    GridScene() {
        Engine::World& world = loop->GetWorld();
        grid = &world.CreateSceneObject("Grid").AddComponent<Arcade::KQOptiGrid>();
        car = &world.CreateSceneObject("Car");
        car->GetTransform().SetPosition({1050, 0, 1050});
        car->AddComponent<Arcade::KQCharacterTag>();
        // Groups on a 10 × 10 lattice over the 2310 × 2520 m of the default grid.
        for (int g = 0; g < kGroups; ++g) {
            Engine::SceneObject& group = world.CreateSceneObject("Group" + std::to_string(g));
            group.GetTransform().SetPosition({231.0f * static_cast<float>(g % 10) + 100.0f, 0.0f, 252.0f * static_cast<float>(g / 10) + 100.0f});
            group.AddComponent<Arcade::KQStreamGridTag>();
            for (int c = 0; c < kChildren; ++c)
                world.CreateSceneObject("Prop").GetTransform().SetParent(&group.GetTransform());
        }
    }
    int Settle() {
        int frames = 0;
        do {
            loop->Step(kFrame);
            ++frames;
        } while (!grid->isInitDone || !grid->isUpdateZoneProcessDone);
        return frames;
    }
};

void WorldGridSettle(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<GridScene>();
        state.ResumeTiming();
        frames = scene->Settle();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["frames_to_settle"] = frames;
}

void WorldGridFrameStanding(benchmark::State& state) {
    GridScene scene;
    scene.Settle();
    for (auto _ : state) scene.loop->Step(kFrame);
    state.SetItemsProcessed(state.iterations());
}

// A lap of a 900 m circle at 60 m/s: a cell change every few seconds, each switching a few hundred props.
void WorldGridFrameDriving(benchmark::State& state) {
    GridScene scene;
    scene.Settle();
    double t = 0.0;
    const long long before = scene.grid->switchesDone;
    for (auto _ : state) {
        t += kFrame;
        const double a = t * 60.0 / 900.0;
        scene.car->GetTransform().SetPosition({static_cast<float>(1155.0 + 900.0 * std::cos(a)), 0.0f, static_cast<float>(1260.0 + 900.0 * std::sin(a))});
        scene.loop->Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["switches_per_frame"] = static_cast<double>(scene.grid->switchesDone - before) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(WorldGridSettle)->Unit(benchmark::kMillisecond);
BENCHMARK(WorldGridFrameStanding)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorldGridFrameDriving)->Unit(benchmark::kMicrosecond);
