// One frame of a scene of 1,000 moving objects built from the engine's own parts: each turns its
// transform every frame, runs a routine that waits a tenth of a second between steps, grows and
// shrinks with an endless tween, and drifts as a physics body with a sphere collider.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/MainLoop.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Tweens.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace {

class Drifter : public Engine::Component {
public:
    int ticks = 0;
    void Start() override {
        StartRoutine(Tick());
        Engine::Transform* t = &GetTransform();
        Engine::Tweens::To([t] { return t->LocalScale(); }, [t](Engine::Vector3 s) { t->SetLocalScale(s); },
                           Engine::Vector3(1.5f, 1.5f, 1.5f), 0.75f)
            .SetLoops(-1, Engine::LoopType::Yoyo)
            .SetTarget(&GetSceneObject());
    }
    void Update() override { GetTransform().Rotate(Engine::Vector3::up, 90.0f * Engine::Time::deltaTime()); }

private:
    Engine::Routine Tick() {
        for (;;) {
            co_await Engine::Wait::Seconds(0.1);
            ++ticks;
        }
    }
};

constexpr int kObjects = 1000;

void BM_EngineFrame1000Objects(benchmark::State& state) {
    Engine::Debug::SetConsoleEnabled(false);
    Engine::MainLoop loop;
    Engine::PhysicsScene::Install(loop);
    for (int i = 0; i < kObjects; ++i) {
        Engine::SceneObject& go = loop.GetWorld().CreateSceneObject("Drifter");
        // A 32 x 32 field, 4 m apart: the bodies never touch.
        go.GetTransform().SetPosition({4.0f * static_cast<float>(i % 32), 1.0f, 4.0f * static_cast<float>(i / 32)});
        go.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
        auto& body = go.AddComponent<Engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({0.0f, 0.0f, 0.1f});
        go.AddComponent<Drifter>();
    }
    loop.Step(1.0 / 60.0); // starts everything
    for (auto _ : state) loop.Step(1.0 / 60.0);
    // Inverted rates: seconds per frame and per object.
    state.counters["per_frame"] =
        benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["per_object"] =
        benchmark::Counter(kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["updating"] = static_cast<double>(loop.GetWorld().UpdatingCount());
    state.counters["tweens"] = static_cast<double>(Engine::Tweens::TotalActiveTweens());
}
BENCHMARK(BM_EngineFrame1000Objects);

} // namespace
