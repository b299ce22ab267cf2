/*
 * Equips a car body for racing and fills RaceLinks with callbacks through which the car side can
 * ask about the race. The Fit functions hang rays, boxes and probes on the car and hand references
 * to them to the components that use them. FitDriverParts adds the path follower and the AI that
 * the link callbacks later look up on the car. FitPredictedPose has to run before FitBorderPush,
 * which picks up the PredictNextPosition it adds. The callbacks search for their objects when
 * called, not when they are installed.
 */
#include "app/lib/ArcadeRaceParts.h"

#include "arcade/race/ai/CarAI.h"
#include "arcade/race/ai/CarRaceVehicle.h"
#include "arcade/race/ai/PredictNextPosition.h"
#include "arcade/race/hud/LapCounter.h"
#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/race/track/Path.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Vantor {

using Engine::Vector3;

namespace {

// The car's solid hull: the first box among its colliders that is no trigger.
const Engine::BoxCollider* BodyBox(const Engine::SceneObject& body) {
    // The first match in the order the search returns wins. With triggers only, or no box, the
    // result is null and the caller leaves refCarSize unset.
    for (const Engine::BoxCollider* box : body.GetComponentsInChildren<Engine::BoxCollider>(true))
        if (!box->IsTrigger()) return box;
    return nullptr;
}

} // namespace

// Each call adds a new set of components and child objects, so it is meant for one call per body.
// The slot becomes the car's start grid position.
void FitDriverParts(Engine::World& world, Engine::SceneObject& body, int slot) {
    auto& vehicle = body.AddComponent<Arcade::CarRaceVehicle>();
    vehicle.startGridPosition = slot;
    auto& follow = body.AddComponent<Arcade::VehiclePathFollow>();
    follow.vehicle = Engine::Ref<Arcade::RaceVehicle>(&vehicle);
    auto& ai = body.AddComponent<Arcade::CarAI>();
    // Parented without keeping the world pose, so position and angles are relative to the car. The
    // object's forward axis is the looking direction: the back ray sits at z -2.3 and is turned
    // 180 degrees to face behind the car.
    const auto ray = [&](const char* name, Vector3 at, Vector3 euler) {
        Engine::SceneObject& o = world.CreateSceneObject(name);
        o.GetTransform().SetParent(&body.GetTransform(), false);
        o.GetTransform().SetLocalPosition(at);
        o.GetTransform().SetLocalEulerAngles(euler);
        return Engine::Ref<Engine::Transform>(&o.GetTransform());
    };
    ai.detectors.frontDetector = {ray("RayFrontL", {-0.7f, 0.5f, 2.3f}, {0, 0, 0}), ray("RayFrontR", {0.7f, 0.5f, 2.3f}, {0, 0, 0})};
    ai.detectors.backDetector = {ray("RayBack", {0, 0.5f, -2.3f}, {0, 180, 0})};
    ai.detectors.leftDetector = {ray("RayLeft", {-1.1f, 0.5f, 0}, {0, -90, 0})};
    ai.detectors.rightDetector = {ray("RayRight", {1.1f, 0.5f, 0}, {0, 90, 0})};
    // These share the transforms of the detectors, so moving a detector moves its apply point too.
    // Of the two front rays the left one is used.
    ai.ApplyFront = ai.detectors.frontDetector[0];
    ai.ApplyBack = ai.detectors.backDetector[0];
    ai.ApplyLeft = ai.detectors.leftDetector[0];
    ai.ApplyRight = ai.detectors.rightDetector[0];
    // Layer 9 is what the boxes below take as the vehicle layer, and 11 is the layer FitBorderPush
    // and FitPredictedPose work with. The numbers are repeated in each place, so a change has to
    // be made in all of them.
    ai.obstacleLayerMaskList = {9, 11};
    ai.sideDetectionLayerMaskList = {9};
    ai.LayerVehicleMaskList = {9};
    // A straight line from 0 to 0.3: an input of 0.5 gives 0.15.
    ai.PreventCollisionCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 0.3f);
    // The car's size as the driver reads it (its x scale the width): an overtake pulls out by twice it.
    if (const Engine::BoxCollider* hull = BodyBox(body)) {
        // An otherwise empty object whose scale carries the size: a hull 2 wide gives an x scale
        // of 2. It is copied once, so a later change of the collider is not followed.
        Engine::SceneObject& size = world.CreateSceneObject("CarSize");
        size.GetTransform().SetParent(&body.GetTransform(), false);
        size.GetTransform().SetLocalScale(hull->Size());
        ai.refCarSize = Engine::Ref<Engine::Transform>(&size.GetTransform());
    }
    // Its eyes: a box ahead of the car that sees any other car (a hard brake behind one), and a wider
    // one that sees cars on another path (the alternative path is not taken while one is there).
    // Each box is its object's pose and scale, without a collider: one on the body would widen the
    // body's bounds in the physics.
    const auto box = [&](const char* name, Vector3 at, Vector3 size, int cases) {
        Engine::SceneObject& o = world.CreateSceneObject(name);
        o.GetTransform().SetParent(&body.GetTransform(), false);
        o.GetTransform().SetLocalPosition(at);
        o.GetTransform().SetLocalScale(size);
        auto& eyes = o.AddComponent<Arcade::DetectCarAhead>();
        eyes.vehiclePath = Engine::Ref<Arcade::VehiclePathFollow>(&follow);
        eyes.cases = cases;
        // The eyes get this car's own path follower, the reference for telling whether another car
        // is on a different path.
        eyes.vehicleLayerMaskList = {9};
        eyes.layerRefVehicle = 9;
        return Engine::Ref<Arcade::DetectCarAhead>(&eyes);
    };
    // Measured from the pose as the centre, this box reaches from z 3 to 7 and is 1.6 wide; the
    // one for the alternative path reaches from z 1 to 11 and is 8 wide.
    ai.detectCarAhead = box("DetectCarAhead", {0.0f, 0.7f, 5.0f}, {1.6f, 1.4f, 4.0f}, 1);
    ai.detectCarAltPath = box("DetectCarAltPath", {0.0f, 0.7f, 6.0f}, {8.0f, 1.4f, 10.0f}, 0);
}

