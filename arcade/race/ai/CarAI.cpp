/*
 * Drives the computer cars and keeps them near the player. Each car works at two rates: a decision
 * pass, staggered over four frames, reads the rays, picks the next car and settles the overtaking
 * state, while the control step turns the stored results into steering, throttle and push forces.
 * Cars affect each other directly, since an overtaking car writes state and lateral offset into
 * the one ahead. The controller's maxSpeed is shared state, written by obstacle handling and
 * overtaking and read by the speed calculation, so the order inside a step matters. Separate
 * components keep a one-at-a-time overtaking list, test a box for cars and adjust computer cars by
 * their distance to player one.
 */
#include "arcade/race/ai/CarAI.h"

#include "arcade/race/ai/PathObstacle.h"

#include <cmath>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/RaceVehicle.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/race/track/TrackMarkers.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

namespace {
// The decision pass runs for each car on one frame in this many, staggered by player number.
constexpr int kDecisionPassFrames = 4;
} // namespace

using Engine::Vector3;
using Engine::Math;

namespace {

// Null without data or with a difficulty outside the list; callers then use an offset of zero or
// keep their own values.
const DifficultyManagerData::DiffifultyParams* CurrentDifficulty() {
    DataRef* data = DataRef::instance.Get();
    if (!data) return nullptr;
    const auto& list = data->difficultyManagerData.difficultyParamsList;
    const int i = InfoRememberMainMenuSelection::Selection().currentDifficulty;
    if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<std::size_t>(i)];
}

// Climbs to the topmost parent. Two parts belong to the same vehicle when their roots are equal,
// which is how a car's own colliders are told from others.
const Engine::Transform* RootOf(const Engine::Transform* t) {
    while (t && t->Parent()) t = t->Parent();
    return t;
}

} // namespace

// Moves by at most step and lands exactly on the target once it is within reach: from 3 toward 10
// in steps of 2 it gives 5, 7, 9, 10. The exact landing lets callers compare the result with zero
// or a goal by equality.
float CarAI::MoveToward(float value, float target, float step) {
    if (std::fabs(target - value) <= step) return target;
    return value + (target > value ? step : -step);
}

Engine::Rigidbody* CarAI::Body() const { return carController ? carController->rb.Get() : nullptr; }

// The length of the velocity, so a car rolling backward also has a positive speed.
float CarAI::Speed() const {
    const Engine::Rigidbody* rb = Body();
    return rb ? rb->Velocity().Magnitude() : 0.0f;
}

float CarAI::Grip() const {
    // Without surface data the car counts as having full grip, which leaves the grip-scaled speed
    // goals unreduced.
    if (!carController || !carController->surfaceData) return 1.0f;
    // The car counts its wheels by road type: the grip is that road type's entry in the table.
    return carController->surfaceData->GripAmount(static_cast<RoadType>(carController->mostUseSurface));
}

bool CarAI::IsVehicleRespawning() const { return carControllerVehicleInfo && carControllerVehicleInfo->b_IsRespawn; }

// The posList entry is found by carListID, so the answer belongs to this car only after SetCarList
// has given it its own index.
bool CarAI::IsRaceComplete() const {
    const LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get();
    if (!counter || carListID < 0 || carListID >= static_cast<int>(counter->posList.size())) return false;
    return counter->posList[static_cast<std::size_t>(carListID)].IsRaceComplete;
}

int CarAI::InitLayerMask(const std::vector<int>& layers) const {
    return carController ? carController->InitLayerMask(layers) : 0;
}

bool CarAI::IsPlayerAI() const { return carState && carState->carPlayerType == CarState::CarPlayerType::AI; }

// References set beforehand are kept, and only the empty ones are searched on the object. The base
// values are recorded before CarListRoutine starts, because SetCarList changes several of them.
void CarAI::Start() {
    if (!carController) carController = Engine::Ref<CarController>(GetComponent<CarController>());
    if (!carState) carState = Engine::Ref<CarState>(GetComponent<CarState>());
    if (!carControllerVehicleInfo) carControllerVehicleInfo = Engine::Ref<VehicleInfo>(GetComponent<VehicleInfo>());
    if (!vehiclePathFollow && carController) vehiclePathFollow = Engine::Ref<VehiclePathFollow>(carController->GetComponent<VehiclePathFollow>());
    sideDetectionLayer = InitLayerMask(sideDetectionLayerMaskList);
    obstacleLayer = InitLayerMask(obstacleLayerMaskList);
    LayerVehicle = InitLayerMask(LayerVehicleMaskList);
    const auto* diff = CurrentDifficulty();
    const float speedOffset = diff ? diff->globalSpeedOffset : 0.0f;
    if (carController) maxSpeedRef = speedOffset + carController->maxSpeed;
    currentspeedObstacle = maxSpeedRef;
    // The passing lane is widened by twice the car's width scale. The value is added to the field,
    // so running this twice would widen it twice.
    if (refCarSize) overtakeOffsetPath += 2.0f * refCarSize->LocalScale().x;
    // Remembers the boost before SetCarList adds the first car's start push. StartPart later
    // restores this value, so recording it after the push would make the push permanent.
    refExtraBoostAI00 = extraBoostAI00;
    if (const LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get()) {
        TimerStart = counter->overrideStartPart_Duration;
        offsetDuringStartTimerSpeed = counter->overrideStartPart_Speed;
        refExtraBoostAI00 = extraBoostAI00 + counter->extraForceAppliedToAiInThisRace;
    }
    OffsetForceApplyDependingDifficulty = diff ? diff->forceAppliedOffset : 0.0f;
    PathObs = PathObstacle::instance;
    StartRoutine(CarListRoutine());
    // The cars ask their front boxes on different steps.
    carAheadSkip_ = carControllerVehicleInfo ? carControllerVehicleInfo->playerNumber % 4 : 0;
    // Set last: Update and PhysicsStep do nothing before it, so no decision is made with
    // half-filled masks and references.
    isInitDone = true;
}

Engine::Routine CarAI::CarListRoutine() {
    // The race's cars, once the spawning has made them all; without a spawner the lists stay empty.
    if (!VehiclesRef::instance) co_return;
    while (VehiclesRef::instance && !VehiclesRef::instance->b_InitDone) co_await Engine::Wait::NextFrame();
    const VehiclesRef* spawner = VehiclesRef::instance.Get();
    if (!spawner) co_return;
    std::vector<Engine::Ref<CarController>> cars;
    std::vector<Engine::Ref<VehiclePathFollow>> follows;
    int id = 0;
    for (std::size_t i = 0; i < spawner->listVehicles.size(); ++i) {
        VehicleInfo* info = spawner->listVehicles[i].Get();
        // A missing vehicle still takes a slot with empty references. The indices must stay equal
        // to those of listVehicles, because carListID and the number of human players are compared
        // with them.
        cars.emplace_back(info ? info->GetComponent<CarController>() : nullptr);
        follows.emplace_back(info ? info->GetComponent<VehiclePathFollow>() : nullptr);
        if (info && &info->GetSceneObject() == &GetSceneObject()) id = static_cast<int>(i);
    }
    SetCarList(std::move(cars), std::move(follows), id, InfoRememberMainMenuSelection::Selection().HowManyPlayer);
}

// Takes over the two parallel lists; entry i of each must be the same vehicle. Ids below the
// number of humans are treated as players' cars, and the id equal to it is the first computer car.
void CarAI::SetCarList(std::vector<Engine::Ref<CarController>> cars, std::vector<Engine::Ref<VehiclePathFollow>> follows, int id, int humans) {
    carList = std::move(cars);
    carPathFollowList = std::move(follows);
    carListID = id;
    howManyPlayerInTheRace = humans;
    // The car holds its grid lane at first: the slot's offset, which is positive to the left.
    if (const StartLine* line = StartLine::instance.Get(); line && !line->listOffsetOnGrid.empty() && vehiclePathFollow && vehiclePathFollow->vehicle) {
        const int n = static_cast<int>(line->listOffsetOnGrid.size());
        // Wraps the grid position into the list, for negative values too: with 4 slots, position 5
        // gives slot 1 and position -1 gives slot 3.
        const int slot = ((vehiclePathFollow->vehicle->startGridPosition % n) + n) % n;
        offsetDuringStartTimer = -line->listOffsetOnGrid[static_cast<std::size_t>(slot)].x;
    }
    // The first computer car gets a push off the grid, taken back when its grid phase ends.
    if (id == humans) extraBoostAI00 += 1000.0f;
    const DiffManager* band = DiffManager::instance.Get();
    // With the option on, the computer cars take the force and top speed of the first car in the
    // list, so difficulty offsets count from the player's vehicle. The first car itself is left
    // out.
    if (band && band->usePlayerOneInfoAsRefForAI && !carList.empty() && carList[0] && carController && carList[0].Get() != carController.Get()) {
        carController->forwardForceApplied = carController->forwardForceAppliedRef = carList[0]->forwardForceAppliedRef;
        forwardForceAppliedRef = carList[0]->forwardForceAppliedRef;
        carController->maxSpeed = carList[0]->maxSpeed;
    }
    const auto* diff = CurrentDifficulty();
    // Computed again because the top speed may just have been replaced. The obstacle speed
    // restarts from the same value, otherwise it would still hold the speed of the earlier setup.
    if (carController) maxSpeedRef = carController->maxSpeed + (diff ? diff->globalSpeedOffset : 0.0f);
    currentspeedObstacle = maxSpeedRef;
}

