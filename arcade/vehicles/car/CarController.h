#pragma once
// The framework's arcade car physics: one rigid body, a probe body swept down per wheel for a
// spring-damper suspension, a drive force from a speed curve, the body turned directly, sideways
// drag for grip and per-surface speed caps. Human and computer drivers only write `steer`,
// `acceleration` and the intent fields of CarState.
#include <functional>
#include <string>
#include <vector>

#include "arcade/menus/core/CustomPerformance.h"
#include "arcade/vehicles/car/CarState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class Rigidbody;
class Transform;
class TerrainCollider;
struct RaycastHit;
struct Collision;
} // namespace Engine

namespace Arcade {

class VehicleInfo;
class VehicleDamage;
class SurfaceData;
struct RespawnTrack;

// The starting grid's receivers.
class IVehicleStartLine {
public:
    virtual ~IVehicleStartLine() = default;
    virtual void InitVehiclePosition(Engine::Vector3 pos) = 0;
    virtual void InitVehicleOffsetPosition(Engine::Vector3 pos) = 0;
};
class IGyroStartLine {
public:
    virtual ~IGyroStartLine() = default;
    virtual void InitVehicleGyroPosition(Engine::Quaternion rotation) = 0;
};

class CarController : public Engine::Component, public IVehicleStartLine, public IGyroStartLine, public ICustomPerformanceCar {
public:
    struct WheelParams {
        std::string name;
        Engine::Ref<Engine::Transform> spring;
        float suspensionLength = 0.0f;
        float springMaxCompressionRatio = 0.0f;
        float springStiffness = 0.0f;
        float damperStiffeness = 0.0f;
        float damperStiffenessMin = 0.0f;
        float damperStiffenessMax = 0.0f;
        float maxLength = 0.0f;
        float lastLength = 0.0f;
        float springLength = 0.0f;
        float springVelocity = 0.0f;
        float lastSpringVelocity = 0.0f;
        float springForce = 0.0f;
        float damperForce = 0.0f;
        float wheelRadius = 0.0f;
        float WheelWidth = 0.13f;
        float wheelExtraWidth = 0.0f;
        Engine::Ref<Engine::Transform> wheelObj;
        float wheelExtraOffsetWidth = 0.0f;
        float wheelOffsetRadius = 0.0f;
        float wheelRoationDir = 1.0f;
        bool wheelAllowRotationY = false;
        float currentWheelRotationY = 0.0f;
        float maxWheelRotationY = 30.0f;
        Engine::Vector3 hitPoint;
        bool isObstacle = false;
        float distanceToObstacle = 0.0f;
        float lastDistance = 0.0f;
        RoadType surface = RoadType::Default;
        bool curbDetection = false;
        Engine::Ref<Engine::Transform> wheelAxisY, wheelAxisX;
        Engine::Vector3 capsuleCastOffset, capsuleCastPos01, capsuleCastPos02;
        Engine::Ref<Engine::Rigidbody> rbSweepTest;
    };

    // Set-up and switches
    bool autoInit = true;
    bool isInitDone = false;
    bool isGizmosEnable = true;
    bool editParametersAtRuntime = false;
    Engine::Ref<Engine::Rigidbody> rb;
    Engine::Ref<Engine::Transform> centerOfMass;
    Engine::Ref<CarState> carState;
    Engine::Ref<VehicleInfo> vehicleInfo;
    Engine::Ref<VehicleDamage> vehicleDamage;
    Engine::Ref<SurfaceData> surfaceData;
    Engine::Ref<Engine::SceneObject> grp_Body, grp_Colliders;
    std::vector<WheelParams> wheelsList;
    std::vector<int> wheelLayerMaskList, respawnLayerMaskList;
    int wheelLayer = 0;
    int RespawnLayer = 0;

    // Drive, steering and grip
    float speedRotation = 30.0f;
    float speedRotationRef = 30.0f;
    Engine::AnimationCurve rotationSpeedCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float jumpDownForceApplied = 3500.0f;
    float forwardForceApplied = 6000.0f;
    float forwardForceAppliedRef = 6000.0f;
    Engine::AnimationCurve forwardForceAppliedSpeedCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::AnimationCurve amountOfForceCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
    float sidewayDragLeft = 0.001f;
    float sidewayDragLeftRef = 0.001f;
    float currentDragLeft = 15.0f;
    float maxSpeed = 90.0f;
    float refMaxSpeed = 90.0f;
    float maxBackwardSpeedMag = 10.0f;
    float smoothRotation = 0.0f;
    Engine::AnimationCurve smoothRotCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float smoothRotCurveSpeed = 2.0f;
    float rotBoost = 0.0f;
    float BrakeForce = 0.5f;
    float speedRatioWhenCarIsStopped = 0.5f;
    float slowDownCar = 1.0f;
    float lastSteerBackwardDir = 1.0f;
    float steerBackwardDir = 1.0f;
    bool lockAcc = false;
    bool isBrakePressed = false;
    float carAIOffset = 0.0f;

    // Driver commands
    float steer = 0.0f;
    float acceleration = 0.0f;

    // Suspension
    float suspensionRuntimeOffset = 0.03f;
    float offsetSweepTestRaycastDistance = 0.05f;
    float wheelModelRotationSpeed = 1.0f;
    float offsetMaxWheelPosition = 0.0f;

