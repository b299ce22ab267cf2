#pragma once
// The race code's own car model: a rigid body on physics wheels, driven by an engine with a torque
// curve through a gearbox (index 0 reverse, 1 neutral, 2 first gear, higher the higher gears), shifted
// automatically or by the driver, with speed-dependent steering, foot brake and handbrake, anti-lock
// brakes, traction control, a drift handling mode, down force and backfire pops.
//
// Drivers (the player's input, a computer driver, a replay) write the four inputs; the controller
// reads them in the physics step. Road speed is in km/h, engine speed in rpm. Everything random
// (rev shake, backfire) comes from the controller's own seeded source, so the same inputs give the
// same drive on the same build.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/RandomSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "race/vehicle/VehicleTypes.h"

namespace Engine {
class Rigidbody;
}

namespace Client {

class SurfaceManager;
class VehicleSound;
class VehicleWheel;
struct SurfaceCollision;

class VehicleController : public Engine::Component {
public:
    struct VehicleWheelData {
        Engine::Ref<VehicleWheel> wheel;
        WheelAxle axle = WheelAxle::Front;
        bool drive = false;
        bool steer = false;
    };

    struct HandlingSettings {
        float minSteerAngle = 0.0f;      // degrees, from 250 km/h
        float maxSteerAngle = 0.0f;      // degrees, at standstill
        float frontExtremumSlip = 0.0f;
        float rearExtremumSlip = 0.0f;
        float steerTorque = 0.0f;        // yaw acceleration per unit of steer input
    };

    VehicleController();
    VehicleController(const VehicleController&) = default;

    // --- set-up and state, in the order the car templates store them ---
    Engine::Ref<Engine::Rigidbody> rigid;
    Engine::Ref<VehicleSound> vehicleSound;
    std::vector<VehicleWheelData> vehicleWheels;
    int poweredWheels = 0;
    bool autoGenerateTorqueCurve = true;
    std::vector<Engine::Vector2> torqueCurveValues; // (rpm, N·m)
    Engine::AnimationCurve engineTorqueCurve;
    Engine::AnimationCurve enginePowerCurve;
    float maxTorque = 200.0f;
    float maxTorqueRPM = 6000.0f;
    float minEngineRPM = 1000.0f;
    float maxEngineRPM = 8000.0f;
    float engineRPM = 0.0f;
    float rawEngineRPM = 0.0f;
    float wheelTorque = 0.0f;
    float internalThrottleInput = 0.0f;
    TransmissionType transmissionType = TransmissionType::Automatic;
    std::vector<float> gearRatios;
    std::vector<float> gearSpeeds; // km/h
    float finalDriveRatio = 0.0f;
    float shiftSpeed = 0.25f;
    float shiftUpRPM = 7500.0f;
    float minShiftDownRPM = 4000.0f;
    float maxShiftDownRPM = 5000.0f;
    int currentGear = 0;
    float shiftDownRPM = 0.0f;
    bool shiftingGear = false;
    float lastShiftTime = 0.0f;
    bool autoReverse = false;
    float autoReverseWait = 0.0f;
    Engine::Ref<Engine::Transform> centerOfMass;
    float downForce = 0.0f;
    HandlingMode handlingMode = HandlingMode::Normal;
    HandlingSettings normalHandlingSettings;
    HandlingSettings driftHandlingSettings;
    bool simulateTractionLoss = true;
    float brakeTorque = 2000.0f;
    float handbrakeTorque = 4000.0f;
    float brakeForce = 4.0f;
    float decelerationForce = 3.0f;
    float engineBrakeForce = 5.0f;
    float suspensionDistance = 0.3f;
    float suspensionSpring = 50000.0f;
    float suspensionDamper = 3000.0f;
    bool tractionControl = true;
    float tractionControlSlipLimit = 0.25f;
    float tcsBrakeTorque = 1000.0f;
    float tcsWheelTorque = 0.0f;
    bool ABS = true;
    float absSlipLimit = 0.25f;
    bool isTcsActive = false;
    bool isAbsActive = false;
    float revShakeAmount = 0.25f;
    float backfireProbability = 0.5f;
    float backfireInterval = 1.0f;
    std::vector<Engine::Ref<Engine::SceneObject>> backfireParticleSystems; // told "Play" by name
    Engine::Ref<Engine::Transform> steeringWheel;
    float maxSteeringWheelAngle = 90.0f;
    SteeringWheelAxis steeringWheelAxis = SteeringWheelAxis::Z;
    float steeringWheelAngle = 0.0f;
    float lastBackfireTime = 0.0f;
    bool canBackfire = false;
    Engine::Ref<SurfaceManager> surfaceManager;
    std::unordered_map<std::string, Engine::Ref<Engine::SceneObject>> particleSystemDictionary;