void CarAI::Update() {
    if (!isInitDone || !IsPlayerAI()) return;
    const int number = carControllerVehicleInfo ? carControllerVehicleInfo->playerNumber : 0;
    const auto frame = Engine::Time::frameCount();
    // Both remainders are brought into 0 to 3 before they are compared. Player 2 decides on frames
    // 2, 6 and 10, player 3 on 3, 7 and 11, which spreads the ray casts over the frames.
    if (((frame % kDecisionPassFrames) + kDecisionPassFrames) % kDecisionPassFrames !=
        ((number % kDecisionPassFrames) + kDecisionPassFrames) % kDecisionPassFrames)
        return;
    DecisionPass();
}

// The readings come first because the later steps and the following control steps use them.
// NextCar has to precede UpdateAIState, which decides about the car it found.
void CarAI::DecisionPass() {
    closestSpotOnObstaclePath = CloseFromPathObstaclePosition();
    // A reading over 2 units lies between 0 and 1, and 0 means nothing was met, so the control
    // step tests for values above zero.
    forwardOnlyObstacleDistance = FrontReading(2.0f);
    distanceObstacleLeft = SideReading(*this, -1);
    distanceObstacleRight = SideReading(*this, 1);
    distanceObstacleBack = BackReading();
    if (carState) {
        if (acceleration > 0.0f || acceleration < 0.0f) {
            carState->lastMoveDir = carState->moveDir;
            carState->moveDir = acceleration > 0.0f ? CarMoveDirection::forward : CarMoveDirection::backward;
        } else {
            carState->moveDir = CarMoveDirection::center;
        }
        if (steer > 0.0f || steer < 0.0f) {
            carState->lastSteeringDir = carState->steeringDir;
            carState->steeringDir = steer > 0.0f ? CarSteeringDirection::Right : CarSteeringDirection::Left;
        } else {
            carState->steeringDir = CarSteeringDirection::Center;
        }
    }
    // This runs even after the race is complete; only the stuck check and the start phase end with
    // the race.
    NextCar();
    UpdateAIState();
    if (!IsRaceComplete()) {
        CheckIfCarIsStuck();
        StartPart();
    }
    UpdateForceAppliedToVehicleDependingDifficulty();
}

// The path follower may get its markers after this component has started, so they are fetched here
// until they exist. Until then the car gets no control input from this class.
void CarAI::PhysicsStep() {
    // The path follower's markers, once it has them.
    if (!targetOne && vehiclePathFollow && vehiclePathFollow->target) {
        targetOne = vehiclePathFollow->target;
        targetTwo = vehiclePathFollow->targetNextPointTurnCheckPos;
    }
    if (!targetOne || !isInitDone || !IsPlayerAI()) return;
    ControlStep();
}

// Obstacles are handled first, because they set the maxSpeed, the danger sample and the slow-down
// that DesiredAcceleration reads. The push forces come last and use distances from the latest
// decision pass, which may be some frames old.
void CarAI::ControlStep() {
    TakeCareOfObstacles();
    // While the car reverses, the values set by CarIsStuckRoutine stand; computing new ones here
    // would drive it forward against the obstacle again.
    if (reversSequence != ReverseState::Backward) {
        spreadCarAhead_ = true;
        acceleration = DesiredAcceleration();
        spreadCarAhead_ = false;
        steer = DesiredSteer();
    }
    UpdateCarMoveParameters(steer, acceleration);

    Engine::Rigidbody* rb = Body();
    if (!rb) return;
    const Engine::Transform& t = GetTransform();
    const auto at = [&](const Engine::Ref<Engine::Transform>& p) { return p ? p->Position() : t.Position(); };
    if (distanceObstacleLeft > 0.0f && !IsTouched) {
        // The nearer the obstacle, the larger the curve input: a hit at 0.5 units reads 0.25 and
        // gives 0.75. An obstacle on the left pushes the car to the right, and the right side
        // mirrors this.
        ratioLeft = 1.0f - distanceObstacleLeft;
        rb->AddForceAtPosition(t.Right() * (20000.0f * PreventCollisionCurve.Evaluate(ratioLeft)), at(ApplyRight));
    } else {
        ratioLeft = 1.0f;
    }
    if (distanceObstacleRight > 0.0f && !IsTouched) {
        ratioRight = 1.0f - distanceObstacleRight;
        rb->AddForceAtPosition(-t.Right() * (20000.0f * PreventCollisionCurve.Evaluate(ratioRight)), at(ApplyLeft));
    } else {
        ratioRight = 1.0f;
    }
    // Unlike the side and rear pushes, this one also acts while the car counts as touched. It
    // pushes backward, away from what is in front.
    if (forwardOnlyObstacleDistance > 0.0f)
        rb->AddForceAtPosition(-t.Forward() * (50000.0f * PreventCollisionCurve.Evaluate(1.0f - forwardOnlyObstacleDistance)), at(ApplyFront));
    if (distanceObstacleBack > 0.0f && !IsTouched)
        rb->AddForceAtPosition(t.Forward() * (50000.0f * PreventCollisionCurve.Evaluate(1.0f - distanceObstacleBack)), at(ApplyBack));
}

void CarAI::UpdateCarMoveParameters(float steerRatio, float accelerationRatio) {
    // A car being passed gets three quarters of its throttle so that the pass can finish, but not
    // during the start phase. The factor applies to braking values as well.
    if (aiState == CarAiState::Overtaken && IsStartPhaseDone) accelerationRatio *= 0.75f;
    if (carController) carController->CarMoveParameters(steerRatio, accelerationRatio);
}

// The angle to the target marker in the car's own frame, positive to the right, scaled and limited
// to full lock. A target straight ahead gives 0, and so does a missing one.
float CarAI::DesiredSteer() const {
    if (!targetOne) return 0.0f;
    const Vector3 local = GetTransform().InverseTransformPoint(targetOne->Position());
    const float bearing = std::atan2(local.x, local.z) * Math::Rad2Deg;
    return Math::Clamp(bearing * aiSteerSens, -1.0f, 1.0f);
}

// Lowers the speed by the angle to the path direction and by the bend between the two markers.
// Besides returning the speed it updates the smoothing fields and the controller's carAIOffset, so
// an extra call within a step moves the smoothing on once more.
float CarAI::CautiousNeededDependingOnCornerAngle() {
    const float v = Speed();
    const float vmax = carController ? carController->maxSpeed : 0.0f;
    const float base = vmax + 10.0f;
    const Engine::Rigidbody* rb = Body();
    // Below a tenth of the base speed the velocity direction is unreliable, so the car's own
    // forward direction is used.
    const Vector3 heading = rb && v > 0.1f * base ? rb->Velocity() : GetTransform().Forward();
    const float a1 = targetOne ? Vector3::Angle(heading, targetOne->Forward()) : 0.0f;
    // The angle that counts as a full corner shrinks with speed: 50 degrees at standstill, 25.5 at
    // speed 35, and 1 degree from speed 70 up.
    const float pivot = 1.0f + 49.0f * Math::Clamp01(1.0f - v / 70.0f);
    const float cornerFactor = Math::Clamp01(a1 / pivot);
    const float a2 = targetOne && targetTwo ? Vector3::Angle(targetOne->Forward(), targetTwo->Forward()) : 0.0f;
    const float turnFactor = Math::Clamp01(a2 / 180.0f);
    increaseForceDependingTurnAngle = (cornerFactor + turnFactor) * 1000.0f;
    if (carController) carController->carAIOffset = increaseForceDependingTurnAngle;
    const float steerRoom = Math::Clamp(1.0f - std::fabs(DesiredSteer()), 0.1f, 1.0f) * 1.1f;
    const float goal = Math::Clamp01(steerRoom - turnFactor);
    const float previous = aiLastSpeedFactor;
    // Works on ten times the factor, so a multiplier of 1 raises the factor by 0.1 per second and
    // 5 lowers it by 0.5 per second. The car slows for a corner faster than it regains its speed.
    aiCurrentSpeedFactor = MoveToward(aiCurrentSpeedFactor * 10.0f, goal * 10.0f, Engine::Time::deltaTime() * multiplier) / 10.0f;
    aiLastSpeedFactor = aiCurrentSpeedFactor;
    multiplier = previous < aiCurrentSpeedFactor ? 1.0f : 5.0f;
    // Without a corner the result is base, which the clamp reduces to vmax. With vmax 50, a full
    // corner and a speed factor of 0.6, base is 60 and the result 36.
    return Math::Clamp(base + cornerFactor * (base * aiCurrentSpeedFactor - base), 0.0f, vmax);
}

// Turns path difficulty into a top speed that never goes below a floor set by grip. With grip 1,
// vmax 80 and difficulty 0.5, the floor is 25 and the limit 25 + 0.5 * (90 - 25) = 57.5.
float CarAI::DifficultyLimit(float d, float grip, float vmax) {
    const float floor = 15.0f + 10.0f * grip;
    float limit = d < 0.1f ? vmax : floor + (1.0f - d) * (std::min(vmax, 90.0f) + 10.0f - floor);
    limit = Math::Clamp(limit, 0.0f, vmax);
    // Applied after the limit to vmax, so the floor wins: with vmax 10 and grip 1 the result is
    // 25.
    return Math::Clamp(limit, floor, 1000.0f);
}

float CarAI::PathDifficultyLimit(float cornerSpeed) const {
    const float vmax = carController ? carController->maxSpeed : 0.0f;
    const float d = vehiclePathFollow ? vehiclePathFollow->difficultyValue + vehiclePathFollow->currentDiffOffset : 0.0f;
    return Math::Clamp(cornerSpeed, 0.0f, DifficultyLimit(d, Grip(), vmax));
}

bool CarAI::CarAhead() {
    DetectCarAhead* box = detectCarAhead.Get();
    if (!box) return false;
    // In the control steps the box is asked every fourth step, each car on its own step, and its
    // answer kept in between: a box test for every car at every step would cost the race.
    if (spreadCarAhead_ && carAheadSkip_ > 0) {
        --carAheadSkip_;
        return box->isCarAhead;
    }
    carAheadSkip_ = 3;
    // A cheap distance check before the box test. The stored answer is cleared as well, or the
    // skipped steps would go on reporting a car that has left.
    if (!box->MayHoldACar(carList, GetTransform())) return box->isCarAhead = false;
    return box->IsCollisionDetected();
}

float CarAI::DesiredAcceleration() {
    const float v = Speed();
    const float vCorner = CautiousNeededDependingOnCornerAngle();
    // The gain is chosen by the corner speed before the difficulty limit is applied: the braking
    // gain if the corner asks for less than the current speed, otherwise the acceleration gain.
    const float gain = vCorner < v ? aiBrakeSens : aiAccelSens;
    desiredSpeed = PathDifficultyLimit(vCorner);

    // A slower computer car just ahead sets the pace, unless this car is passing it on a free lane.
    CarAI* ahead = DriverOf(nextCarOnTrack.Get());
    bool limited = false;
    if (ahead && ahead->IsPlayerAI() && ahead->vehiclePathFollow && vehiclePathFollow && vehiclePathFollow->Track) {
        const float other = ahead->vehiclePathFollow->progressDistance;
        float mine = vehiclePathFollow->progressDistance;
        // When the car ahead has already crossed the line, this car's distance is taken as
        // negative. On a path of 1000 with this car at 990 and the other at 10, it becomes -10 and
        // the gap 20.
        if (mine > other) mine = -(vehiclePathFollow->Track->pathLength - mine);
        const float gap = other - mine;
        // The following distance grows with the other car's path difficulty and with this car's
        // speed, up to speed 50. Difficulty 0.5 gives 30 units at speed 50 and 15 at speed 25.
        const float reach = ((ahead->vehiclePathFollow->difficultyValue + ahead->vehiclePathFollow->currentDiffOffset) * 20.0f + 20.0f) *
                            std::min(1.0f, v / 50.0f);
        if (gap < reach && desiredSpeed >= ahead->desiredSpeed) {
            limited = true;
            // Follows at nine tenths of the other car's wanted speed so that the gap opens. An
            // overtaking car with nothing within 10 units in front keeps its own speed, yet still
            // counts as limited.
            if (!(aiState == CarAiState::Overtake && FrontReading(10.0f) == 0.0f)) desiredSpeed = ahead->desiredSpeed * 0.9f;
        }
    }
    // The acceleration gain drifts toward 0.75 by 0.1 per second, and only while no car ahead sets
    // the pace.
    if (!limited) aiAccelSens = MoveToward(aiAccelSens * 100.0f, 75.0f, 10.0f * Engine::Time::deltaTime()) / 100.0f;

    float a = Math::Clamp(gain * (desiredSpeed - v), -1.0f, 1.0f);
    // Clamped a second time because the obstacle term subtracts up to 1.5 from a value already at
    // its limit.
    a = Math::Clamp(DesiredAccelerationDependingObstacleOnTrack(a), -1.0f, 1.0f);
    // For as long as TouchedRoutine keeps the flag set, the car is held at zero velocity and gets
    // no throttle.
    if (IsTouched) {
        if (Engine::Rigidbody* rb = Body()) rb->SetVelocity(Vector3::zero);
        return 0.0f;
    }
    // This comes after the clamps, so the -2 reaches the controller as a stronger brake than the
    // normal limit of -1. At 20 or slower the car only lets go of the throttle.
    if (CarAhead()) return v > 20.0f ? -2.0f : 0.0f;
    return a;
}

// The first ray among the first firstN that hits anything decides, and later rays are not cast.
// The result is half the hit distance, so 1 unit reads 0.5; zero stands for no hit or for a hit on
// the car itself.
float CarAI::ReadRays(const std::vector<Engine::Ref<Engine::Transform>>& rays, std::size_t firstN, float length, int mask) const {
    for (std::size_t i = 0; i < rays.size() && i < firstN; ++i) {
        if (!rays[i]) continue;
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(rays[i]->Position(), rays[i]->Forward(), hit, length, mask)) continue;
        const Engine::SceneObject* obj = hit.transform ? &hit.transform->GetSceneObject() : nullptr;
        if (obj && RootOf(&obj->GetTransform()) == RootOf(&GetTransform())) return 0.0f;
        return hit.distance * 0.5f;
    }
    return 0.0f;
}

float CarAI::FrontReading(float length) const { return ReadRays(detectors.frontDetector, 2, length, obstacleLayer); }
float CarAI::BackReading() const { return ReadRays(detectors.backDetector, 2, 2.0f, obstacleLayer); }
float CarAI::SideReading(const CarAI& car, int side) const {
    // Converting -1 to the unsigned size gives its largest value, so the ray count is not limited
    // here.
    return ReadRays(side < 0 ? car.detectors.leftDetector : car.detectors.rightDetector, static_cast<std::size_t>(-1), 2.0f, obstacleLayer);
}

// Side -1 asks the left rays, 1 the right ones and 0 both. With 0 the right rays are cast only if
// no left ray hit anything, because the first hit settles the answer. A hit on this car's own root
// does not count as an obstacle.
bool CarAI::IsObstacleOnCarSides(const CarAI& car, int side) const {
    const auto walk = [&](const std::vector<Engine::Ref<Engine::Transform>>& rays, float length, bool& decided) {
        for (const auto& ray : rays) {
            if (!ray) continue;
            Engine::RaycastHit hit;
            if (!Engine::Physics::Raycast(ray->Position(), ray->Forward(), hit, length, sideDetectionLayer)) continue;
            decided = true;
            const Engine::SceneObject* obj = hit.transform ? &hit.transform->GetSceneObject() : nullptr;
            return !(obj && RootOf(&obj->GetTransform()) == RootOf(&GetTransform()));
        }
        return false;
    };
    bool decided = false;
    if (side <= 0) {
        const bool r = walk(car.detectors.leftDetector, car.detectors.leftRayDistance, decided);
        if (decided) return r;
    }
    if (side >= 0) return walk(car.detectors.rightDetector, car.detectors.rightRayDistance, decided);
    return false;
}