    // Run-time values
    Engine::Vector3 currentRBVel;
    float forwardRBVel = 0.0f;
    Engine::Vector3 refInitPos;
    Engine::Quaternion refInitRot;
    float gripAmountDependingSurface = 1.0f;
    float speedAmountDependingSurface = 1.0f;
    float lastSpeedAmountDependingSurface = 1.0f;
    float lastGripAmountDependingSurface = 1.0f;
    int mostUseSurface = 0;
    int averageSurface = 0;
    int howManyDifferentSurface = 0;
    bool isCurbDetected = false;
    bool isImpactDetected = false;
    float impactMagnitude = 0.0f;
    bool waitSec = false;
    float respawnProgressDistance = 0.0f;
    Engine::Vector3 specialRespawnPosition, specialRespawnDirection;

    // A grid pose that is never observed (something else moves the car meanwhile) is forced after
    // this many seconds, so the car does not stay kinematic for good.
    float gridPoseTimeOut = 3.0f;

    // Tests replace the probe sweep with scripted hits.
    std::function<bool(const WheelParams& wheel, float reach, Engine::RaycastHit& hit)> groundQuery;

    // Lifecycle
    void Start() override;
    void Update() override;
    void PhysicsStep() override;
    void OnContactBegin(const Engine::Collision& collision) override;
    void OnDestroy() override;

    // Set-up and placement
    void Init();
    int InitLayerMask(const std::vector<int>& layerList) const;
    void InitVehiclePosition(Engine::Vector3 pos) override;
    void InitVehicleGyroPosition(Engine::Quaternion rotation) override;
    void InitVehicleOffsetPosition(Engine::Vector3 pos) override;
    bool IsCarOnTheGround(int howManyWheels) const;
    void RuntimeCarParamsEdition();
    static Engine::Vector3 FindCenter(const std::vector<Engine::RaycastHit>& objs);

    // Drive, steering, grip and drift
    void CheckInputs();
    void CheckDriftInput();
    void UpdateForwardForceAppliedToCar();
    void CarRotationDependingSpeed();
    float AmountOfForceDependingCarSpeed() const;
    Engine::Vector3 MoveForwardForce(const WheelParams& wheel) const;
    Engine::Quaternion DeltaRotation(const Engine::Transform& spring);
    void UpdateRotation(const Engine::Transform& spring);
    void UpdateVelocity(const Engine::Transform& spring);
    bool IsCarNeedsToBeStopped();
    float GetSidewayDragLeft() const { return sidewayDragLeft * gripAmountDependingSurface; }
    float AdjustRotationDependingSurface() const;

    // Surfaces
    void ReturnRoadSurface(WheelParams& wheel, const Engine::RaycastHit* hit, Engine::Vector3 hitPoint) const;
    RoadType ReturnTerrainCurrentSurface(const Engine::TerrainCollider& terrain, Engine::Vector3 hitPoint) const;
    void ReturnCurbSurface(WheelParams& wheel, const Engine::RaycastHit* hit, Engine::Vector3 hitPoint) const;
    void SpeedAmountDependingSurface();
    void GripAmountDependingSurface();
    void AverageSurface();
    void CurbDetection();

    // Operations called from outside
    void CarMoveParameters(float steerRatio, float accelerationRatio);
    bool BEnableIsKinemetic();
    bool BDisableIsKinemetic();
    void RibodyStartConstraint();
    void RibodyResetConstraint();
    void VehicleCustomizationUpdateMaxSpeed(float percentage) override;
    void VehicleCustomizationUpdateAcceleration(float percentage) override;
    void VehicleCustomizationUpdateBrakeForce(float percentage) override;
    // Back to the values the customisation started from, before a set-up applies it again.
    void RestoreCustomizationReference();
    void WaitForSecondsAterPlayingCollisionSound(float sec);
    void VehicleRespawn() {}

    // Respawn: the progress at the explosion, then the placement on the path.
    void VehicleRespawnStartProcess();
    void VehicleOutOfLimitZone();
    Engine::Routine VehicleOutOfLimitZoneRoutine();
    // How far along the path (in steps of 5 in direction `dir`) the spawn point must move to clear
    // obstacles; an exclusion zone there sets the special spawn point instead.
    float RespawnPosUpdateIfObstacleOnroad(const RespawnTrack& track, float dir);

    // Whether this is a scheduled frame of the car (one in four).
    bool IsScheduledFrame() const;
    // Car 0 with one local player, cars 0 and 1 with two; no car for any other count.
    bool IsHumanPlayerCar() const;
    float Speed() const { return currentRBVel.Magnitude(); }

    static void RegisterOperations();

private:
    void GroundSweep(WheelParams& wheel, bool scheduled);
    void SuspensionForce(WheelParams& wheel, float distance, bool grounded);
    void WheelModelHeight(WheelParams& wheel);
    void WheelModelRotation(WheelParams& wheel);
    bool CustomizationAllowed() const;

    int probeLayer_ = -1;
    int probeMask_ = 0;
    void ReleaseWhereItStands();
    int explosionToken_ = 0, part1Token_ = 0, part2Token_ = 0;
    bool customizationBaseSet_ = false;
    float baseMaxSpeed_ = 0.0f, baseForwardForceRef_ = 0.0f, baseBrakeForce_ = 0.0f;
};

} // namespace Arcade
