/*
 * Drives a car in two beats: the physics step turns its place, speed and surroundings into stored
 * throttle, steer, brake and boost requests, and the frame update passes them to the input
 * receiver or replaces them while the race withholds vehicle input. Within a step the order
 * matters: the node gives a speed and an offset, race rules and then Awareness may override them,
 * and Recovery decides on reversing before the inputs are worked out. A new evasive offset lands
 * in targetOffset2, which targetOffset approaches over the following steps.
 */
#include "race/ai/AIController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "race/AiRaceContext.h"
#include "race/ai/IAIInput.h"
#include "race/scene/Sensor.h"
#include "race/track/TrackLayout.h"
#include "race/track/TrackNode.h"

namespace Client {

using Engine::Math;
using Engine::Vector3;

namespace {

// Metres per second to km/h: 10 m/s is 36 km/h. Body velocities are converted with it before they
// are compared with target speeds.
constexpr float kKmh = 3.6f;

// The car's size in its own frame, from the solid box colliders on and below it (a car template's
// body and bumpers); zero when it has none.
Vector3 MeasureVehicleSize(Engine::Transform& root) {
    bool any = false;
    Engine::Bounds bounds;
    for (Engine::BoxCollider* box : root.GetSceneObject().GetComponentsInChildren<Engine::BoxCollider>(true)) {
        // Triggers are volumes, not bodywork; the sensors this driver creates are triggers too and
        // would inflate the size.
        if (box->IsTrigger()) continue;
        const Vector3 half = box->Size() * 0.5f;
        // The three low bits of the index choose the sign on x, y and z: corner 5 (binary 101) is
        // +x, -y, +z.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local{box->Center().x + ((corner & 1) ? half.x : -half.x),
                                box->Center().y + ((corner & 2) ? half.y : -half.y),
                                box->Center().z + ((corner & 4) ? half.z : -half.z)};
            // Through world space into the root's frame, so a box on a rotated or offset child
            // counts with the extent it has as seen from the car.
            const Vector3 p = root.InverseTransformPoint(box->GetTransform().TransformPoint(local));
            if (!any) {
                // The first corner seeds the bounds with zero size, so they cover the corners and
                // nothing else.
                bounds = Engine::Bounds(p, Vector3::zero);
                any = true;
            } else {
                bounds.Encapsulate(p);
            }
        }
    }
    return any ? bounds.Size() : Vector3::zero;
}

// A clamp that stays defined when the range is empty (a car wider than the road): the middle.
float ClampToRange(float value, float lo, float hi) {
    // For example, a car 4 wide on a road 1 to the left and 2 to the right gives lo 1 and hi 0,
    // hence 0.5.
    if (lo > hi) return (lo + hi) * 0.5f;
    return Math::Clamp(value, lo, hi);
}

float Fraction(float v) { return v - std::floor(v); }

} // namespace

// Replaces only these five tuning values; the caution, avoidance and sensor settings keep what the
// component was given.
void AIController::SetDifficultyLevel(const AIDifficultyLevelSettings& settings) {
    throttleSensitivity = settings.throttleSensitivity;
    brakeSensitivity = settings.brakeSensitivity;
    steerSensitivity = settings.steerSensitivity;
    boostProbability = settings.boostProbability;
    speedModifier = settings.speedModifier;
}

float AIController::CalculateImpactTime(float distance, float averageSpeed) {
    // Tested before the division: something this near at almost no closing speed counts as reached
    // already. Otherwise 30 m at 10 m/s gives 3 seconds.
    if (averageSpeed < 1.0f && distance < 5.0f) return 0.0f;
    if (averageSpeed <= 0.0f) return std::numeric_limits<float>::infinity(); // never closes in
    return distance / averageSpeed;
}

// The race is kept as an engine object reference and cast back to its interface on each call. The
// result can be null, so callers check it.
IAiRace* AIController::Race() const { return dynamic_cast<IAiRace*>(race_.Get()); }