    // Seed of the rev shake and backfire draws; set before start.
    std::uint32_t randomSeed = 0;
    // Backfires that popped (diagnostics; the effects and the sound are told too).
    int backfireCount = 0;

    // --- inputs ---
    float throttleInput() const { return throttleInput_; }
    void setThrottleInput(float v) { throttleInput_ = v; }
    float brakeInput() const { return brakeInput_; }
    void setBrakeInput(float v) { brakeInput_ = v; }
    float steerInput() const { return steerInput_; }
    void setSteerInput(float v) { steerInput_ = v; }
    float handbrakeInput() const { return handbrakeInput_; }
    void setHandbrakeInput(float v) { handbrakeInput_ = v; }
    // Throttle, brake and handbrake as given; the steer moves toward `steer` by at most 5 × frame time.
    void SetInputValues(float throttle, float steer, float brake, float handbrake);
    // What reaches the drive and the brakes: while the automatic has engaged reverse by itself the
    // brake pedal drives backwards and the throttle brakes. The stored inputs are never swapped.
    float DriveThrottle() const { return autoReverse ? brakeInput_ : throttleInput_; }
    float DriveBrake() const { return autoReverse ? throttleInput_ : brakeInput_; }

    // --- readings ---
    float CurrentSpeed() const; // km/h
    float CurrentTorque() const;
    float CurrentPower() const;
    const HandlingSettings& ActiveHandling() const {
        return handlingMode == HandlingMode::Drift ? driftHandlingSettings : normalHandlingSettings;
    }
    // The current gear's ratio; 0 for a gear index the ratios do not have.
    float CurrentGearRatio() const;
    float SteeringLock() const { return steerAngle_; }
    bool IsPendingShift() const { return !pendingShifts_.empty(); }

    // --- operations ---
    int PoweredWheelCount() const;
    void CalculateGearSpeeds();
    float CalculateTopSpeed();
    float GetDriveWheelRadius() const;
    float WheelRPM() const;
    void AutomaticTransmission();
    void ShiftUp();
    void ShiftDown();
    void ShiftToGear(int gear);
    float CalculateShiftDownRPM() const;
    void CalculateBackfire();
    void EmitCollisionParticles(const SurfaceCollision& entry, Engine::Vector3 point);
    // Builds the torque and power curves from the torque points (generated or designed).
    void BuildTorqueCurves();

    // --- messages by name ---
    // Takes the int of a TransmissionType; anything else is logged and selects Automatic.
    void SwitchTransmissionType(int type);
    void OnVehicleReset();

    // Registers "SwitchTransmissionType" and "OnVehicleReset" (done once automatically).
    static void RegisterMessages();

protected:
    void Start() override;
    void PhysicsStep() override;
    void Update() override;
    void LateUpdate() override;
    void OnContactBegin(const Engine::Collision& collision) override;
    void OnContactStay(const Engine::Collision& collision) override;
    void OnContactEnd(const Engine::Collision& collision) override;

private:
    struct PendingShift {
        double due;   // game time
        int gear;
    };
    void ApplyWheels(float throttle, float brake);
    void BackfireChecks(float speedMs);
    void UpdateSteeringWheel(float dt);
    void RunPendingShifts();
    void HandleContact(const Engine::Collision& collision, bool begin);
    bool ValidateGearbox();

    float throttleInput_ = 0.0f;
    float brakeInput_ = 0.0f;
    float steerInput_ = 0.0f;
    float handbrakeInput_ = 0.0f;
    float steerAngle_ = 0.0f; // steering lock of the last physics step, degrees
    bool gearboxUsable_ = true;
    std::vector<PendingShift> pendingShifts_;
    Engine::RandomSource random_;
};

} // namespace Client
