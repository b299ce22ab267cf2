// The arcade car on its test ground: 12 computer-driven and 2 human cars for 60 s at 50 physics
// steps per second (one step a frame). Reports the cost of a step per car (mean and p99), the heap
// allocations per step and the real-time factor.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "bench/ArcadeTestGround.h"
#include "app/lib/ContentLocation.h"
#include "arcade/SceneDescription.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/input/CarInputs.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/physics/PhysicsScene.h"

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

void FourteenCarsSixtySeconds(benchmark::State& state) {
    for (auto _ : state) {
        Engine::MainLoop loop;
        Engine::PhysicsScene::Install(loop);
        Engine::InputSource input(loop);
        if (!LoadArcadeTestGround(loop)) {
            state.SkipWithError("no content folder");
            return;
        }
        const double step = Engine::Time::fixedDeltaTime();
        const std::vector<Arcade::CarController*> cars = SpawnFourteenCars(loop);
        input.PressKey("UpArrow");
        input.PressKey("W");
        const int steps = 60 * 50;
        std::vector<double> costs;
        costs.reserve(static_cast<std::size_t>(steps));
        const long before = allocations.load();
        const auto start = std::chrono::steady_clock::now();
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) * 0.02f;
            for (std::size_t i = 2; i < cars.size(); ++i)
                cars[i]->CarMoveParameters(0.5f * std::sin(t + static_cast<float>(i)), s % 500 < 450 ? 1.0f : -2.0f);
            const auto a = std::chrono::steady_clock::now();
            loop.Step(step);
            costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - a).count());
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const long allocated = allocations.load() - before;
        std::sort(costs.begin(), costs.end());
        double mean = 0.0;
        for (double c : costs) mean += c;
        mean /= static_cast<double>(costs.size());
        state.counters["us_per_step_per_car_mean"] = mean / 14.0;
        state.counters["us_per_step_per_car_p99"] = costs[costs.size() * 99 / 100] / 14.0;
        state.counters["allocations_per_step"] = static_cast<double>(allocated) / steps;
        state.counters["real_time_factor"] = 60.0 / wall;
        Arcade::RaceLinks::Reset();
    }
}
BENCHMARK(FourteenCarsSixtySeconds)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
