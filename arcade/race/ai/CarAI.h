#pragma once
// The computer driver: every physics step it turns the car's situation into a steering and a
// throttle command for the car controller, and it rewrites the controller's speed limit and engine
// force. It steers at the path follower's first target and shifts that target sideways to leave
// the grid. A decision pass on one frame in four reads the rays and updates the slower states.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Rigidbody;
class Transform;
class Collider;
struct Collision;
} // namespace Engine

namespace Arcade {

class CarController;
class CarState;
class VehicleInfo;
class VehiclePathFollow;

class DetectCarAhead;
class PathObstacle;

class CarAI : public Engine::Component {
public:
    enum class CarAiState { Nothing = 0, Follow = 1, Overtake = 2, Overtaken = 3 };
    enum class ObstacleState { Neutral = 0, OneWayFree = 1, NoFreeWay = 2 };
    enum class ReverseState { None = 0, Backward = 1, Forward = 2 };

    struct DetectorParams {
        float frontRayDistance = 3.0f;
        std::vector<Engine::Ref<Engine::Transform>> frontDetector;
        float backRayDistance = 3.0f;
        std::vector<Engine::Ref<Engine::Transform>> backDetector;
        float leftRayDistance = 3.0f;
        std::vector<Engine::Ref<Engine::Transform>> leftDetector;
        float rightRayDistance = 3.0f;
        std::vector<Engine::Ref<Engine::Transform>> rightDetector;
    };

    bool isInitDone = false;
    Engine::Ref<CarController> carController;
    Engine::Ref<CarState> carState;
    Engine::Ref<VehicleInfo> carControllerVehicleInfo;
    Engine::Ref<VehiclePathFollow> vehiclePathFollow;
    Engine::Ref<Engine::Transform> targetOne, targetTwo;
    DetectorParams detectors;

    float aiSteerSens = 0.2f;
    float aiAccelSens = 0.075f;
    float aiBrakeSens = 0.001f;
    float desiredSpeed = 0.0f;
    float steer = 0.0f;
    float acceleration = 0.0f;
    float multiplier = 1.0f;
    float aiCurrentSpeedFactor = 0.6f;
    float aiLastSpeedFactor = 0.0f;
    float maxSpeedRef = 0.0f;
    float increaseForceDependingTurnAngle = 0.0f;
    float forwardForceAppliedRef = 6000.0f;
    float OffsetForceApplyDependingDifficulty = 0.0f;
    float extraBoostAI00 = 0.0f;
    float refExtraBoostAI00 = 0.0f;
    float extraBoostDependingSurface = 0.0f;
    Engine::Ref<Engine::Transform> refCarSize;
    Engine::AnimationCurve PreventCollisionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    Engine::Ref<Engine::Transform> ApplyLeft, ApplyRight, ApplyFront, ApplyBack;
    std::vector<int> sideDetectionLayerMaskList, obstacleLayerMaskList, LayerVehicleMaskList;
    int sideDetectionLayer = 0, obstacleLayer = 0, LayerVehicle = 0;
    float forwardOnlyObstacleDistance = 0.0f, distanceObstacleLeft = 0.0f, distanceObstacleRight = 0.0f, distanceObstacleBack = 0.0f;
    float ratioLeft = 1.0f, ratioRight = 1.0f;
    std::vector<Engine::Ref<CarController>> carList;
    std::vector<Engine::Ref<VehiclePathFollow>> carPathFollowList;
    int carListID = 0;
    int howManyPlayerInTheRace = 1;

    // Start, contact and recovery
    float TimerStart = 5.0f;
    float timerStartCounter = 0.0f;
    float offsetDuringStartTimer = 1.5f;
    float offsetDuringStartTimerSpeed = 2.5f;
    bool IsStartPhaseDone = false;
    bool IsCarStuck = false;
    float chekIfCarStuckTimer = 0.0f;
    ReverseState reversSequence = ReverseState::None;
    bool respawnAutomaticaly = false;
    bool IsTouched = false;

    // Obstacles and traffic (only the fields the driver's own laws read)
    Engine::Ref<PathObstacle> PathObs;
    ObstacleState currentObsState = ObstacleState::Neutral;
    float currentspeedObstacle = 0.0f;
    float currentOffsetObstacle = 0.0f;
    int dir = 1;
    float offsetLength = 40.0f;
    float avoidObstaclePathOffset = 4.5f;
    float ObstacleSlowDown = 0.0f;
    int closestObstaclePathPos = 0;
    int closestSpotOnObstaclePath = 0;
    int lastObstaclePos = 0;
    bool checkAllPos = true;
    CarAiState aiState = CarAiState::Nothing;
    Engine::Ref<CarController> nextCarOnTrack;
    Engine::Ref<CarController> carThatOvertakeThisCar;
    Engine::Ref<VehiclePathFollow> carThatOvertakeThisCarVehiclePathFollow;
    Engine::Ref<VehiclePathFollow> nextCarOnTrackVehiclePathFollow;
    float nextCarOnTrackDistance = 1.0f;
    float overtakeOffsetPath = 0.0f;
    int overtakeZone = 2; // the last overtaking trigger's side: 0 left, 1 right, 2 none
    float forceResetDuration = 0.0f;

    Engine::Ref<DetectCarAhead> detectCarAhead, detectCarAltPath;
    // Whether the front box holds a car now (its last answer between the steps that ask it).
    bool CarAhead();

    // Rubber band
    bool isChasingPlayerOne = false;
    bool isWaitingPlayerOne = false;

    // How many respawns the recovery asked for (the run prints it).
    int respawnsRequested = 0;