void AIController::OnCreate() {
    random_ = Engine::RandomSource(randomSeed);
    track = Engine::Object::FindInScene<TrackLayout>();
    // Without a layout no follow target is made, and PhysicsStep returns early for as long as
    // track stays empty.
    if (!track) return;
    Engine::SceneObject& target = GetSceneObject().GetWorld().CreateSceneObject("AI-FollowTarget");
    if (Engine::SceneObject* holder = Engine::SceneObject::Find("AiFollowTargets"))
        target.GetTransform().SetParent(&holder->GetTransform(), true);
    followTarget = &target.GetTransform();
}

void AIController::OnDestroy() {
    if (Engine::Transform* target = followTarget.Get()) Engine::Object::Destroy(&target->GetSceneObject());
}

Sensor& AIController::MakeSensor(const char* name, Vector3 center, Vector3 size) {
    Engine::SceneObject& go = GetSceneObject().GetWorld().CreateSceneObject(name);
    go.GetTransform().SetParent(&GetTransform(), false);
    // With no offset or rotation of its own, the sensor object shares the car's frame, so center
    // and size are in car coordinates.
    go.GetTransform().SetLocalPosition(Vector3::zero);
    go.GetTransform().SetLocalRotation(Engine::Quaternion::identity);
    auto& box = go.AddComponent<Engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetCenter(center);
    box.SetSize(size);
    auto& sensor = go.AddComponent<Sensor>();
    for (const char* layer : {"Vehicle", "Obstacle"})
        if (const int index = Engine::LayerMask::NameToLayer(layer); index >= 0) sensor.AddLayer(index);
    return sensor;
}

void AIController::Start() {
    // PhysicsStep and Update both do nothing until this is set, because the references they use
    // are found here.
    started_ = true;
    for (Engine::Component* c : GetSceneObject().Components()) {
        // The first component that implements the interface wins, and a receiver assigned
        // beforehand is kept.
        if (!input) input = dynamic_cast<IAIInput*>(c);
    }
    rigid = GetComponent<Engine::Rigidbody>();
    competitor = FindAiCompetitor(GetSceneObject());
    vehicleDimensions = MeasureVehicleSize(GetTransform());

    // The box is pushed forward by half its length plus 0.5, so with the default length of 100 it
    // covers 0.5 to 100.5 ahead of the car's origin.
    frontSensor = &MakeSensor("Front Sensor",
                              {forwardSensorOffset.x, forwardSensorOffset.y, forwardSensorSize.z * 0.5f + 0.5f},
                              forwardSensorSize);
    leftSensor = &MakeSensor("Left Sensor", {-sidewaysSensorOffset.x, sidewaysSensorOffset.y, sidewaysSensorOffset.z},
                             sidewaysSensorSize);
    rightSensor = &MakeSensor("Right Sensor", {sidewaysSensorOffset.x, sidewaysSensorOffset.y, sidewaysSensorOffset.z},
                              sidewaysSensorSize);

    race_ = dynamic_cast<Engine::Object*>(FindAiRace(GetSceneObject().GetWorld()));
    // The race's difficulty settings override the component's own values; with no race, no
    // settings or no entry for the level, those values stand.
    if (IAiRace* race = Race(); race && race->AiDifficulty()) {
        if (const AIDifficultyLevelSettings* level = race->AiDifficulty()->ForLevel(race->AiDifficultyLevel())) {
            SetDifficultyLevel(*level);
        }
    }
}

void AIController::OnEnable() {
    // The autopilot cannot shift by hand.
    GetSceneObject().SendMessage("SwitchTransmissionType", Engine::MethodValue(0),
                                Engine::SendMessageOptions::DontRequireReceiver);
}

