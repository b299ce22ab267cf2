// The computer drivers alone: eleven waypoint drivers and one kit car on the oval route laid over a
// flat box (no track mesh, race manager, HUD or streaming), 60 s of game time at 50 physics steps a
// second. Reports the cost per physics step and per car, and how many times faster than real time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/KitCarFactory.h"
#include "race/ai/AiCarContrtoller.h"
#include "race/ai/AiCarFactory.h"
#include "race/ai/WaypointProgressTracker.h"
#include "tests/race/ai/OvalCircuit.h"

using namespace Engine;

namespace {

constexpr int kComputerCars = 11;
constexpr double kStep = 0.02;
constexpr double kRaceSeconds = 60.0;

void BM_WaypointCarsOnAFlatBox12Cars(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    double simulated = 0.0, raced = 0.0;
    long steps = 0;
    for (auto _ : state) {
        MainLoop loop;
        PhysicsScene::Install(loop);
        World& world = loop.GetWorld();
        SceneObject& floor = world.CreateSceneObject("Floor");
        floor.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({300.0f, 1.0f, 300.0f});
        Dorvex::WaypointCircuit& circuit = OvalCircuit::Build(world);
        std::vector<Dorvex::AiCarContrtoller*> cars;
        for (int i = 0; i < kComputerCars; ++i) {
            Dorvex::AiCarSpec spec;
            spec.statsSeed = static_cast<std::uint32_t>(i + 1);
            Vector3 at{i % 2 == 0 ? 37.0f : 43.0f, 0.9f, 40.0f - 8.0f * static_cast<float>(i)};
            cars.push_back(&Dorvex::AiCarFactory::Create(world, "AI " + std::to_string(i), &circuit, at,
                                                         Quaternion::identity, spec));
        }
        auto& player = Platform::VehicleKit::KitCarFactory::Create(world, "Player", {40.0f, 0.6f, -50.0f});
        auto& tracker = player.GetSceneObject().AddComponent<Dorvex::WaypointProgressTracker>();
        tracker.circuit = &circuit;
        tracker.lookAheadForTargetOffset = 12.0f;
        loop.Step(kStep);
        for (auto* car : cars) car->start_Vehicle();
        player.StartEngine();
        player.throttleInput = 0.6f;

        const auto start = std::chrono::steady_clock::now();

        const int count = static_cast<int>(kRaceSeconds / kStep);
        for (int s = 0; s < count; ++s) {
            if (Transform* target = tracker.target.Get()) {
                Vector3 to = target->Position() - player.GetTransform().Position();
                float angle = Vector3::SignedAngle(player.GetTransform().Forward(), to, Vector3::up);
                player.steerInput = Math::Clamp(angle / 30.0f, -1.0f, 1.0f);
            }
            loop.Step(kStep);
        }
        // Only the race counts: building and tearing down the world are left out.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        raced += seconds;
        steps += count;
        simulated += kRaceSeconds;
    }
    const int carsInRace = kComputerCars + 1;
    state.counters["s_per_step"] = benchmark::Counter(static_cast<double>(steps),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["s_per_car_step"] = benchmark::Counter(static_cast<double>(steps * carsInRace),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Game seconds per wall-clock second: a plain number, not a rate.
    state.counters["real_time_factor"] = raced > 0.0 ? simulated / raced : 0.0;
}

} // namespace

BENCHMARK(BM_WaypointCarsOnAFlatBox12Cars)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