void CarAI::SetLateralOffset(float offset) {
    if (vehiclePathFollow) vehiclePathFollow->UpdateOffsetPathPosition(offset, 0.0f);
}

void CarAI::CheckIfCarIsStuck() {
    // Leaves while a reverse is already running or the vehicle is respawning, so a second routine
    // cannot start on top of the first.
    if (!carState || carState->carDirection != CarState::CarDirection::Stop || IsCarStuck || IsVehicleRespawning()) return;
    // The pass runs on one frame in four: it counts the time of the four. At one frame's time the
    // 2 s took 8, longer than the 6 s window after a reverse, so a car stuck again reversed for ever
    // and was never put back on the path.
    chekIfCarStuckTimer += static_cast<float>(kDecisionPassFrames) * Engine::Time::deltaTime();
    if (chekIfCarStuckTimer <= 2.0f) return;
    // The flag is set by CarIsStuckRoutine after a reverse: a car stuck again inside that window
    // is put back on the path instead of reversing once more. The first time, the else branch
    // starts the reverse.
    if (respawnAutomaticaly) {
        IsCarStuck = false;
        chekIfCarStuckTimer = 0.0f;
        ++respawnsRequested;
        if (vehiclePathFollow && vehiclePathFollow->vehicle) vehiclePathFollow->vehicle->StartRespawn();
    } else {
        IsCarStuck = true;
        StartRoutine(CarIsStuckRoutine());
    }
}

// Reverses for 2 seconds, then opens a window of 6 seconds in which being stuck again leads to a
// respawn. Paused time is not counted in either wait.
Engine::Routine CarAI::CarIsStuckRoutine() {
    // Stops ControlStep from overwriting the throttle and steering set below, which therefore hold
    // for the whole reverse.
    reversSequence = ReverseState::Backward;
    acceleration = -1.0f;
    currentObsState = ObstacleState::NoFreeWay;
    // The steering is mirrored once, so the car backs out along the curve it came in on and points
    // away from the obstacle.
    steer = -steer;
    float waited = 0.0f;
    while (waited < 2.0f) {
        co_await Engine::Wait::NextFrame();
        if (!PauseManager::IsGamePaused()) waited += Engine::Time::deltaTime();
    }
    // Cleared before IsCarStuck is released; otherwise the next decision pass would find the old
    // time still over the limit and respawn the car at once.
    chekIfCarStuckTimer = 0.0f;
    reversSequence = ReverseState::Forward;
    IsCarStuck = false;
    respawnAutomaticaly = true;
    waited = 0.0f;
    while (waited < 6.0f) {
        co_await Engine::Wait::NextFrame();
        if (!PauseManager::IsGamePaused()) waited += Engine::Time::deltaTime();
    }
    respawnAutomaticaly = false;
}

// Holds the car in its grid lane until the counter reaches TimerStart, then brings it to the
// middle of the path. Until IsStartPhaseDone is set, the other parts leave the lateral offset
// mostly to this method.
void CarAI::StartPart() {
    if (IsStartPhaseDone) return;
    const float dt = Engine::Time::deltaTime();
    if (timerStartCounter < TimerStart) {
        timerStartCounter += dt;
        SetLateralOffset(offsetDuringStartTimer);
        return;
    }
    // An obstacle ends the start phase early: the grid lane is dropped at once so that obstacle
    // avoidance can control the offset.
    if (currentObsState != ObstacleState::Neutral) {
        SetLateralOffset(0.0f);
        IsStartPhaseDone = true;
        extraBoostAI00 = refExtraBoostAI00;
        return;
    }
    // A computer car other than the first waits for the one before it in the list while something
    // is beside it, so neighbours from the grid do not close in at the same moment.
    if (carListID != howManyPlayerInTheRace && carListID >= 1 && carListID - 1 < static_cast<int>(carList.size())) {
        const CarAI* before = DriverOf(carList[static_cast<std::size_t>(carListID - 1)].Get());
        if (before && !before->IsStartPhaseDone && IsObstacleOnCarSides(*this, 0)) return;
    }
    const float step = dt * offsetDuringStartTimerSpeed;
    if (offsetDuringStartTimer < 0.0f && !IsObstacleOnCarSides(*this, -1)) offsetDuringStartTimer = MoveToward(offsetDuringStartTimer, 0.0f, step);
    if (offsetDuringStartTimer > 0.0f && !IsObstacleOnCarSides(*this, 1)) offsetDuringStartTimer = MoveToward(offsetDuringStartTimer, 0.0f, step);
    SetLateralOffset(offsetDuringStartTimer);
    // The exact comparison works because MoveToward returns the target itself at the end; a car
    // whose lane offset is already zero finishes on its first pass here.
    if (offsetDuringStartTimer == 0.0f) IsStartPhaseDone = true;
    // Restores the boost recorded in Start, which removes the start push given to the first
    // computer car.
    extraBoostAI00 = refExtraBoostAI00;
}

void CarAI::UpdateForceAppliedToVehicleDependingDifficulty() {
    // Ids below the number of humans belong to players, whose driving force is not changed here.
    if (carListID < howManyPlayerInTheRace || !carController) return;
    // Poor surfaces are made up for by extra force: grip 0.5 gives 400, and from grip 0.9 upward
    // the extra is zero.
    extraBoostDependingSurface = std::max(0.0f, 900.0f - 1000.0f * Grip());
    const float s = OffsetForceApplyDependingDifficulty + extraBoostAI00 + extraBoostDependingSurface;
    // The goal starts from this driver's own stored base, not from the controller's present value,
    // so the boosts do not add up pass after pass.
    const float goal = forwardForceAppliedRef + s;
    if (carController->forwardForceAppliedRef != goal)
        carController->forwardForceAppliedRef = MoveToward(carController->forwardForceAppliedRef, goal, std::fabs(s) * Engine::Time::deltaTime() * 0.1f);
}

void CarAI::OnContactBegin(const Engine::Collision& collision) {
    const float s = collision.relativeVelocity.Magnitude();
    // A contact during a running TouchedRoutine is ignored, so two routines never compete to clear
    // the same flag.
    if (s <= 0.0f || IsTouched || !collision.gameObject) return;
    const int layer = collision.gameObject->Layer();
    // Only contacts with the vehicle layers stop the car; an object on another layer, such as
    // scenery outside the mask, has no effect here.
    if ((LayerVehicle & (1 << layer)) == 0) return;
    StartTouched(s);
}

// Obstacles.

namespace {
// The danger samples belong to one path, chosen by the follower's selected track. Null when the
// map, the track or an entry for it is missing, which the callers read as no danger on either
// side.
const std::vector<PathObstacle::DangerParam>* DangerList(const PathObstacle* map, const VehiclePathFollow* follow) {
    if (!map || !follow || !follow->Track) return nullptr;
    const int j = follow->Track->selectedId;
    if (j < 0 || j >= static_cast<int>(map->dangerListByPath.size())) return nullptr;
    return &map->dangerListByPath[static_cast<std::size_t>(j)].DangerList;
}
} // namespace

// Finds the nearest danger sample and remembers it as the start of the next search. The result is
// 0 for an empty list, so callers check it against the list size again before using it.
int CarAI::CloseFromPathObstaclePosition() {
    const auto* list = DangerList(PathObs.Get(), vehiclePathFollow.Get());
    if (!list || list->empty()) return 0;
    const int c = static_cast<int>(list->size());
    const Vector3 me = GetTransform().Position();
    const auto nearest = [&](int from, int count) {
        int best = -1;
        float bestD = 0.0f;
        for (int n = 0; n < count; ++n) {
            // Wraps the index into the list for negative values too, since a closed path has
            // neighbours on both sides of its first sample.
            const int i = ((from + n) % c + c) % c;
            const float d = ((*list)[static_cast<std::size_t>(i)].Pos - me).SqrMagnitude();
            if (best < 0 || d < bestD) {
                best = i;
                bestD = d;
            }
        }
        return best;
    };
    if (!checkAllPos) {
        // Searches 60 samples around the last one. With 100 samples and the last at 10, it covers
        // 80 to 99 and 0 to 39. The min keeps a short list from being searched more than once.
        const int found = nearest(lastObstaclePos + 2 * c - 30, std::min(60, c));
        if (found >= 0) return lastObstaclePos = found;
    }
    checkAllPos = false;
    // The full search runs when checkAllPos is set, then clears the flag so later passes use the
    // small window again. After a jump along the path the flag must be set, or the window would
    // look near the old place.
    return lastObstaclePos = nearest(0, c);
}