void AIController::PhysicsStep() {
    TrackLayout* layout = track.Get();
    if (!started_ || !layout || !competitor || layout->nodes.empty()) return;
    const float dt = Engine::Time::fixedDeltaTime();
    const float now = Engine::Time::time();
    IAiRace* race = Race();

    // Follow point ahead of the car, and the node that governs it.
    const float lookAhead = Math::Clamp(currentSpeed * 0.25f, layout->minTargetDistance, layout->maxTargetDistance);
    // After its finish the race no longer measures the car's lap, so the frozen lap distance would pin
    // the follow point and the car would circle it: the car's own place on the layout is used then.
    const float lap = competitor->FinishedOrDisqualified() ? CarDistanceOnLayout(*layout) - layout->startLineDistance
                                                           : competitor->LapDistance();
    // The look-ahead is a quarter of the previous step's speed in km/h, such as 20 m at 80 km/h,
    // within the layout's limits. Lap distance counts from the start line, so the line's own
    // distance is added to get a distance on the layout.
    const float d = lap + layout->startLineDistance + lookAhead;
    const RoutePoint point = layout->GetRoutePoint(d);
    Engine::Transform* target = followTarget.Get();
    if (target) {
        // A zero direction gives no heading to look along, so the target keeps its last rotation.
        const Engine::Quaternion look = point.direction.SqrMagnitude() > 0.0f
                                            ? Engine::Quaternion::LookRotation(point.direction)
                                            : target->Rotation();
        target->SetPositionAndRotation(point.position, look);
    }
    const int k = layout->GetNodeIndexAtDistance(d);
    Engine::Transform* nodeTransform =
        k >= 0 && k < static_cast<int>(layout->nodes.size()) ? layout->nodes[static_cast<std::size_t>(k)].Get() : nullptr;
    const TrackNode* node = nodeTransform ? nodeTransform->GetSceneObject().GetComponent<TrackNode>() : nullptr;
    const TrackNode fallback; // a node without its component: centre line, default speed, no widths
    const TrackNode& N = node ? *node : fallback;

    // While an evasive action runs, the racing line must not overwrite the offset that Awareness
    // chose.
    if (now > evasiveTimer) targetOffset2 = N.racingLineOffset;
    // The offset shifts by at most 3 per second, so moving 6 sideways takes 2 seconds instead of
    // being a jump in the steering.
    targetOffset = Math::MoveTowards(targetOffset, targetOffset2, 3.0f * dt);
    const Vector3 right = target ? target->Right() : Vector3::right;
    targetOffsetPosition = (target ? target->Position() : point.position) + right * targetOffset;

    // Caution while the body turns fast.
    Engine::Rigidbody* body = rigid.Get();
    float caution = 0.0f;
    // Equal angles would divide by zero, so they switch caution off. With the defaults, a body
    // turning at 2 rad/s gives 2 * 15 = 30, and (30 - 10) / (50 - 10) = 0.5.
    if (minCautiousAngle != maxCautiousAngle && body) {
        caution = Math::Clamp01((body->AngularVelocity().Magnitude() * cautiousAngularVelocity - minCautiousAngle) /
                                 (maxCautiousAngle - minCautiousAngle));
    }
    if (body) currentSpeed = body->Velocity().Magnitude() * kKmh;
    const float s = N.targetSpeed * speedModifier;
    // Blends from the full node speed to its cautious share: for s = 100, factor 0.1 and caution
    // 0.5 the target is 100 + 0.5 * (10 - 100) = 55.
    targetSpeed = s + caution * (s * cautiousSpeedFactor - s);

    // Nitro now and then on a long clear run.
    if (targetSpeed > currentSpeed * 1.25f && caution < 0.25f && currentSpeed > 50.0f) {
        if (competitor->IsRaceActive() && now > lastBoostTime) {
            // The next draw is put off by 5 to 10 seconds whether or not this one succeeds, so
            // boostProbability is the chance per draw, not per step.
            lastBoostTime = now + random_.Range(5.0f, 10.0f);
            if (random_.Value() < boostProbability) boostInput = 1;
        }
    } else if (boostInput == 1) {
        // Time is counted only while the clear-run conditions fail, so the boost lasts through the
        // run and a little over one second beyond it.
        boostResetTimer += dt;
        if (boostResetTimer > 1.0f) {
            boostResetTimer = 0.0f;
            boostInput = 0;
        }
    }

    if (race) {
        if (race->RollingStartInitialized()) targetSpeed = race->RollingStartSpeedLimit();
        if (competitor->FinishedOrDisqualified()) {
            // Used as a factor, not a ceiling: 0.5 turns a target of 120 into 60.
            targetSpeed *= race->PostRaceSpeedLimit();
            switch (race->PostRaceLine()) {
            // Set directly, without the gradual shift. The clamp below then keeps half the car's
            // width inside the edge, and the aim point uses the result in the next step.
            case AIPostRaceLine::FarLeft: targetOffset = -N.leftWidth; break;
            case AIPostRaceLine::FarRight: targetOffset = N.rightWidth; break;
            case AIPostRaceLine::Normal: break;
            }
        }
    }

    // Both calls must come before the inputs are computed: Awareness may lower targetSpeed, and
    // Recovery sets the reversing flag.
    Awareness(N, now);
    Recovery(dt);

    const float halfWidth = vehicleDimensions.x * 0.5f;
    // Keeps the whole car on the road: with widths of 6 on both sides and a car 2 wide, the offset
    // stays within -5 to 5.
    targetOffset = ClampToRange(targetOffset, halfWidth - N.leftWidth, N.rightWidth - halfWidth);

    const Vector3 p = GetTransform().InverseTransformPoint(targetOffsetPosition);
    // Zero is straight ahead and positive is to the right. With sensitivity 0.5, an aim point 10
    // degrees off gives 0.5, and full lock comes at 20 degrees.
    const float angle = std::atan2(p.x, p.z) * Math::Rad2Deg * (steerSensitivity / 10.0f);
    steerInput = Math::Clamp(angle, -1.0f, 1.0f);
    const float gain = targetSpeed < currentSpeed ? brakeSensitivity : throttleSensitivity;
    // One signed value feeds both pedals, so they are never pressed together here. With the
    // default gains, 10 km/h too slow gives throttle 0.8 and 20 km/h too fast gives brake 0.5.
    const float e = Math::Clamp((targetSpeed - currentSpeed) * gain / 10.0f, -1.0f, 1.0f);
    throttleInput = std::max(e, 0.0f);
    brakeInput = std::max(-e, 0.0f);
    // Backing out is requested as full brake without throttle. The steering is mirrored because a
    // car's nose swings the other way when it rolls backwards.
    if (reversing) {
        throttleInput = 0.0f;
        brakeInput = 1.0f;
        steerInput = -steerInput;
    }
}

