// Cost of one physics step with a race grid: twelve cars on four wheel colliders each on flat ground.
#include <benchmark/benchmark.h>

#include "engine/core/SceneObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

using namespace Engine;

namespace {

// Times the physics scene's step of 0.02 s in a small world built by hand. BuildCar makes a rigid
// body with a box and four child wheels and appends the wheels to the caller's list, the pair at
// positive z first; BM_PhysicsStepTwelveCars uses that order to drive the other pair. Torque is
// set before the fifty untimed steps, so the settling already includes it.
void BuildCar(World& world, Vector3 position, std::vector<WheelCollider*>& wheels) {
    SceneObject& root = world.CreateSceneObject("Car");
    root.GetTransform().SetPosition(position);
    auto& rb = root.AddComponent<Rigidbody>();
    rb.SetMass(1200.0f);
    root.AddComponent<BoxCollider>().SetSize({1.8f, 0.5f, 4.0f});
    rb.SetCenterOfMass({0, -0.2f, 0});
    const Vector3 mounts[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    for (const Vector3& m : mounts) {
        SceneObject& go = world.CreateSceneObject("Wheel");
        go.GetTransform().SetParent(&root.GetTransform(), false);
        go.GetTransform().SetLocalPosition(m);
        auto& w = go.AddComponent<WheelCollider>();
        w.SetRadius(0.35f);
        w.SetSuspensionDistance(0.3f);
        wheels.push_back(&w);
    }
}

void BM_PhysicsStepTwelveCars(benchmark::State& state) {
    Debug::SetConsoleEnabled(false);
    MainLoop loop;
    World& world = loop.GetWorld();
    PhysicsScene& physics = PhysicsScene::Install(loop);
    SceneObject& ground = world.CreateSceneObject("Ground");
    // A box 1 high centred at -0.5 puts the ground's surface at y = 0.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({1000, 1, 1000});
    std::vector<WheelCollider*> wheels;
    // Four cars to a row: car 5 stands at x = 4, z = 8.
    for (int i = 0; i < 12; ++i) BuildCar(world, {(i % 4) * 4.0f, 0.55f, (i / 4) * 8.0f}, wheels);
    // Each car adds four wheels, so i % 4 is the mount: wheel 6 is car 1's third, at z = -1.3, and
    // gets torque.
    for (std::size_t i = 0; i < wheels.size(); ++i)
        if (i % 4 >= 2) wheels[i]->SetMotorTorque(300.0f);
    for (int i = 0; i < 50; ++i) physics.Simulate(0.02f); // settle on the springs
    for (auto _ : state) physics.Simulate(0.02f);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStepTwelveCars)->Unit(benchmark::kMicrosecond);

} // namespace
