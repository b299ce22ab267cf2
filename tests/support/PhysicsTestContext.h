#pragma once
// A running world with physics for tests of anything that moves: a main loop on a virtual clock
// with physics installed, a 200 m floor whose top is at y = 0, and explicit stepping.
//
//   Engine::Testing::PhysicsTestContext ctx;
//   auto& box = ctx.CreateBox("Box", {0, 5, 0}, Vector3::one, 1.0f);
//   ctx.Simulate(2.0f);          // 100 physics steps
#include <string>

#include "engine/math/Vector3.h"
#include "tests/support/TestWorld.h"

namespace Engine {
class SceneObject;
class PhysicsScene;
class PhysicsWorld;
} // namespace Engine

namespace Engine::Testing {

class PhysicsTestContext {
public:
    PhysicsTestContext();
    PhysicsTestContext(const PhysicsTestContext&) = delete;
    PhysicsTestContext& operator=(const PhysicsTestContext&) = delete;

    MainLoop& Loop() { return world_.Loop(); }
    World& GetWorld() { return world_.GetWorld(); }
    CapturingLogSink& Log() { return world_.Log(); }
    PhysicsScene& Physics() { return *physics_; }
    PhysicsWorld& GetPhysicsWorld();
    SceneObject& Floor() { return *floor_; }

    SceneObject& CreateObject(std::string name = "Object") { return world_.CreateObject(std::move(name)); }
    // A box of `size` at `position`; with a Rigidbody of `mass` when mass > 0, static otherwise.
    SceneObject& CreateBox(std::string name, Vector3 position, Vector3 size, float mass = 0.0f);
    SceneObject& CreateSphere(std::string name, Vector3 position, float radius, float mass = 0.0f);

    // One frame exactly one fixed step long: one physics step, then the frame's updates.
    void SimulateSingleStep();
    // Whole fixed steps covering `seconds` (rounded to the nearest step).
    void Simulate(float seconds);

private:
    TestWorld world_;
    PhysicsScene* physics_ = nullptr; // owned by the loop's fixed-step hook
    SceneObject* floor_ = nullptr;     // owned by the world
};

} // namespace Engine::Testing