void FitBorderPush(Engine::World& world, Engine::SceneObject& body) {
    // Both are taken from the body as found; a missing one becomes an empty reference in the two
    // AutoTurns.
    auto* car = body.GetComponent<Arcade::CarController>();
    auto* predict = body.GetComponent<Arcade::PredictNextPosition>();
    // A ray ahead of each front corner, looking out; the push acts at the corner, toward the road.
    for (const float side : {-1.0f, 1.0f}) {
        // For side -1 the ray sits at x -0.9 and is turned -30 degrees, forward and to the left,
        // while the push object at the same spot is turned +90 degrees and faces right. Side 1
        // mirrors both.
        Engine::SceneObject& ray = world.CreateSceneObject(side < 0 ? "AutoTurnL" : "AutoTurnR");
        ray.GetTransform().SetParent(&body.GetTransform(), false);
        ray.GetTransform().SetLocalPosition({0.9f * side, 0.5f, 2.0f});
        ray.GetTransform().SetLocalEulerAngles({0.0f, 30.0f * side, 0.0f});
        Engine::SceneObject& push = world.CreateSceneObject(side < 0 ? "PushL" : "PushR");
        push.GetTransform().SetParent(&body.GetTransform(), false);
        push.GetTransform().SetLocalPosition({0.9f * side, 0.5f, 2.0f});
        push.GetTransform().SetLocalEulerAngles({0.0f, -90.0f * side, 0.0f});
        auto& turn = ray.AddComponent<Arcade::AutoTurn>();
        turn.CarControl = Engine::Ref<Arcade::CarController>(car);
        turn.layerMaskList = {11};
        turn.ForcePos = Engine::Ref<Engine::Transform>(&push.GetTransform());
        turn.predictNextPosition = Engine::Ref<Arcade::PredictNextPosition>(predict);
    }
}

// The pose hangs under the given parent, or at the top level when that is null. It is not a child
// of the body, which would drag it along with every movement of the car.
void FitPredictedPose(Engine::World& world, Engine::SceneObject& body, Engine::Transform* parent) {
    Engine::SceneObject& pose = world.CreateSceneObject("PredictedPose");
    if (parent) pose.GetTransform().SetParent(parent, false);
    Engine::SceneObject& poseBox = world.CreateSceneObject("PredictedBox");
    poseBox.GetTransform().SetParent(&pose.GetTransform(), false);
    poseBox.GetTransform().SetLocalScale({2.0f, 1.0f, 4.0f});
    // Kept off layer 11, the one the prediction is given below, and made a trigger so that it does
    // not collide as a solid.
    poseBox.SetLayer(2);
    poseBox.AddComponent<Engine::BoxCollider>().SetIsTrigger(true);
    auto& predict = body.AddComponent<Arcade::PredictNextPosition>();
    // The controller must already be on the body, or this reference stays empty.
    predict.controller = Engine::Ref<Arcade::CarController>(body.GetComponent<Arcade::CarController>());
    predict.predictionList = {Engine::Ref<Engine::Transform>(&pose.GetTransform())};
    predict.layerList = {11};
    predict.layerMaskRef = 11;
}

