/*
 * Builds a complete car in code: a root with body, axles and controller, a child holding the
 * drivetrain parts, and four wheel children. The wheels are made before the axles that refer to
 * them are stored, and the controller comes last. Driven axles, sizes, mass and nitrous come from
 * the spec.
 */
#include "platform/vehiclekit/KitCarFactory.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "platform/vehiclekit/AddOns.h"
#include "platform/vehiclekit/AxleManager.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/CarEngine.h"
#include "platform/vehiclekit/Differential.h"
#include "platform/vehiclekit/Gearbox.h"
#include "platform/vehiclekit/KitWheel.h"
#include "platform/vehiclekit/Nitrous.h"
#include "platform/vehiclekit/Stability.h"

namespace Platform::VehicleKit {

namespace {
// `mass` is that of the whole car; it only sizes the suspension.
KitWheel& MakeWheel(Engine::World& world, Engine::Transform& parent, const std::string& name, Engine::Vector3 local,
                    float radius, float mass) {
    Engine::SceneObject& go = world.CreateSceneObject(name);
    go.GetTransform().SetParent(&parent, false);
    // Set after parenting, because the position is relative to the car's root.
    go.GetTransform().SetLocalPosition(local);
    auto& wc = go.AddComponent<Engine::WheelCollider>();
    wc.SetRadius(radius);
    wc.SetSuspensionDistance(0.3f);
    // Stiff enough for the car's weight on four wheels at half travel.
    Engine::JointSpring spring;
    // A quarter of the weight compresses the spring by 0.1 m: for 1200 kg that is 2943 N / 0.1 m =
    // 29430 N/m.
    spring.spring = mass * 9.81f / 4.0f / 0.1f;
    spring.damper = spring.spring * 0.12f;
    spring.targetPosition = 0.5f;
    wc.SetSuspensionSpring(spring);
    auto& wheel = go.AddComponent<KitWheel>();
    wheel.wheelCollider = &wc;
    return wheel;
}
} // namespace

CarController& KitCarFactory::Create(Engine::World& world, const std::string& name, Engine::Vector3 position,
                                     Engine::Quaternion rotation, const KitCarSpec& spec) {
    // Lives until the function returns, so it spans the creation of the whole car.
    Engine::World::CreationBatch batch(world);
    Engine::SceneObject& root = world.CreateSceneObject(name);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    auto& rb = root.AddComponent<Engine::Rigidbody>();
    rb.SetMass(spec.mass);
    // Lowered by 0.2 below the root's origin, which makes the car less prone to tip over in bends.
    rb.SetCenterOfMass({0.0f, -0.2f, 0.0f});
    root.AddComponent<Engine::BoxCollider>().SetSize(spec.bodySize);

    Engine::SceneObject& drivetrain = world.CreateSceneObject("Drivetrain");
    drivetrain.GetTransform().SetParent(&root.GetTransform(), false);
    drivetrain.AddComponent<CarEngine>();
    drivetrain.AddComponent<Gearbox>();
    drivetrain.AddComponent<Differential>();
    drivetrain.AddComponent<Stability>();
    auto& addOns = drivetrain.AddComponent<AddOns>();
    // Without nitrous the reference stays empty, and the lookup in AddOns::OnCreate has none on
    // this object to find.
    if (spec.withNitrous) addOns.nitrous = &drivetrain.AddComponent<Nitrous>();

    Engine::Transform& rt = root.GetTransform();
    auto& axles = root.AddComponent<AxleManager>();
    Axle front;
    front.name = "Front";
    // Left is negative x and front is the spec's frontAxleZ; the axle keeps a reference to the
    // wheel component.
    front.leftWheel = &MakeWheel(world, rt, "Wheel FL", {-spec.halfTrack, spec.wheelY, spec.frontAxleZ}, spec.wheelRadius, spec.mass);
    front.rightWheel = &MakeWheel(world, rt, "Wheel FR", {spec.halfTrack, spec.wheelY, spec.frontAxleZ}, spec.wheelRadius, spec.mass);
    front.isSteering = true;
    front.isPowered = spec.frontDriven;
    front.brakeBias = 1.0f;
    Axle rear;
    rear.name = "Rear";
    rear.leftWheel = &MakeWheel(world, rt, "Wheel RL", {-spec.halfTrack, spec.wheelY, spec.rearAxleZ}, spec.wheelRadius, spec.mass);
    rear.rightWheel = &MakeWheel(world, rt, "Wheel RR", {spec.halfTrack, spec.wheelY, spec.rearAxleZ}, spec.wheelRadius, spec.mass);
    rear.isPowered = spec.rearDriven;
    rear.hasHandbrake = true;
    // The rear brakes less than the front, as braking shifts weight forward and a locked rear axle
    // makes the car spin.
    rear.brakeBias = 0.7f;
    // Front goes first because FirstSteeringAxle searches in order. The axles are copied, so later
    // changes to the locals would not reach the car.
    axles.axles = {front, rear};

    // Added once the parts exist that FindParts looks for. The engine is not started here; until
    // StartEngine is called the car has no drive.
    return root.AddComponent<CarController>();
}

} // namespace Platform::VehicleKit