// Returns -1 for a slower player on the left side of the path, 1 for the right side and 0 for
// none. The first player in list order who meets the conditions decides, even if another is
// nearer.
int CarAI::IsPlayerSlowAndOnTheSameSideOfTheRoad() const {
    const VehiclePathFollow* mine = vehiclePathFollow.Get();
    const LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get();
    if (!mine || !mine->Track) return 0;
    const float v = Speed();
    for (int p = 0; p < howManyPlayerInTheRace && p < static_cast<int>(carList.size()) && p < static_cast<int>(carPathFollowList.size()); ++p) {
        const CarController* human = carList[static_cast<std::size_t>(p)].Get();
        const VehiclePathFollow* theirs = carPathFollowList[static_cast<std::size_t>(p)].Get();
        if (!human || !theirs || human == carController.Get()) continue;
        if (!(v > human->Speed())) continue;
        if (!(theirs->distanceToPath < 6.0f)) continue;
        if (!((human->GetTransform().Position() - GetTransform().Position()).Magnitude() < 100.0f)) continue;
        float d = mine->progressDistance;
        // Handles the line crossing as in DesiredAcceleration: on a path of 1000, this car at 980
        // and the player at 30 give -20 and a gap of 50.
        if (d > theirs->progressDistance) d = -(mine->Track->pathLength - d);
        const float gap = theirs->progressDistance - d;
        if (!(gap > 0.0f && gap < 100.0f)) continue;
        if (!counter || p >= static_cast<int>(counter->posList.size()) || counter->posList[static_cast<std::size_t>(p)].howLapDone <= 1) continue;
        return theirs->whichSideOfThePath == WhichSideOfThePath::LeftSide ? -1 : 1;
    }
    return 0;
}

// Without an obstacle map the state is Neutral, even for a stuck car. Otherwise the danger ratios
// of the nearest sample are combined with the side of a slow player.
CarAI::ObstacleState CarAI::ReturnObstacleState() {
    closestObstaclePathPos = closestSpotOnObstaclePath;
    if (!PathObs) return ObstacleState::Neutral;
    const int q = IsPlayerSlowAndOnTheSameSideOfTheRoad();
    float L = 0.0f, R = 0.0f;
    if (const auto* list = DangerList(PathObs.Get(), vehiclePathFollow.Get());
        list && closestObstaclePathPos >= 0 && closestObstaclePathPos < static_cast<int>(list->size())) {
        L = (*list)[static_cast<std::size_t>(closestObstaclePathPos)].DangerRatioLeft;
        R = (*list)[static_cast<std::size_t>(closestObstaclePathPos)].DangerRatioRight;
    }
    // Blocked means both sides are closed, by danger of at least 0.5 or by a slow player. Left
    // danger 0.6 with a player on the right is blocked; left danger 0.6 with right danger 0.2 and
    // no player leaves one way free.
    if ((L >= 0.5f && R >= 0.5f) || (L >= 0.5f && q == 1) || (R >= 0.5f && q == -1)) return ObstacleState::NoFreeWay;
    if ((L > 0.0f && R < 0.5f) || (R > 0.0f && L < 0.5f) || q != 0) return ObstacleState::OneWayFree;
    return IsCarStuck ? ObstacleState::NoFreeWay : ObstacleState::Neutral;
}

// Casts rays whose length grows with speed, reaching the full length at maxSpeedRef and nothing at
// standstill. The first hit decides; with a marker on it, dir is updated and steers the evasion in
// TakeCareOfObstacles.
bool CarAI::ForwardObstacle() {
    const float r = maxSpeedRef > 0.0f ? Speed() / maxSpeedRef : 0.0f;
    for (const auto& ray : detectors.frontDetector) {
        if (!ray) continue;
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(ray->Position(), ray->Forward(), hit, r * (offsetLength + detectors.frontRayDistance), obstacleLayer)) continue;
        const Engine::SceneObject* obj = hit.collider ? &hit.collider->GetSceneObject() : nullptr;
        const ObstaclePosition* marker = obj ? obj->GetComponent<ObstaclePosition>() : nullptr;
        if (!marker) return false;
        dir = marker->dir;
        return true;
    }
    return false;
}

// Unlike ForwardObstacle this uses the full ray length and the nearest of the hits. Zero is
// returned when nothing is hit.
float CarAI::DistanceObstacle() const {
    float best = 0.0f;
    bool any = false;
    for (const auto& ray : detectors.frontDetector) {
        if (!ray) continue;
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(ray->Position(), ray->Forward(), hit, detectors.frontRayDistance, obstacleLayer)) continue;
        if (!any || hit.distance < best) best = hit.distance;
        any = true;
    }
    return best;
}

// Sets the controller's maxSpeed on each control step. With a free way the speed recovers by 30
// per second toward maxSpeedRef and CheckObstacle picks the side; with no free way the car slows
// and steers by the obstacle's marker.
void CarAI::TakeCareOfObstacles() {
    const float dt = Engine::Time::deltaTime();
    currentObsState = ReturnObstacleState();
    const float r = maxSpeedRef > 0.0f ? Speed() / maxSpeedRef : 0.0f;
    if (currentObsState != ObstacleState::NoFreeWay) {
        currentspeedObstacle = MoveToward(currentspeedObstacle, maxSpeedRef, 30.0f * dt);
        if (carController) carController->maxSpeed = currentspeedObstacle;
        CheckObstacle();
        return;
    }
    float L = 0.0f, R = 0.0f;
    if (const auto* list = DangerList(PathObs.Get(), vehiclePathFollow.Get());
        list && closestObstaclePathPos >= 0 && closestObstaclePathPos < static_cast<int>(list->size())) {
        L = (*list)[static_cast<std::size_t>(closestObstaclePathPos)].DangerRatioLeft;
        R = (*list)[static_cast<std::size_t>(closestObstaclePathPos)].DangerRatioRight;
    }
    // A slow car moves aside faster: at standstill by 15 units per second toward 8 units on the
    // marker's side, and not at all at maxSpeedRef.
    if (ForwardObstacle()) currentOffsetObstacle = MoveToward(currentOffsetObstacle, static_cast<float>(dir) * 8.0f, (1.0f - r) * 15.0f * dt);
    else currentOffsetObstacle = MoveToward(currentOffsetObstacle, 0.0f, (5.0f - 5.0f * r) * dt);
    if (IsStartPhaseDone) SetLateralOffset(currentOffsetObstacle);
    const float avg = (L + R) / 2.0f;
    const float g = Grip();
    // A nearer obstacle changes the speed faster: a distance of 75 gives 0.5. The clamp keeps the
    // factor between 0.01 and 0.99, so the speed never stops adjusting entirely.
    const float k = 1.0f - Math::Clamp(DistanceObstacle() / 150.0f, 0.01f, 0.99f);
    // With a marked obstacle ahead the goal is lower: an average danger of 0.5 at grip 1 gives 25,
    // against 30 without one. Poor grip scales both goals down.
    if (ForwardObstacle()) currentspeedObstacle = MoveToward(currentspeedObstacle, (40.0f - 30.0f * avg) * g, (20.0f * r + 30.0f) * dt * k);
    else currentspeedObstacle = MoveToward(currentspeedObstacle, (50.0f - 40.0f * avg) * g, 10.0f * dt * k);
    if (carController) carController->maxSpeed = currentspeedObstacle;
}