float AIController::CarDistanceOnLayout(TrackLayout& layout) const {
    const Vector3 at = GetTransform().Position();
    int nearest = -1;
    float best = 0.0f;
    for (std::size_t k = 0; k < layout.nodes.size(); ++k) {
        const Engine::Transform* node = layout.nodes[k].Get();
        if (!node) continue;
        const float sq = (node->Position() - at).SqrMagnitude();
        // Squared distances are enough for finding the nearest node; empty node references were
        // skipped above.
        if (nearest < 0 || sq < best) {
            nearest = static_cast<int>(k);
            best = sq;
        }
    }
    // Returning the start line's distance makes the caller's lap distance zero.
    if (nearest < 0 || layout.numPoints < 2) return layout.startLineDistance;
    // On an open layout no segment leaves the last point, so with 10 points the highest index is
    // 8, against 9 on a loop.
    const int highest = layout.loop ? layout.numPoints - 1 : layout.numPoints - 2;
    return layout.GetDistanceAtPosition(at, nearest, std::min(nearest, highest));
}

void AIController::Awareness(const TrackNode& node, float now) {
    (void)node;
    if (!competitor->IsRaceActive()) return;
    Sensor* front = frontSensor.Get();
    if (front && front->HasColliders() && front->closestCollider) {
        Engine::Collider* obstacle = front->closestCollider.Get();
        const Vector3 at = obstacle->GetTransform().Position();
        threatDistance = Vector3::Distance(GetTransform().Position(), at);
        Engine::Rigidbody* other = obstacle->AttachedRigidbody();
        const float v = other ? other->Velocity().Magnitude() * kKmh : 0.0f;
        // Speed difference in km/h, whichever car is faster. The factor below brings the time to
        // seconds: 50 m at a difference of 90 km/h is 50 / 90 * 3.6 = 2 seconds.
        const float r = std::fabs(v - currentSpeed);
        float t;
        if (r < 1.0f && threatDistance < 5.0f) t = 0.0f;
        else if (r <= 0.0f) t = std::numeric_limits<float>::infinity();
        else t = threatDistance / r * kKmh;

        // Either condition is enough: a slower obstacle inside minAvoidDistance is steered around
        // even when impact is far off in time.
        if (v < currentSpeed && (t < cautiousImpactTime || threatDistance < minAvoidDistance)) {
            const Vector3 local = GetTransform().InverseTransformPoint(at);
            const float b = std::atan2(local.x, local.z);
            const float w = obstacle->GetBounds().Size().x + 0.25f;
            float o = 0.0f;
            if (Engine::Transform* nearest = competitor->NearestNode()) o = nearest->InverseTransformPoint(at).x;
            // An obstacle at offset 1 with w = 2.25 gives 3.25 when it is to the car's left and
            // -1.25 when it is to the right.
            targetOffset2 = b < 0.0f ? o + w : o - w; // pass on the side away from it
            evasiveTimer = now + evasiveActionDuration;
        }
        // Braking needs a short impact time, not just nearness, and replaces the speed set by the
        // node, the rolling start or the post-race rule.
        if (v < currentSpeed && t <= cautiousImpactTime) targetSpeed = v;
    }
    // Runs after the front check, so a car alongside overrides the offset chosen there; if both
    // sides report one, the right sensor has the last word.
    for (Sensor* side : {leftSensor.Get(), rightSensor.Get()}) {
        if (!side || !side->HasColliders()) continue;
        Engine::Collider* first = side->collidersInRange.front().Get();
        if (!first) continue;
        const Vector3 local = GetTransform().InverseTransformPoint(first->GetTransform().Position());
        const float b = std::atan2(local.x, local.z);
        // One car width from the followed line, not from the car's present place: a neighbour on
        // the right gives -2 for a car 2 wide.
        targetOffset2 = -(b >= 0.0f ? 1.0f : -1.0f) * vehicleDimensions.x;
        evasiveTimer = now + evasiveActionDuration;
    }
}

