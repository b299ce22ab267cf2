/*
 * Gives tests a world with physics installed on its loop, a static floor, and helpers that create
 * boxes and spheres and advance time in whole physics steps.
 */
#include "tests/support/PhysicsTestContext.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tasks/FrameTime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace Engine::Testing {

PhysicsTestContext::PhysicsTestContext() {
    physics_ = &PhysicsScene::Install(world_.Loop());
    // Centred at y -0.5 and 1 m thick, so its top face is y 0; it reaches 100 m from the origin
    // along x and z.
    floor_ = &CreateBox("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(200.0f, 1.0f, 200.0f));
}

PhysicsWorld& PhysicsTestContext::GetPhysicsWorld() { return physics_->GetPhysicsWorld(); }

SceneObject& PhysicsTestContext::CreateBox(std::string name, Vector3 position, Vector3 size, float mass) {
    SceneObject& go = CreateObject(std::move(name));
    go.GetTransform().SetPosition(position);
    // Without a positive mass the object gets no rigidbody and stays a fixed collider, as the
    // floor does.
    if (mass > 0.0f) go.AddComponent<Rigidbody>().SetMass(mass);
    go.AddComponent<BoxCollider>().SetSize(size);
    return go;
}

SceneObject& PhysicsTestContext::CreateSphere(std::string name, Vector3 position, float radius, float mass) {
    SceneObject& go = CreateObject(std::move(name));
    go.GetTransform().SetPosition(position);
    if (mass > 0.0f) go.AddComponent<Rigidbody>().SetMass(mass);
    go.AddComponent<SphereCollider>().SetRadius(radius);
    return go;
}

// The loop's own double step, so that every frame runs exactly one physics step.
void PhysicsTestContext::SimulateSingleStep() { world_.StepFrame(Time::Frame().fixedDeltaTime); }

void PhysicsTestContext::Simulate(float seconds) {
    // Rounded because the division may land just under a whole number: 14.9999 must give 15 steps,
    // not 14. Less than half a step runs nothing.
    const long steps = std::lround(seconds / Time::fixedDeltaTime());
    for (long i = 0; i < steps; ++i) SimulateSingleStep();
}

} // namespace Engine::Testing