void CarAI::CheckObstacle() {
    if (!PathObs) return;
    const float dt = Engine::Time::deltaTime();
    // Cleared on each run and set again only while the car is on the dangerous side, so the
    // braking ends as soon as it has changed sides.
    ObstacleSlowDown = 0.0f;
    const int q = IsPlayerSlowAndOnTheSameSideOfTheRoad();
    const float a = avoidObstaclePathOffset;
    float L = 0.0f, R = 0.0f, toPath = 0.0f;
    if (const auto* list = DangerList(PathObs.Get(), vehiclePathFollow.Get());
        list && closestObstaclePathPos >= 0 && closestObstaclePathPos < static_cast<int>(list->size())) {
        const auto& sample = (*list)[static_cast<std::size_t>(closestObstaclePathPos)];
        L = sample.DangerRatioLeft;
        R = sample.DangerRatioRight;
        toPath = sample.DistanceToPath;
    }
    const auto side = vehiclePathFollow ? vehiclePathFollow->whichSideOfThePath : WhichSideOfThePath::LeftSide;
    const float r = maxSpeedRef > 0.0f ? Speed() / maxSpeedRef : 0.0f;
    if ((L > 0.0f && L > R) || q == -1) {
        // Danger on the left asks for an offset to the right, which is positive. With an avoidance
        // offset of 4, danger 0.5 and a distance of 1 to the path, the goal is 4 * 0.5 - 1 = 1. A
        // slow player gives half the full offset instead.
        const float goal = q == -1 ? 0.5f * a : a * L - toPath;
        if (side == WhichSideOfThePath::LeftSide) ObstacleSlowDown = L;
        currentOffsetObstacle = MoveToward(currentOffsetObstacle, goal, 5.0f * dt);
        // A slow player ahead ends the start phase, since the offset below would otherwise not be
        // applied.
        if (q == -1) IsStartPhaseDone = true;
        if (IsStartPhaseDone) SetLateralOffset(currentOffsetObstacle);
    } else if ((R > 0.0f && R > L) || q == 1) {
        const float goal = q == 1 ? -0.5f * a : toPath - a * R;
        if (side == WhichSideOfThePath::RightSide) ObstacleSlowDown = R;
        currentOffsetObstacle = MoveToward(currentOffsetObstacle, goal, 5.0f * dt);
        if (q == 1) IsStartPhaseDone = true;
        if (IsStartPhaseDone) SetLateralOffset(currentOffsetObstacle);
    } else {
        currentOffsetObstacle = MoveToward(currentOffsetObstacle, 0.0f, (8.0f - 5.0f * r) * dt);
        // An overtaking or overtaken car has its lane set by UpdateAIState; moving the offset back
        // to the middle here would break off the pass.
        if (IsStartPhaseDone && aiState != CarAiState::Overtake && aiState != CarAiState::Overtaken) SetLateralOffset(currentOffsetObstacle);
    }
}

float CarAI::DesiredAccelerationDependingObstacleOnTrack(float desiredAcc) const {
    if (!PathObs) return desiredAcc;
    const float v = Speed();
    float L = 0.0f, R = 0.0f;
    if (const auto* list = DangerList(PathObs.Get(), vehiclePathFollow.Get());
        list && closestObstaclePathPos >= 0 && closestObstaclePathPos < static_cast<int>(list->size())) {
        L = (*list)[static_cast<std::size_t>(closestObstaclePathPos)].DangerRatioLeft;
        R = (*list)[static_cast<std::size_t>(closestObstaclePathPos)].DangerRatioRight;
    }
    // Danger on both sides slows the car by the smaller ratio, as that side is the better way
    // through: 0.4 and 0.2 take off 0.3. At speed 20 or less this does not apply, so the car can
    // still creep past.
    if (L > 0.0f && R > 0.0f && v > 20.0f) return desiredAcc - 1.5f * std::min(L, R);
    // The braking grows with speed up to 30: at speed 15 it takes off 0.75, from 30 on the full
    // 1.5.
    if (ObstacleSlowDown != 0.0f) return desiredAcc - 1.5f * std::min(1.0f, v / 30.0f);
    return desiredAcc;
}

void CarAI::OnEnterTrigger(Engine::Collider& other) {
    Engine::SceneObject& zone = other.GetSceneObject();
    // The zone's permission stays in force until another overtake zone is entered; leaving the
    // zone does not reset it here.
    if (const auto* overtake = zone.GetComponent<OvertakeTrigger>()) overtakeZone = static_cast<int>(overtake->allowOvertake);
    // The sign is reversed because the value is added to the path difficulty: a positive offset
    // lowers the difficulty and so raises the speed limit.
    if (const auto* speed = zone.GetComponent<OverrideAISpeed>(); speed && vehiclePathFollow) vehiclePathFollow->currentDiffOffset = -speed->offset;
}

namespace {
// False also when a follower or its track is missing, so a negated call treats unknown paths as
// different ones.
bool SamePath(const VehiclePathFollow* a, const VehiclePathFollow* b) {
    return a && b && a->Track && b->Track && a->Track->selectedId == b->Track->selectedId;
}
} // namespace

// Caches the driver of each car by object id rather than by pointer, so a destroyed driver is
// noticed when its id no longer resolves. An id of 0 records that no driver was found, and such a
// car is searched again on the next call.
CarAI* CarAI::DriverOf(CarController* car) const {
    if (!car) return nullptr;
    const Engine::ObjectId carId = car->InstanceId();
    for (auto& [known, driverId] : driverIds_) {
        if (known != carId) continue;
        // A driver gone since (or never there) is searched again.
        if (Engine::Object* driver = Engine::Object::FindById(driverId)) return static_cast<CarAI*>(driver);
        CarAI* found = car->GetComponent<CarAI>();
        driverId = found ? found->InstanceId() : 0;
        return found;
    }
    CarAI* found = car->GetComponent<CarAI>();
    driverIds_.emplace_back(carId, found ? found->InstanceId() : 0);
    return found;
}

// Picks the nearest active computer car within 50 units ahead along the path. Players' cars are
// skipped, because the overtaking logic writes into the chosen car's driver.
void CarAI::NextCar() {
    const VehiclePathFollow* mine = vehiclePathFollow.Get();
    const float L = mine && mine->Track ? mine->Track->pathLength : 0.0f;
    const float d = mine ? mine->progressDistance : 0.0f;
    int best = -1;
    float bestP = 0.0f;
    // The second pass runs only if the first found nothing. On a path of 1000, a car at 10 is 30
    // ahead of one at 980. In both passes the smallest progress is the nearest car.
    for (int pass = 0; pass < 2 && best < 0; ++pass)
        for (std::size_t i = 0; i < carList.size() && i < carPathFollowList.size(); ++i) {
            CarController* other = carList[i].Get();
            const VehiclePathFollow* follow = carPathFollowList[i].Get();
            if (!other || !follow || other == carController.Get()) continue;
            const float p = follow->progressDistance;
            // First a car ahead on this lap, then one that has already crossed the line.
            const bool near = pass == 0 ? (d < p && p - d < 50.0f) : (d > p && L + p - d < 50.0f);
            // The driver look-up costs most: only for a car that would be chosen.
            if (!near || (best >= 0 && p >= bestP) || !other->GetSceneObject().ActiveInHierarchy()) continue;
            const CarAI* driver = DriverOf(other);
            if (driver && driver->IsPlayerAI()) {
                best = static_cast<int>(i);
                bestP = p;
            }
        }
    if (best < 0) {
        nextCarOnTrack = nullptr;
        nextCarOnTrackVehiclePathFollow = nullptr;
        nextCarOnTrackDistance = 1.0f;
        return;
    }
    nextCarOnTrack = carList[static_cast<std::size_t>(best)];
    nextCarOnTrackVehiclePathFollow = carPathFollowList[static_cast<std::size_t>(best)];
    nextCarOnTrackDistance = (nextCarOnTrack->GetTransform().Position() - GetTransform().Position()).Magnitude();
}

// Clears only this car's side of the links; a partner keeps its own state until its own pass
// changes it.
void CarAI::ResetToNothing() {
    aiState = CarAiState::Nothing;
    nextCarOnTrack = nullptr;
    nextCarOnTrackVehiclePathFollow = nullptr;
    carThatOvertakeThisCar = nullptr;
    carThatOvertakeThisCarVehiclePathFollow = nullptr;
}

// Three ways lead to a pass: a clearly faster car, a lower player number inside an overtake zone,
// or a pass already under way. The caller may rely on the next car having a driver when the answer
// is true.
bool CarAI::IsAiAllowedToOvertakeCar() const {
    CarController* n = nextCarOnTrack.Get();
    const CarAI* d = DriverOf(n);
    if (!n || !d || !carController) return false;
    const bool same = SamePath(vehiclePathFollow.Get(), nextCarOnTrackVehiclePathFollow.Get());
    const bool zone = overtakeZone != static_cast<int>(Overtake::None);
    const bool neutral = currentObsState == ObstacleState::Neutral;
    // The side rays last: the cheap conditions settle most cars.
    if (!d->carThatOvertakeThisCar && d->aiState != CarAiState::Overtake && carController->maxSpeed >= n->maxSpeed + 10.0f &&
        !IsObstacleOnCarSides(*d, 0))
        return true;
    const int mine = carControllerVehicleInfo ? carControllerVehicleInfo->playerNumber : 0;
    const int theirs = d->carControllerVehicleInfo ? d->carControllerVehicleInfo->playerNumber : 0;
    if (mine < theirs && same && neutral && zone) return true;
    // Lets the recorded overtaker go on with its pass while the zone, the path and the sides still
    // permit it.
    return same && neutral && zone && d->carThatOvertakeThisCar.Get() == carController.Get() && !IsObstacleOnCarSides(*d, 0);
}

// The tests run in order of priority and most end the pass: being overtaken, overtaking, a lost
// partner, then following. Only when none applies does the reset timer advance.
void CarAI::UpdateAIState() {
    CarAI* overtaker = DriverOf(carThatOvertakeThisCar.Get());
    if (aiState == CarAiState::Overtaken && overtaker && SamePath(vehiclePathFollow.Get(), carThatOvertakeThisCarVehiclePathFollow.Get()) &&
        overtaker->aiState == CarAiState::Overtake) {
        // Gives the car its normal top speed back while it is being passed; the lower pace comes
        // from the throttle factor in UpdateCarMoveParameters.
        if (carController) carController->maxSpeed = maxSpeedRef;
        const VehiclePathFollow* theirs = carThatOvertakeThisCarVehiclePathFollow.Get();
        // The pass is over once the overtaker is more than 10 units ahead; the car then returns to
        // the middle and drops the link.
        if (!theirs || !vehiclePathFollow || theirs->progressDistance - vehiclePathFollow->progressDistance > 10.0f ||
            !SamePath(vehiclePathFollow.Get(), theirs)) {
            aiState = CarAiState::Nothing;
            if (IsStartPhaseDone) SetLateralOffset(0.0f);
            carThatOvertakeThisCar = nullptr;
            carThatOvertakeThisCarVehiclePathFollow = nullptr;
        }
        if (nextCarOnTrack && !SamePath(vehiclePathFollow.Get(), nextCarOnTrackVehiclePathFollow.Get())) {
            nextCarOnTrack = nullptr;
            nextCarOnTrackVehiclePathFollow = nullptr;
        }
        return;
    }
    if (IsAiAllowedToOvertakeCar()) {
        CarAI* ahead = DriverOf(nextCarOnTrack.Get());
        // The car ahead is sent to the middle of the path so that the side lane is free. The
        // driver needs no null test, because IsAiAllowedToOvertakeCar returns false without one.
        if (IsStartPhaseDone) ahead->SetLateralOffset(0.0f);
        ahead->carThatOvertakeThisCar = carController;
        ahead->aiState = CarAiState::Overtaken;
        ahead->carThatOvertakeThisCarVehiclePathFollow = vehiclePathFollow;
        const float lead = nextCarOnTrackVehiclePathFollow && vehiclePathFollow
                               ? nextCarOnTrackVehiclePathFollow->progressDistance - vehiclePathFollow->progressDistance
                               : 0.0f;
        if (IsStartPhaseDone) {
            // From 40 units back the car stays in the middle and moves out only when closer. A
            // zone that names neither side leaves the offset as it is.
            if (lead >= 40.0f) SetLateralOffset(0.0f);
            else if (overtakeZone == static_cast<int>(Overtake::Left)) SetLateralOffset(-overtakeOffsetPath);
            else if (overtakeZone == static_cast<int>(Overtake::Right)) SetLateralOffset(overtakeOffsetPath);
        }
        aiState = CarAiState::Overtake;
        return;
    }
    // A changed path alone does not end the relation; the obstacle state must have left Neutral
    // too.
    const bool lost = (aiState == CarAiState::Overtake && nextCarOnTrack && !SamePath(vehiclePathFollow.Get(), nextCarOnTrackVehiclePathFollow.Get()) &&
                       currentObsState != ObstacleState::Neutral) ||
                      (aiState == CarAiState::Overtaken && carThatOvertakeThisCar &&
                       !SamePath(vehiclePathFollow.Get(), carThatOvertakeThisCarVehiclePathFollow.Get()) && currentObsState != ObstacleState::Neutral);
    if (lost) {
        ResetToNothing();
        return;
    }
    // Follows a car of about equal top speed: if that car has 50, this applies from above 48 up to
    // and including 52. Faster cars are left free to look for a pass.
    if (nextCarOnTrack && carController && carController->maxSpeed > nextCarOnTrack->maxSpeed - 2.0f &&
        carController->maxSpeed <= nextCarOnTrack->maxSpeed + 2.0f && SamePath(vehiclePathFollow.Get(), nextCarOnTrackVehiclePathFollow.Get())) {
        carThatOvertakeThisCar = nullptr;
        carThatOvertakeThisCarVehiclePathFollow = nullptr;
        aiState = CarAiState::Follow;
        return;
    }
    if (aiState == CarAiState::Follow && nextCarOnTrack && !SamePath(vehiclePathFollow.Get(), nextCarOnTrackVehiclePathFollow.Get())) {
        ResetToNothing();
        return;
    }
    // Clears old links after a stretch without any of the states above, so a car does not stay
    // tied to a partner it has lost. The timer keeps its value when an earlier branch returns.
    forceResetDuration += Engine::Time::deltaTime();
    if (forceResetDuration > 3.0f) {
        ResetToNothing();
        forceResetDuration = 0.0f;
    }
}

void CarAI::StartTouched(float impactMag) { StartRoutine(TouchedRoutine(impactMag)); }

Engine::Routine CarAI::TouchedRoutine(float impactMag) {
    IsTouched = true;
    // The stop lasts in proportion to the impact: a relative speed of 20 holds the car for half a
    // second. Paused time is not counted.
    const float duration = impactMag / 40.0f;
    float waited = 0.0f;
    while (waited < duration) {
        co_await Engine::Wait::NextFrame();
        if (!PauseManager::IsGamePaused()) waited += Engine::Time::deltaTime();
    }
    IsTouched = false;
}

// On a closed path the cars keep driving, so this starts nothing there.
void CarAI::StopAIIfTrackNotLooped() {
    const Path* path = vehiclePathFollow ? vehiclePathFollow->Track.Get() : nullptr;
    if (!path || path->TrackIsLooped) return;
    StartRoutine(StopAIIfTrackNotLoopedRoutine());
}

Engine::Routine CarAI::StopAIIfTrackNotLoopedRoutine() {
    IsStartPhaseDone = true;
    const Path* path = vehiclePathFollow ? vehiclePathFollow->Track.Get() : nullptr;
    // A path with fewer than two distances has no second-to-last checkpoint to stop at.
    if (!path || path->checkpointsDistanceFromPathStart.size() < 2) co_return;
    // The car stops 20 units before the second-to-last checkpoint: with distances 0, 100 and 200
    // that is at 80.
    const std::size_t k = path->checkpointsDistanceFromPathStart.size() - 2;
    const float at = path->checkpointsDistanceFromPathStart[k] - 20.0f;
    while (!vehiclePathFollow || vehiclePathFollow->progressDistance < at) co_await Engine::Wait::NextFrame();
    // Made kinematic before the move, so that gravity and the remaining forces no longer act on
    // the car at its new place.
    if (Engine::Rigidbody* rb = Body()) rb->SetIsKinematic(true);
    Engine::Transform& root = GetTransform().Root();
    const Vector3 p = root.Position();
    const int number = carControllerVehicleInfo ? carControllerVehicleInfo->playerNumber : 0;
    // The car is put far below the track, out of the race. The shift of 10 units per player number
    // keeps cars that stop at the same spot from lying inside each other.
    root.SetPosition({p.x + 10.0f * static_cast<float>(number), -1000.0f, p.z});
}

// The overtaking manager.

Engine::Ref<AIsOvertakeManager> AIsOvertakeManager::instance;

void AIsOvertakeManager::OnCreate() {
    // The first component keeps the role; a later one does not replace it, and OnDestroy clears
    // the reference only for its owner.
    if (!instance) instance = Engine::Ref<AIsOvertakeManager>(this);
}

void AIsOvertakeManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void AIsOvertakeManager::Start() {
    if (!isInitDone) StartRoutine(WaitForVehicles());
}

Engine::Routine AIsOvertakeManager::WaitForVehicles() {
    co_await Engine::Wait::Until([] { return VehiclesRef::instance && VehiclesRef::instance->b_InitDone; });
    // SetCars may have been called during the wait; without this test its list would be replaced.
    if (isInitDone) co_return;
    std::vector<Engine::Ref<CarAI>> drivers;
    // Vehicles without a driver keep an empty slot, so the index stays that of the vehicle list.
    for (const auto& info : VehiclesRef::instance->listVehicles) drivers.emplace_back(info ? info->GetComponent<CarAI>() : nullptr);
    SetCars(drivers);
}