void AIController::Recovery(float dt) {
    if (!competitor->IsRaceActive() || !competitor->RaceStarted()) return;
    // Moving again does not clear this timer: it has to stay at 2 or more for the reversing below
    // to last its 1.5 seconds.
    if (currentSpeed <= 2.0f) stuckTimer += dt;
    if (stuckTimer >= 2.0f) {
        reversing = true;
        reverseTimer += dt;
        if (reverseTimer >= 1.5f) {
            stuckTimer = reverseTimer = reverseAttemptResetTimer = 0.0f;
            reversing = false;
            reverseAttempts += 1;
            IAiRace* race = Race();
            // With a limit of 3, the third completed reverse puts the car back on the track. The
            // count survives the reset and is cleared only by the driving time below.
            if (race && reverseAttempts >= race->AiReverseAttempts()) competitor->ResetVehicle();
        }
    }
    if (reverseAttempts > 0 && currentSpeed > 20.0f) {
        reverseAttemptResetTimer += dt;
        if (reverseAttemptResetTimer > 5.0f) {
            reverseAttemptResetTimer = 0.0f;
            reverseAttempts = 0;
        }
    }
}

void AIController::Update() {
    if (!started_) return;
    const float now = Engine::Time::time();
    // Pushed ahead on every frame before the start, so the first nitro draw comes at least 3
    // seconds after it.
    if (competitor && !competitor->RaceStarted()) lastBoostTime = now + random_.Range(3.0f, 5.0f);
    if (!input) return;
    IAiRace* race = Race();
    if (race && race->CurrentRaceState() == RaceState::Replay) return;
    // Without a race nothing can withhold input, so the computed requests go straight through.
    if (!race || race->VehicleInputEnabled()) {
        input->SetInputValues(throttleInput, steerInput, brakeInput, 0.0f, boostInput);
        return;
    }
    throttleInput = 0.0f;
    if (race->CountdownStarted()) {
        if (countdownRevMode == CountdownRevMode::Full) throttleInput = 1.0f;
        else if (countdownRevMode == CountdownRevMode::Repeat) throttleInput = Fraction(2.0f * now);
    }
    // The car is held on the handbrake with no steering or nitro, so the countdown throttle is not
    // meant to move it.
    input->SetInputValues(throttleInput, 0.0f, 0.0f, 1.0f, 0);
}

} // namespace Client
