// Twelve race cars driving the test circuit (its track file from the game's content, wherever the
// benchmark is started): the cost of one frame of one physics step, and per car. Logs nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/lib/ContentLocation.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsScene.h"
#include "race/vehicle/RouteDriver.h"
#include "race/vehicle/TestCar.h"
#include "race/vehicle/TestTracks.h"
#include "race/vehicle/VehicleController.h"

namespace {

constexpr int kCars = 12;

void BM_VehicleStep12Cars(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    const Vantor::ContentLocation content = Vantor::FindContent(Vantor::CurrentContentSearch());
    if (!content) {
        state.SkipWithError(content.error.c_str());
        return;
    }
    Client::TestTracks::SetContentRoot(content.root);
    Engine::MainLoop loop;
    Engine::PhysicsScene::Install(loop);
    Client::TestTrack track = Client::TestTracks::BuildCircuit(loop.GetWorld());
    for (int i = 0; i < kCars; ++i) {
        auto [position, rotation] = Client::TestTracks::GridSlot(track, i);
        Client::TestCarOptions options;
        options.randomSeed = static_cast<std::uint32_t>(i + 1);
        auto& car = Client::TestCar::Build(loop.GetWorld(), position, rotation, options);
        auto& driver = car.GetSceneObject().AddComponent<Client::RouteDriver>();
        driver.route = track.route;
        driver.targetSpeed = 80.0f + 2.0f * static_cast<float>(i);
    }
    const double step = Engine::Time::fixedDeltaTime();
    for (int i = 0; i < 100; ++i) loop.Step(step); // off the grid and moving

    for (auto _ : state) loop.Step(step); // one physics step and the frame around it
    state.counters["s_per_car"] = benchmark::Counter(static_cast<double>(state.iterations()) * kCars,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cars"] = kCars;
}
BENCHMARK(BM_VehicleStep12Cars)->Unit(benchmark::kMicrosecond);

} // namespace