void FitImpactProbes(Engine::World& world, Engine::SceneObject& body, Arcade::LapCounterBadge& badge) {
    // Front before rear, which fixes their order in the badge's list. The probes are appended, so
    // a second call would add two more.
    for (float z : {2.0f, -2.0f}) {
        Engine::SceneObject& probe = world.CreateSceneObject(z > 0 ? "ProbeFront" : "ProbeRear");
        probe.GetTransform().SetParent(&body.GetTransform(), false);
        probe.GetTransform().SetLocalPosition({0.0f, 1.0f, z});
        badge.impactPosList.emplace_back(&probe.GetTransform());
    }
}

void LinkRespawn(Arcade::RaceLinks& links) {
    // The counter is fetched on each call, so the link may be installed before one exists. Without
    // a counter, or with a player outside its list, the result is false and the entry is left
    // untouched.
    links.lapEntry = [](int player, Arcade::LapEntry& entry) {
        const Arcade::LapCounterAndPosition* counter = Arcade::LapCounterAndPosition::instance.Get();
        if (!counter || player < 0 || player >= static_cast<int>(counter->posList.size())) return false;
        const auto& pos = counter->posList[static_cast<std::size_t>(player)];
        entry.lapsDone = pos.howLapDone;
        entry.globalTime = pos.globalTime;
        entry.isRaceComplete = pos.IsRaceComplete;
        entry.lastPathDistance = pos.lastPathDistance;
        const auto& badges = counter->lapCounterBadgeList;
        // The badge is optional: without one the entry still counts as filled, and bufferZone and
        // lock keep the values the caller passed in.
        if (const Arcade::LapCounterBadge* badge =
                player < static_cast<int>(badges.size()) ? badges[static_cast<std::size_t>(player)].Get() : nullptr) {
            entry.bufferZone = badge->bIsPlayerIntoBufferZone;
            entry.lock = badge->Lock;
        }
        return true;
    };
    links.respawnTrack = [](const Engine::SceneObject& car, Arcade::RespawnTrack& track) {
        auto* found = car.GetComponent<Arcade::VehiclePathFollow>();
        Arcade::Path* path = found ? found->Track.Get() : nullptr;
        // Written as a negated comparison so that a NaN length is turned down along with zero and
        // negative ones.
        if (!path || !(path->pathLength > 0.0f)) return false;
        track.looped = path->TrackIsLooped;
        track.length = path->pathLength;
        track.checkpointDistances = path->checkpointsDistanceFromPathStart;
        track.improveAIPathLoopMode = path->improveAIPathLoopMode;
        // Spacing times index: a spacing of 10 and a start ID of 3 give a distance of 30.
        track.improveAIPathStartDistance = path->spotDifficultyDistance * static_cast<float>(path->improveAIPathStartID);
        // The callbacks below outlive this call, so they hold references that are tested on each
        // use. Once the object is gone, they return zero or do nothing.
        const Engine::Ref<Arcade::Path> on(path);
        const Engine::Ref<Arcade::VehiclePathFollow> follow(found);
        track.positionAt = [on](float d) { return on ? on->PositionOnPath(d) : Vector3::zero; };
        track.progress = [follow] { return follow ? follow->progressDistance : 0.0f; };
        // Clears the AI offset and its target together with the new progress; otherwise the car
        // would carry the offset from its old place to the new one.
        track.setProgress = [follow](float d) {
            if (!follow) return;
            follow->progressDistance = d;
            follow->offsetAIPos = {};
            follow->currentTargetOffsetAIPos = {};
        };
        return true;
    };
}

void LinkComputerDrivers(Arcade::RaceLinks& links) {
    links.computerDriver = [](Engine::SceneObject& car, Arcade::ComputerDriver& driver) {
        auto* found = car.GetComponent<Arcade::CarAI>();
        if (!found) return false;
        // Copied into the three callbacks, each of which tests it first. With the AI gone, the
        // obstacle speed reads 0 and the other two do nothing.
        const Engine::Ref<Arcade::CarAI> ai(found);
        driver.setObstacleSpeed = [ai](float v) {
            if (ai) ai->currentspeedObstacle = v;
        };
        driver.obstacleSpeed = [ai] { return ai ? ai->currentspeedObstacle : 0.0f; };
        driver.stopAIIfTrackNotLooped = [ai] {
            if (ai) ai->StopAIIfTrackNotLooped();
        };
        return true;
    };
    // The track of the first car on the grid.
    links.trackLooped = [] {
        const Arcade::VehiclesRef* spawner = Arcade::VehiclesRef::instance.Get();
        const Arcade::VehicleInfo* first = spawner && !spawner->listVehicles.empty() ? spawner->listVehicles[0].Get() : nullptr;
        const auto* follow = first ? first->GetComponent<Arcade::VehiclePathFollow>() : nullptr;
        // Anything missing along the way, from the spawner to the track, counts as looped. Only a
        // track that is found and not looped gives false.
        return !follow || !follow->Track || follow->Track->TrackIsLooped;
    };
}

} // namespace Vantor
