/*
 * Assembles the car's object tree and wires its components to one another by reference, all within
 * a single creation batch. The root carries the body, gravity, driver, sensors, reverser and
 * tracker, while each wheel is a chain of mount, pivot and tyre. The driver rejects a car with
 * fewer than two sounds or sensors, and a spring without a wheel sets nothing up, so these fields
 * have to be filled before their OnCreate runs.
 */
#include "race/ai/AiCarFactory.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "race/ai/AiCarContrtoller.h"
#include "race/ai/DorvexSuspension.h"
#include "race/ai/GravityCustom.h"
#include "race/ai/ReverseWhenStuck.h"
#include "race/ai/Sensors.h"
#include "race/ai/SkidMarksAi.h"
#include "race/ai/WaypointProgressTracker.h"

namespace Dorvex {

using Engine::Vector3;

namespace {
// The position is set after parenting, so it is relative to the parent.
Engine::Transform& Child(Engine::World& world, Engine::Transform& parent, const std::string& name, Vector3 local) {
    Engine::SceneObject& go = world.CreateSceneObject(name);
    go.GetTransform().SetParent(&parent, false);
    go.GetTransform().SetLocalPosition(local);
    return go.GetTransform();
}
} // namespace

AiCarContrtoller& AiCarFactory::Create(Engine::World& world, const std::string& name, WaypointCircuit* circuit,
                                       Vector3 position, Engine::Quaternion rotation, const AiCarSpec& spec) {
    Engine::World::CreationBatch batch(world);
    Engine::SceneObject& root = world.CreateSceneObject(name);
    Engine::Transform& rt = root.GetTransform();
    rt.SetPositionAndRotation(position, rotation);
    auto& rb = root.AddComponent<Engine::Rigidbody>();
    rb.SetMass(spec.mass);
    // The body sits above the wheel mounts, so the springs' sphere casts start clear of it (a cast
    // that starts inside the own body costs a penetration test every step).
    auto& body = root.AddComponent<Engine::BoxCollider>();
    body.SetSize(spec.bodySize);
    // The underside stays 0.4 above the origin whatever the body's height: a height of 0.8 puts
    // the centre at 0.8 and the box from 0.4 to 1.2.
    body.SetCenter({0.0f, 0.4f + spec.bodySize.y * 0.5f, 0.0f});
    auto& gravity = root.AddComponent<GravityCustom>();
    gravity.rb = &rb;

    auto& driver = root.AddComponent<AiCarContrtoller>();
    driver.rb = &rb;
    driver.statsSeed = spec.statsSeed;
    driver.groundCheck = &Child(world, rt, "GroundCheck", {0.0f, 0.0f, 0.0f});
    driver.fricAt = &Child(world, rt, "FrictionPoint", {0.0f, 0.0f, 0.0f});
    driver.CenterOfMass = &Child(world, rt, "CenterOfMass", {0.0f, -0.2f, 0.0f});
    driver.maxRayLength = 1.0f;
    // These cars hold the road tightly: a fifth of a metre per second sideways is already a slide
    // that marks the road (and sounds).
    driver.SkidEnable = 0.2f;

    // wheelY is the pivot's drop below its mount, so each spring measures a rest length of 0.5
    // from it.
    const float halfTrack = 0.8f, front = 1.35f, rear = -1.3f, wheelY = -0.5f;
    const struct {
        const char* name;
        Vector3 at;
        bool steers;
    } wheels[] = {{"FL", {-halfTrack, wheelY, front}, true},
                  {"FR", {halfTrack, wheelY, front}, true},
                  {"RL", {-halfTrack, wheelY, rear}, false},
                  {"RR", {halfTrack, wheelY, rear}, false}};
    for (const auto& w : wheels) {
        // Suspension (at body height) → wheel pivot (placed by the spring, steered) → tyre mesh (spins).
        Engine::Transform& suspension = Child(world, rt, std::string("Suspension ") + w.name, {w.at.x, 0.0f, w.at.z});
        // Keep this depth: the driver averages the positions of each tyre's grandparent, which
        // must be the mount.
        Engine::Transform& pivot = Child(world, suspension, std::string("Wheel ") + w.name, {0.0f, w.at.y, 0.0f});
        Engine::Transform& tire = Child(world, pivot, std::string("Tire ") + w.name, {});
        auto& spring = suspension.GetSceneObject().AddComponent<DorvexSuspension>();
        spring.wheel = &pivot;
        spring.carRigidBody = &rb;
        // The pivot has no sphere collider to take a radius from, so this value stays.
        spring.wheelRadius = 0.34f;
        driver.TireMeshes.push_back(&tire);
        // Steering turns the pivot and rolling turns the tyre below it, so neither overwrites the
        // other's rotation.
        if (w.steers) driver.TurnTires.push_back(&pivot);
        // The skid trail and smoke follow the steered wheel, not the spinning tyre.
        Child(world, pivot, std::string("SkidMarks ") + w.name, {}).GetSceneObject().AddComponent<SkidMarksAi>().carController =
            &driver;
    }

    auto& sensors = root.AddComponent<Sensors>();
    sensors.sensorLength = 8.0f;
    for (float x : {-0.7f, 0.0f, 0.7f}) {
        Sensors::Sensor s;
        // The points sit 0.1 in front of the body box, at z 2.2 for a length of 4.2, so the
        // sensors start outside the car.
        s.sensorPoint = &Child(world, rt, "Sensor", {x, 0.6f, spec.bodySize.z * 0.5f + 0.1f});
        sensors.sensorArray.push_back(s);
    }
    driver.sensorScript = &sensors;

    // Drive fades evenly with speed: with the default 0.28 it is full at rest, half at 14 m/s and
    // zero at 28 m/s, which caps the speed on level road.
    driver.accelerationCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, spec.topSpeedFactor, 0.0f);
    driver.ReverseCurve = Engine::AnimationCurve::Linear(0.0f, 0.6f, 0.1f, 0.0f);
    // A constant 1 keeps the side grip at frictionForce at every speed.
    driver.frictionCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    driver.turnCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    driver.driftCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    // The driver doubles this value: pitch 1 at rest, 1.5 at 25 m/s and 2 at 50 m/s.
    driver.engineCurve = Engine::AnimationCurve::Linear(0.0f, 0.5f, 0.5f, 1.0f);
    driver.engineSounds.resize(2);
    // These four values last only when no race is found or its difficulty is None or unknown;
    // otherwise the driver's Start draws over them.
    driver.accelerationForce = 250.0f;
    driver.turnTorque = 700.0f;
    driver.brakeForce = 500.0f;
    driver.frictionForce = 4000.0f;

    auto& reverse = root.AddComponent<ReverseWhenStuck>();
    reverse.aiCarController = &driver;
    reverse.rb = &rb;
    reverse.groundCheck = driver.groundCheck;

    auto& tracker = root.AddComponent<WaypointProgressTracker>();
    tracker.circuit = circuit;
    // Created without a parent, so the car's own movement does not carry the target along.
    tracker.target = &world.CreateSceneObject(name + " Waypoint Target").GetTransform();
    driver.TargetTransform = tracker.target;
    return driver;
}

} // namespace Dorvex
