#pragma once
// The kit's car: reads throttle, brake, steering, handbrake and nitro requests, and drives its engine,
// gearbox, differential and axles of wheel colliders once per physics step, with the stability helpers
// and the nitrous add-on. The control switch says who may drive it: the player, a computer driver, or
// nobody (inputs are then ignored and the car coasts).
//
// The parts are components on the car's object or its children, found at creation when not set;
// each may be missing, and the car then does without it (no engine: no drive; no axles: nothing).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Platform::VehicleKit {

class AddOns;
class AxleManager;
class CarEngine;
class Differential;
class Gearbox;
class Nitrous;
class Stability;

enum class ControlMode { Player = 0, AI = 1, None = 2 };

class CarController : public Engine::Component {
public:
    CarController() = default;
    CarController(const CarController&) = default;

    // --- settings ---
    ControlMode controlMode = ControlMode::Player;
    bool canControl = true;          // the player's control flag; false ignores Player inputs
    float maxSpeed = 220.0f;         // km/h; no drive at or above it
    float steerAngle = 40.0f;        // degrees, the controller's steering limit over every axle's lock
    float maxBrakeTorque = 2500.0f;  // N·m per wheel at full brake
    float handbrakeTorque = 6000.0f; // N·m per handbrake wheel
    float drivetrainEfficiency = 0.9f;
    bool autoReverse = true;         // braking at a standstill engages reverse (automatic gearbox)

    // --- inputs, written by the player's controls or a computer driver ---
    float throttleInput = 0.0f;   // 0..1
    float brakeInput = 0.0f;      // 0..1
    float steerInput = 0.0f;      // -1..1, positive right
    float handbrakeInput = 0.0f;  // 0..1
    bool nitroInput = false;

    // --- parts (see the class comment) ---
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Ref<CarEngine> engine;
    Engine::Ref<Gearbox> gearbox;
    Engine::Ref<Differential> differential;
    Engine::Ref<Stability> stability;
    Engine::Ref<AxleManager> axleManager;
    Engine::Ref<AddOns> addOns;

    CarEngine* GetEngine() const;
    Gearbox* GetGearbox() const;
    Differential* GetDifferential() const;
    Stability* GetStability() const;
    AxleManager* GetAxleManager() const;
    Nitrous* GetNitrous() const;
    Engine::Rigidbody* GetRigidbody() const;

    void StartEngine();
    void KillEngine();
    bool EngineRunning() const;
    float EngineRPM() const;
    float MaxEngineRPM() const;
    float SpeedKmh() const;
    float ForwardSpeed() const; // m/s along the car's forward axis, negative backwards
    // The inputs the step uses after the control switch (zero when nobody may drive).
    bool AcceptsInput() const;
    // Takes the parts that are not set from the car's object and children.
    void FindParts();

protected:
    void OnCreate() override;
    void PhysicsStep() override;

private:
    void StepDrive(float dt, float drive, float brake);
    void StepHelpers(float dt);

    float lastYaw_ = 0.0f;
    bool haveYaw_ = false;
};

} // namespace Platform::VehicleKit
