// One race frame: every competitor measures its progress on a 500-waypoint circuit and the race
// manager ranks them. Cars are moved along the route between frames, outside the measured work.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/track/WaypointCircuit.h"

namespace {

struct RaceScene {
    explicit RaceScene(int competitors) {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::World& world = loop.GetWorld();
        auto& go = world.CreateSceneObject("Circuit");
        go.SetActive(false);
        circuit = &go.AddComponent<Dorvex::WaypointCircuit>();
        constexpr int kNodes = 500;
        constexpr float kRadius = 800.0f;
        for (int k = 0; k < kNodes; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / kNodes;
            auto& node = world.CreateSceneObject("Node");
            node.GetTransform().SetParent(&go.GetTransform());
            node.GetTransform().SetPosition({kRadius * std::sin(a), 0.0f, kRadius * std::cos(a)});
            circuit->waypointList.items.emplace_back(&node.GetTransform());
        }
        circuit->smoothRoute = false;
        circuit->FixNodeRotation();
        go.SetActive(true);

        auto& mgo = world.CreateSceneObject("RaceManager");
        manager = &mgo.AddComponent<RaceManager>();
        manager->autoStartCountdownSequence = false;
        manager->lapCount = 3;
        for (int k = 0; k < competitors; ++k) {
            auto& car = world.CreateSceneObject("Car");
            car.AddComponent<Engine::Rigidbody>();
            auto& c = car.AddComponent<RaceCompetitor>();
            c.competitorInformation.name = "Car " + std::to_string(k);
            distances.push_back(10.0f * static_cast<float>(k));
            car.GetTransform().SetPosition(circuit->GetRoutePosition(distances.back()));
            manager->RegisterCompetitor(c, -1, nullptr, c.competitorInformation.name, nullptr, nullptr, false);
            cars.push_back(&c);
        }
        loop.Step(1.0 / 60.0);
        manager->ChangeRaceState(RaceState::Race);
        manager->StartRace();
        for (std::size_t k = 0; k < cars.size(); ++k) {
            cars[k]->raceStartedForLapCounting = true;
            cars[k]->lapDistance = distances[k]; // a field spread out along the lap
        }
    }
    // With `overtakes`, the speeds differ, so places change (and the new order is logged) now and then.
    void MoveCars(bool overtakes) {
        for (std::size_t k = 0; k < cars.size(); ++k) {
            distances[k] += overtakes ? 0.3f + 0.02f * static_cast<float>(k % 7) : 0.3f; // speeds differ, so places change
            cars[k]->GetTransform().SetPosition(circuit->GetRoutePosition(distances[k]));
        }
    }
    Engine::MainLoop loop;
    Dorvex::WaypointCircuit* circuit = nullptr;
    RaceManager* manager = nullptr;
    std::vector<RaceCompetitor*> cars;
    std::vector<float> distances;
};

void BM_RaceFrame(benchmark::State& state) {
    RaceScene scene(static_cast<int>(state.range(0)));
    const bool overtakes = state.range(1) != 0;
    int changes = 0;
    const auto id = RaceManager::OnRaceOrderChanged.Subscribe([&changes] { ++changes; });
    for (auto _ : state) {
        state.PauseTiming();
        scene.MoveCars(overtakes);
        state.ResumeTiming();
        scene.loop.Step(1.0 / 60.0);
    }
    RaceManager::OnRaceOrderChanged.Unsubscribe(id);
    state.counters["order_changes_per_frame"] = static_cast<double>(changes) / static_cast<double>(state.iterations());
}
// Arguments: competitors, overtakes (0 = the field keeps its order).
BENCHMARK(BM_RaceFrame)->Args({1, 0})->Args({8, 0})->Args({32, 0})->Args({32, 1})->Unit(benchmark::kMicrosecond);

// The route queries alone: distance along the route of every car, as a frame asks it.
void BM_DistanceOnTrack(benchmark::State& state) {
    RaceScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (RaceCompetitor* c : scene.cars) benchmark::DoNotOptimize(c->GetDistanceOnTrack());
}
BENCHMARK(BM_DistanceOnTrack)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace
