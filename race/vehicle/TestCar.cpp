/*
 * Assembles a complete car in code: a root with body, hull and controller, then four child wheels
 * registered with that controller, then the optional parts. The controller is added before the
 * wheels because the loop appends each one to its list.
 */
#include "race/vehicle/TestCar.h"

#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "race/vehicle/Nitro.h"
#include "race/vehicle/Slipstream.h"
#include "race/vehicle/VehicleController.h"
#include "race/vehicle/VehicleSound.h"
#include "race/vehicle/VehicleWheel.h"

namespace Client {

VehicleController& TestCar::Build(Engine::World& world, Engine::Vector3 position, Engine::Quaternion rotation,
                                  const TestCarOptions& options) {
    // Lives until the function returns, so the batch also spans the wheels and optional
    // components.
    Engine::World::CreationBatch batch(world);
    Engine::SceneObject& root = world.CreateSceneObject("Test Car");
    root.GetTransform().SetPositionAndRotation(position, rotation);
    // Negative when the project has no such layer; the objects then keep the layer they were
    // created with.
    const int layer = Engine::LayerMask::NameToLayer("Vehicle");

    auto& body = root.AddComponent<Engine::Rigidbody>();
    body.SetMass(1200.0f);
    body.SetCenterOfMass(Engine::Vector3(0.0f, -0.2f, 0.0f));
    auto& hull = root.AddComponent<Engine::BoxCollider>();
    hull.SetSize(Engine::Vector3(1.8f, 0.5f, 4.0f));
    if (layer >= 0) root.SetLayer(layer);

    auto& car = root.AddComponent<VehicleController>();
    car.randomSeed = options.randomSeed;
    car.gearRatios = {3.0f, 0.0f, 3.2f, 2.1f, 1.5f, 1.15f, 0.95f};
    car.finalDriveRatio = 3.7f;
    car.normalHandlingSettings = {8.0f, 35.0f, 0.2f, 0.2f, 0.0f};
    car.driftHandlingSettings = {10.0f, 40.0f, 0.3f, 0.6f, 0.0f};
    car.suspensionSpring = 35000.0f;
    car.suspensionDamper = 4500.0f;

    // Front is +z and left is -x. The names and the rear test in the loop rely on this order:
    // indices 0 and 1 are front, 2 and 3 rear.
    const Engine::Vector3 mounts[4] = {{-0.8f, 0.0f, 1.3f}, {0.8f, 0.0f, 1.3f}, {-0.8f, 0.0f, -1.3f}, {0.8f, 0.0f, -1.3f}};
    const char* names[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int i = 0; i < 4; ++i) {
        Engine::SceneObject& go = world.CreateSceneObject(names[i]);
        go.GetTransform().SetParent(&root.GetTransform(), false);
        // Set after parenting, so the mount is an offset from the car's root wherever the car is
        // placed.
        go.GetTransform().SetLocalPosition(mounts[i]);
        if (layer >= 0) go.SetLayer(layer);
        auto& collider = go.AddComponent<Engine::WheelCollider>();
        collider.SetRadius(0.35f);
        auto& wheel = go.AddComponent<VehicleWheel>();
        const bool rear = i >= 2;
        // With default options wheel 1 gets Front, false, true and wheel 2 gets Rear, true, false;
        // allWheelDrive changes only the front pair's first flag to true.
        car.vehicleWheels.push_back({&wheel, rear ? WheelAxle::Rear : WheelAxle::Front,
                                     rear || options.allWheelDrive, !rear});
    }
    if (options.nitro) root.AddComponent<Nitro>();
    if (options.slipstream) root.AddComponent<Slipstream>();
    // Shares the controller's seed, so one option sets both.
    if (options.sound) root.AddComponent<VehicleSound>().randomSeed = options.randomSeed;
    return car;
}

} // namespace Client