    void Start() override;
    void Update() override;
    void PhysicsStep() override;
    void OnContactBegin(const Engine::Collision& collision) override;
    void OnEnterTrigger(Engine::Collider& other) override;

    bool IsPlayerAI() const;
    void UpdateCarMoveParameters(float steerRatio, float accelerationRatio);
    float DesiredSteer() const;
    float DesiredAcceleration();
    int InitLayerMask(const std::vector<int>& layers) const;
    // The race lists, in vehicle order, and this car's index in them.
    void SetCarList(std::vector<Engine::Ref<CarController>> cars, std::vector<Engine::Ref<VehiclePathFollow>> follows, int id,
                    int humans);
    void StopAIIfTrackNotLooped();

    // One decision pass, whatever the frame (the update runs it on this car's frames).
    void DecisionPass();
    void ControlStep();
    void CheckIfCarIsStuck();
    void StartPart();
    void UpdateForceAppliedToVehicleDependingDifficulty();
    void StartTouched(float impactMag);

    // Obstacles: the nearest danger sample, the way's state, the avoidance and the slow-down.
    int CloseFromPathObstaclePosition();
    ObstacleState ReturnObstacleState();
    void TakeCareOfObstacles();
    void CheckObstacle();
    bool ForwardObstacle();
    float DistanceObstacle() const;
    float DesiredAccelerationDependingObstacleOnTrack(float desiredAcc) const;
    int IsPlayerSlowAndOnTheSameSideOfTheRoad() const;

    // Traffic: the computer car just ahead, the traffic state, and whether this car may pass it.
    void NextCar();
    void UpdateAIState();
    bool IsAiAllowedToOvertakeCar() const;
    void ResetToNothing();

    float CautiousNeededDependingOnCornerAngle();
    float PathDifficultyLimit(float cornerSpeed) const;
    // The speed limit on a stretch of difficulty `d` for a car of top speed `vmax` on grip `grip`.
    static float DifficultyLimit(float d, float grip, float vmax);
    static float MoveToward(float value, float target, float step);

    float Speed() const;
    float Grip() const;
    bool IsVehicleRespawning() const;
    bool IsRaceComplete() const;

    // Ray readings: front and back (entries 0 and 1), and a side of a given car (-1 left, +1 right).
    float FrontReading(float length) const;
    float BackReading() const;
    float SideReading(const CarAI& car, int side) const;
    bool IsObstacleOnCarSides(const CarAI& car, int side) const;

private:
    bool spreadCarAhead_ = false;
    int carAheadSkip_ = 0;
    Engine::Routine CarListRoutine();
    Engine::Routine TouchedRoutine(float impactMag);
    Engine::Routine CarIsStuckRoutine();
    Engine::Routine StopAIIfTrackNotLoopedRoutine();
    float ReadRays(const std::vector<Engine::Ref<Engine::Transform>>& rays, std::size_t firstN, float length, int mask) const;
    void SetLateralOffset(float offset);
    Engine::Rigidbody* Body() const;
    // The driver of another car, remembered by the two objects' ids: the component search is the
    // costly part of reading the cars around, and a car keeps its driver for the race.
    CarAI* DriverOf(CarController* car) const;
    mutable std::vector<std::pair<std::uint64_t, std::uint64_t>> driverIds_;
};

// A box in front of a car that reports another car inside it: any other car (`cases` 1), or only
// one that runs on another route of the path (`cases` 0).
class DetectCarAhead : public Engine::Component {
public:
    Engine::Ref<Engine::Collider> m_Collider;
    Engine::Ref<VehiclePathFollow> vehiclePath;
    bool isCarAhead = false;
    int cases = 0;
    std::vector<int> vehicleLayerMaskList;
    int vehicleMask = 0;
    int layerRefVehicle = 9;

    void Start() override;
    bool IsCollisionDetected();
    // False when none of `cars` (the car's own excepted) comes near enough to touch the box: the
    // box test is then known to find nothing and need not be asked of the physics. True for an
    // empty list.
    bool MayHoldACar(const std::vector<Engine::Ref<CarController>>& cars, const Engine::Transform& own) const;
};

// Keeps, per car, whether its driver may overtake now, with at most one car allowed at a time.
// Once the race's vehicles stand it takes their drivers in vehicle order.
class AIsOvertakeManager : public Engine::Component {
public:
    static Engine::Ref<AIsOvertakeManager> instance;
    bool isInitDone = false;
    std::vector<Engine::Ref<CarAI>> carAIList;
    std::vector<bool> carOvertakeStateList;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    // The drivers given directly, in place of the race's vehicles.
    void SetCars(const std::vector<Engine::Ref<CarAI>>& drivers);
    void Update() override;
    void CheckOvertakeState();
    // Another entry than `index` holds the flag now.
    bool IsAnOtherCarOvertakeCurrently(int index) const;

private:
    Engine::Routine WaitForVehicles();
};

// Strengthens the computer cars far behind player one and weakens those far ahead, once each way.
class DiffManager : public Engine::Component {
public:
    static Engine::Ref<DiffManager> instance;
    bool isInitDone = false;
    bool chaseAllowed = true;
    bool waitPlayerAllowed = true;
    float chasePlayerOneDistance = 100.0f;
    float waitplayerDistance = 100.0f;
    float chaseForceAppliedOffset = 0.0f;
    float chaseSpeedOffset = 0.0f;
    bool usePlayerOneInfoAsRefForAI = true;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    // One car's comparison with player one; `humans` cars at the front of the list are left alone.
    void Band(int index);

private:
    Engine::Routine StartRoutineBody();
    Engine::Routine BandRoutine();
};

} // namespace Arcade