void AIsOvertakeManager::SetCars(const std::vector<Engine::Ref<CarAI>>& drivers) {
    carAIList = drivers;
    carOvertakeStateList.assign(drivers.size(), false);
    isInitDone = true;
}

void AIsOvertakeManager::Update() {
    if (isInitDone) CheckOvertakeState();
}

// The car's own slot is ignored, so a car that is already overtaking does not block itself and can
// keep its turn.
bool AIsOvertakeManager::IsAnOtherCarOvertakeCurrently(int index) const {
    for (std::size_t j = 0; j < carOvertakeStateList.size(); ++j)
        if (static_cast<int>(j) != index && carOvertakeStateList[j]) return true;
    return false;
}

// Keeps at most one entry true. Slots are renewed in list order, so when a pass ends, a car later
// in the list can take over in the same round and an earlier one in the next.
void AIsOvertakeManager::CheckOvertakeState() {
    for (std::size_t i = 0; i < carAIList.size() && i < carOvertakeStateList.size(); ++i) {
        // The question casts rays: not asked when another car already overtakes.
        carOvertakeStateList[i] = !IsAnOtherCarOvertakeCurrently(static_cast<int>(i)) && carAIList[i] && carAIList[i]->IsAiAllowedToOvertakeCar();
    }
}

// The box detector.

void DetectCarAhead::Start() {
    int mask = 0;
    const auto& entry = RaceLinks::Current().layerOfEntry;
    // The configured numbers are translated to layers when a translation is set, and otherwise
    // used as they are.
    for (int i : vehicleLayerMaskList) mask |= 1 << (entry ? entry(i) : i);
    vehicleMask = mask;
    // The field is overwritten with its translated value, so this must run once only; a second run
    // would translate it again.
    layerRefVehicle = entry ? entry(layerRefVehicle) : layerRefVehicle;
    if (!m_Collider) m_Collider = Engine::Ref<Engine::Collider>(GetComponent<Engine::Collider>());
}

// Stores its answer in isCarAhead as well, which CarAhead returns on the steps it skips. Colliders
// of this car, of other layers and of objects without a path follower are ignored.
bool DetectCarAhead::IsCollisionDetected() {
    isCarAhead = false;
    // Without a collider of its own the box is the detector's object: a collider on a car's body
    // would widen the body's bounds and cost the physics every step.
    const Engine::Transform& t = m_Collider ? m_Collider->GetTransform() : GetTransform();
    const Vector3 centre = m_Collider ? m_Collider->GetBounds().center : GetTransform().Position();
    // The overlap test takes half extents, hence the half scale; the rotation is that of the
    // detector even when the collider sits on another object.
    const auto found = Engine::Physics::OverlapBox(centre, t.LocalScale() * 0.5f, GetTransform().Rotation(), vehicleMask);
    const Engine::Transform* mine = RootOf(&GetTransform());
    for (Engine::Collider* c : found) {
        if (!c || c->GetSceneObject().Layer() != layerRefVehicle) continue;
        const Engine::Transform* root = RootOf(&c->GetTransform());
        if (root == mine) continue;
        const auto* other = root->GetSceneObject().GetComponentInChildren<VehiclePathFollow>();
        if (!other) continue;
        // In case 1 any other car counts. In the other cases only a car on a different path does,
        // so cars on the same path are left to the following logic of DesiredAcceleration.
        if (cases == 1) return isCarAhead = true;
        const VehiclePathFollow* own = vehiclePath.Get();
        if (own && own->Track && other->Track && own->Track->selectedId != other->Track->selectedId) return isCarAhead = true;
    }
    return false;
}

// A rough test by distance that spares the physics query. It may answer true with nothing in the
// box, and the box test then gives the exact answer.
bool DetectCarAhead::MayHoldACar(const std::vector<Engine::Ref<CarController>>& cars, const Engine::Transform& own) const {
    // The box's centre and half diagonal, and room for the other car's own length.
    constexpr float kCarReach = 3.5f;
    if (cars.empty()) return true; // the race's cars not known yet: the box decides
    const Engine::Transform& box = GetTransform();
    const Vector3 centre = box.Position();
    // A box scaled 2, 4 and 4 has a half diagonal of 3, which gives a reach of 6.5. Squared
    // distances are compared, against 42.25 here, which avoids a root for each car.
    const float reach = (box.LocalScale() * 0.5f).Magnitude() + kCarReach;
    for (const auto& ref : cars) {
        const CarController* car = ref.Get();
        if (!car || &car->GetTransform() == &own) continue;
        if ((car->GetTransform().Position() - centre).SqrMagnitude() <= reach * reach) return true;
    }
    return false;
}

// The rubber band.

Engine::Ref<DiffManager> DiffManager::instance;

void DiffManager::OnCreate() {
    if (!instance) instance = Engine::Ref<DiffManager>(this);
}

void DiffManager::OnDestroy() {
    StopAllRoutines();
    if (instance.Get() == this) instance = nullptr;
}

void DiffManager::Start() { StartRoutine(StartRoutineBody()); }

// The offsets are read before BandRoutine starts, since Band later subtracts the same amounts it
// added; changing them during a race would leave a remainder.
Engine::Routine DiffManager::StartRoutineBody() {
    while (!LapCounterAndPosition::instance || !LapCounterAndPosition::instance->b_InitDone) co_await Engine::Wait::NextFrame();
    if (const auto* diff = CurrentDifficulty()) {
        chaseForceAppliedOffset = diff->chaseForceAppliedOffset;
        chaseSpeedOffset = diff->chaseSpeedOffset;
    }
    StartRoutine(BandRoutine());
    isInitDone = true;
}

// Compares one car's progress with that of player one, at index 0, and applies or takes back the
// chase and wait offsets.
void DiffManager::Band(int i) {
    LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get();
    if (!counter || i <= 0 || i >= static_cast<int>(counter->posList.size()) || i >= static_cast<int>(counter->listVehicles.size())) return;
    // Only computer cars: a second player's car is no one's to slow down or speed up.
    if (i < InfoRememberMainMenuSelection::Selection().HowManyPlayer) return;
    VehiclePathFollow* follow = counter->listVehicles[static_cast<std::size_t>(i)].Get();
    CarAI* d = follow ? follow->GetComponent<CarAI>() : nullptr;
    CarController* c = d ? d->carController.Get() : nullptr;
    if (!d || !c) return;
    const float p0 = counter->posList[0]._progression;
    const float pi = counter->posList[static_cast<std::size_t>(i)]._progression;
    // Changes the force and the top speed together, so a step of 1 followed by a step of -1 takes
    // back exactly what was added.
    const auto step = [&](float sign) {
        c->forwardForceAppliedRef += sign * chaseForceAppliedOffset;
        d->maxSpeedRef += sign * chaseSpeedOffset;
    };
    if (chaseAllowed) {
        // The flag makes the step apply once for each crossing of the distance, not on each round.
        // With a distance of 50, a gap of 60 adds the step, later gaps above 50 change nothing,
        // and a gap of 50 or less removes it.
        if (p0 - pi > chasePlayerOneDistance && !d->isChasingPlayerOne) {
            step(1.0f);
            d->isChasingPlayerOne = true;
        } else if (p0 - pi <= chasePlayerOneDistance && d->isChasingPlayerOne) {
            step(-1.0f);
            d->isChasingPlayerOne = false;
        }
    }
    if (waitPlayerAllowed) {
        // The mirror case: a computer car too far in front is slowed until the player has closed
        // up again.
        if (pi - p0 > waitplayerDistance && !d->isWaitingPlayerOne) {
            step(-1.0f);
            d->isWaitingPlayerOne = true;
        } else if (pi - p0 <= waitplayerDistance && d->isWaitingPlayerOne) {
            step(1.0f);
            d->isWaitingPlayerOne = false;
        }
    }
}

// Handles one car per frame and then rests for a second, which spreads the work. Index 0 is the
// reference and is left out. The counter is fetched anew each round, and with no cars the wait at
// the end still keeps the loop from blocking.
Engine::Routine DiffManager::BandRoutine() {
    while (true) {
        const LapCounterAndPosition* counter = LapCounterAndPosition::instance.Get();
        const int n = counter ? static_cast<int>(counter->posList.size()) : 0;
        for (int i = 1; i < n; ++i) {
            Band(i);
            co_await Engine::Wait::EndOfFrame();
        }
        co_await Engine::Wait::Seconds(1.0);
    }
}

} // namespace Arcade
