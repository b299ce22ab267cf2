/*
 * Measures how far a car has come along its path and places target markers ahead of that point.
 * InitRoutine gives the car a path, normally a copy of the scene's, creates the markers and
 * derives the starting progress from the grid slot; Update does nothing until that is done. Each
 * frame Update then moves the offset, places the markers, pulls the progress forward to the car
 * and counts laps. Triggers at forks splice an alternative into the car's checkpoint list, and a
 * later check puts the main route back. Both rebuild the path first and restate progressDistance
 * after, because a distance only has meaning for the current checkpoint list.
 */
#include "arcade/race/track/VehiclePathFollow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/race/track/Path.h"
#include "arcade/race/track/RaceVehicle.h"
#include "arcade/race/track/StartLine.h"
#include "arcade/vehicles/car/VehicleDamage.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

using Engine::Vector2;
using Engine::Vector3;

namespace {
// Limit on a squared distance: two checkpoints within 0.00001 units of each other count as the
// same place.
constexpr float kSame = 1e-10f;

// Gives the zero vector for a length too small to divide by, so a car standing exactly on the path
// point leads to a dot product of 0 instead of NaN.
Vector3 Unit(Vector3 v) {
    const float len = v.Magnitude();
    return len > 0.00001f ? v / len : Vector3::zero;
}

} // namespace

// Linear between its two ends: 25 m/s gives a = 0.5 and 20 - 15 * 0.5 = 12.5 m. The Min holds
// faster cars at 20 m.
float VehiclePathFollow::LookAhead(float speed) {
    const float a = speed / 50.0f;
    return a < 0.0f ? 5.0f : 20.0f - 15.0f * (1.0f - Engine::Math::Min(a, 1.0f));
}

// howManyPlayer starts at 0 and is filled by InitRoutine, so until then not even car number 0
// counts as human.
bool VehiclePathFollow::IsHuman() const {
    const RaceVehicle* car = vehicle.Get();
    return car && car->carPlayerType == 0 && car->playerNumber < howManyPlayer;
}

void VehiclePathFollow::Start() {
    if (auto* damage = GetComponent<VehicleDamage>()) {
        // The callback captures a Ref and tests it before use, so it does nothing once this
        // component is gone. The token is what OnDestroy needs to remove it.
        Engine::Ref<VehiclePathFollow> self(this);
        explosionToken_ = damage->VehicleExplosionAction.Add([self] {
            if (self) self->ForcedFollowThePath();
        });
    }
    currentOffsetAIPos = currentTargetOffsetAIPos = offsetAIPos;
    if (isAutoInit) StartRoutine(InitRoutine());
}

void VehiclePathFollow::OnDestroy() {
    if (auto* damage = GetComponent<VehicleDamage>(); damage && explosionToken_) damage->VehicleExplosionAction.Remove(explosionToken_);
    explosionToken_ = 0;
}

// Aims at the target's first child, which a TriggerPathOverride can shift, not at the target
// itself. Each part takes the full look rotation and then keeps a single local angle, so the yaw
// part does not tilt and the pitch part does not turn sideways.
void VehiclePathFollow::LookAtTarget() {
    if (!target || target->ChildCount() < 1) return;
    const Vector3 point = target->GetChild(0)->Position();
    if (Engine::Transform* y = objLookAtTargetY.Get()) {
        y->LookAt(point);
        y->SetLocalEulerAngles({0.0f, y->LocalEulerAngles().y, 0.0f});
    }
    if (Engine::Transform* x = objLookAtTargetX.Get()) {
        x->LookAt(point);
        x->SetLocalEulerAngles({x->LocalEulerAngles().x, 0.0f, 0.0f});
    }
}

// Meant to be polled until it returns true. The first call starts the routine; a later call that
// finds it finished clears b_InitInProgress, so calling again after that would run the whole
// initialisation once more.
bool VehiclePathFollow::bInitVehiclePathFollow() {
    if (b_InitInProgress) {
        if (!b_InitDone) return false;
        b_InitInProgress = false;
        return true;
    }
    b_InitDone = false;
    b_InitInProgress = true;
    StartRoutine(InitRoutine());
    return b_InitDone;
}

PathRef* VehiclePathFollow::ReturnPathRef() {
    const PlayerMainMenuSelection& sel = InfoRememberMainMenuSelection::Selection();
    PathRef* scene = PathRef::instance.Get();
    // The tuning run, with no player and a single vehicle, works on the scene's path itself, so
    // what it writes lands there and not on a copy. The 999 laps keep the race from ending early.
    if (sel.currentGameMode == 3 && sel.HowManyPlayer == 0 && sel.howManyVehicleInSelectedGameMode == 1) {
        isImproveAIModeEnable = true;
        if (StandingsView::current) StandingsView::current->SetLapsInTheRace(999);
        return scene;
    }
    if (!scene) return nullptr;
    Engine::Transform* parent = scene->GetSceneObject().GetTransform().Parent();
    // A copy for each car, since taking an alternative rewrites the checkpoint list and one car's
    // choice must not reroute the others.
    Engine::SceneObject& copy = Engine::Object::Instantiate(scene->GetSceneObject(), parent);
    std::string name = scene->GetSceneObject().Name();
    name.append("_P").append(std::to_string(vehicle ? vehicle->playerNumber : 0));
    copy.SetName(name);
    return copy.GetComponent<PathRef>();
}

// Sets b_InitDone even when no path was found; Update therefore tests Track as well.
Engine::Routine VehiclePathFollow::InitRoutine() {
    Engine::Debug::Log("Init Path", this);
    howManyPlayer = InfoRememberMainMenuSelection::Selection().HowManyPlayer;
    if (!vehicle) vehicle = Engine::Ref<RaceVehicle>(GetSceneObject().GetComponentInParent<RaceVehicle>(true));
    const int player = vehicle ? vehicle->playerNumber : 0;
    PathRef* r = ReturnPathRef();
    if (r && r->Track) {
        pathCopy = Engine::Ref<PathRef>(r);
        StartLine* line = StartLine::instance.Get();
        const int n = line ? line->ReturnHowManyVehicleDependingCurrentGameMode() : 1;
        if (n > 1) r->Track->gizmoShowPath = false;
        r->Track->difficultyGizmoCurve = false;
        Track = r->Track;
        objColliderForcedFollowTHePath = r->BonusSpot;
        pathExist = !Track->checkpoints.empty();
        std::string p = "P";
        p.append(std::to_string(player));
        auto& first = Engine::World::Current()->CreateSceneObject(p + "_Target");
        auto& point = Engine::World::Current()->CreateSceneObject(p + "_Target_Part2");
        // The child is the point LookAtTarget aims at. Its untouched local position is kept below,
        // so that an override trigger can later put it back.
        point.GetTransform().SetParent(&first.GetTransform(), false);
        auto& second = Engine::World::Current()->CreateSceneObject(p + "_Target_Part3");
        auto& third = Engine::World::Current()->CreateSceneObject(p + "_Target_Part4");
        target = refPathTarget = Engine::Ref<Engine::Transform>(&first.GetTransform());
        refOverridePositionToPath = point.GetTransform().LocalPosition();
        targetNextPointTurnCheckPos = Engine::Ref<Engine::Transform>(&second.GetTransform());
        targetPart4 = Engine::Ref<Engine::Transform>(&third.GetTransform());

        const int g = vehicle ? vehicle->startGridPosition : 0;
        const float S = line ? line->ForwardDistanceFromOtherOneVehicle : 50.0f;
        const float D = line ? line->StartPosDistanceFromSTart : 250.0f;
        const Path* scenePath = PathRef::instance && PathRef::instance->Track ? PathRef::instance->Track.Get() : Track.Get();
        const float L = scenePath->pathLength;
        if (scenePath->TrackIsLooped) {
            // The slots count back from the line, with the highest grid index in front. With L =
            // 2000, D = 250, S = 50 and n = 4, slot 3 starts at 1750 and slot 0 at 1600.
            progressDistance = L > 0.0f ? std::fmod(L - D - S * static_cast<float>(n - g - 1), L) : 0.0f;
        } else {
            // An open track has no lap end to count back from, so the slots are measured back from
            // a checkpoint. A negative result means the grid reaches past the start of the path;
            // it is logged and left as it is.
            progressDistance = scenePath->DistanceFromCheckpointToStart(2) - D - S * static_cast<float>(n - g - 1);
            if (progressDistance < 0.0f)
                Engine::Debug::Log("[WARNING] (No Loop Track). Stop Play. Increase the distance between Checkpoint 0 and "
                                   "Checkpoint 1. Start Play mode. Repeat the process until this message disappear.",
                                   this);
        }
    }
    // A small sideways share per car that UpdateOffsetPathPosition adds to its x offset. A call
    // made before this line still uses the initial 0.
    randomize = Engine::Random::Range(-0.5f, 0.5f);
    b_InitDone = true;
    co_return;
}

// Sets all three offsets at once, so the markers jump to the new place, whereas NewOffsetTarget
// lets them glide there.
void VehiclePathFollow::UpdateOffsetPathPosition(float xOffset, float yOffset) {
    offsetAIPos = currentOffsetAIPos = currentTargetOffsetAIPos = Vector2{randomize + xOffset, yOffset};
}

// Changes the goal alone; Update closes the gap at reachOffsetTargetSpeed. At the default 8 units
// per second a shift of 4 units takes half a second.
void VehiclePathFollow::NewOffsetTarget(Vector2 newOffset, bool b_DefaultOffset) {
    currentTargetOffsetAIPos = b_DefaultOffset ? offsetAIPos : newOffset;
}

// Leads the car over a spot by making that spot a checkpoint of its own path, placed right after
// the one at objInsertAfter. The sideways offset goes to zero so that the car meets the spot
// itself.
void VehiclePathFollow::ForcedFollowSpecificTarget(Engine::Transform& newTarget, const Engine::Transform& objInsertAfter) {
    currentTargetOffsetAIPos = Vector2{0.0f, 0.0f};
    b_IsForcedTargetEnabled = true;
    Engine::Transform* spot = objColliderForcedFollowTHePath.Get();
    Path* path = Track.Get();
    if (!spot || !path) return;
    spot->SetPositionAndRotation(newTarget.Position(), newTarget.Rotation());
    auto& cps = path->checkpoints;
    // Taken out first, so that repeated calls move the one entry and do not add it twice.
    auto it = std::find(cps.begin(), cps.end(), objColliderForcedFollowTHePath);
    if (it != cps.end()) cps.erase(it);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        // Compared by position, because a checkpoint in the car's copied path is a different
        // object from its counterpart in the scene.
        if (cps[i] && (cps[i]->Position() - objInsertAfter.Position()).SqrMagnitude() < kSame) {
            // The remainder wraps the insertion: after the last of 4 checkpoints, (3 + 1) % 4 puts
            // the spot at index 0.
            cps.insert(cps.begin() + static_cast<std::ptrdiff_t>((i + 1) % cps.size()), objColliderForcedFollowTHePath);
            path->ModifyThePath();
            return;
        }
    }
}

void VehiclePathFollow::ForcedFollowThePath() {
    target = refPathTarget;
    b_IsForcedTargetEnabled = false;
    currentTargetOffsetAIPos = offsetAIPos;
}

// Returns -1 for right, 1 for left and 0 for straight ahead or behind. With fwd (0,0,1), targetDir
// (1,0,0) and up (0,1,0) the cross product points up, k is 1 and the result is -1.
int VehiclePathFollow::IsTheObstacleOnRightOrLeftOfThePath(Vector3 fwd, Vector3 targetDir, Vector3 up) {
    const float k = Vector3::Dot(Vector3::Cross(fwd, targetDir), up);
    return k > 0.0f ? -1 : (k < 0.0f ? 1 : 0);
}

// Takes milliseconds: 83456 gives 01:23.456. Minutes are not carried into hours, so one hour reads
// 60:00.000.
std::string VehiclePathFollow::FormatTimer(int newTime) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d.%03d", newTime / 60000, (newTime % 60000) / 1000, newTime % 1000);
    return buf;
}

// Needs a Track with a positive length, which Update checks before calling. A distance past the
// lap end wraps: 1012 on a path of 1000 lands at 12.
void VehiclePathFollow::PlaceMarker(Engine::Transform& marker, float dist) {
    Path& path = *Track;
    const float L = path.pathLength;
    const float at = std::fmod(dist, L);
    Vector3 dir;
    Vector3 pos = path.TargetPositionAndRotationOnPath(at, dir);
    // The offset uses the marker's own axes, still turned as the previous placement left them,
    // since the new rotation is set last. A zero direction keeps the old rotation.
    pos = pos + marker.Up() * currentOffsetAIPos.y + marker.Right() * currentOffsetAIPos.x;
    marker.SetPosition(pos);
    if (dir != Vector3::zero) marker.SetRotation(Engine::Quaternion::LookRotation(dir));
}

void VehiclePathFollow::Update() {
    Path* path = Track.Get();
    RaceVehicle* car = vehicle.Get();
    if (!b_InitDone || !path || !path->isModifiedPathDone || !car || !car->b_InitDone || PauseManager::IsGamePaused() ||
        car->b_IsRespawn)
        return;
    const float L = path->pathLength;
    // A path without length gives no progress to measure: nothing to follow.
    if (!(L > 0.0f)) return;
    Engine::Transform& self = GetSceneObject().GetTransform();
    if (target && pathExist) {
        nextPointDistance = car->hasDriver ? LookAhead(car->Velocity().Magnitude()) : 20.0f;
        const Vector2 toTarget{currentTargetOffsetAIPos.x - currentOffsetAIPos.x, currentTargetOffsetAIPos.y - currentOffsetAIPos.y};
        const float gap = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
        const float step = Engine::Time::deltaTime() * reachOffsetTargetSpeed;
        // Landing exactly on the goal when one step would reach it avoids overshooting and a
        // division by a zero gap.
        if (gap <= step || gap == 0.0f)
            currentOffsetAIPos = currentTargetOffsetAIPos;
        else
            currentOffsetAIPos = Vector2{currentOffsetAIPos.x + toTarget.x / gap * step, currentOffsetAIPos.y + toTarget.y / gap * step};
        PlaceMarker(*target, nextPointDistance + progressDistance);
        if (targetNextPointTurnCheckPos) {
            PlaceMarker(*targetNextPointTurnCheckPos, progressDistance + nextPointDistance * targetPart3Distance);
            if (targetPart4) PlaceMarker(*targetPart4, progressDistance + nextPointDistance * targetPart4Distance);
        }
        Vector3 f;
        const Vector3 p = path->TargetPositionAndRotationOnPath(progressDistance, f);
        const Vector3 v = p - self.Position();
        // A path point behind the car moves forward by half the gap, so 4 units behind adds 2 and
        // repeated frames close in. A point ahead of the car is left alone, so this step does not
        // take progress away.
        if (Vector3::Dot(v, f) < 0.0f) progressDistance += v.Magnitude() * 0.5f;
        if (IsHuman() && StandingsView::current && car->playerNumber < StandingsView::current->Records()) {
            // For human cars, progress more than 150 units away from what the standings recorded
            // is taken as a jump and set back to the recorded distance.
            const float last = StandingsView::current->LastPathDistance(car->playerNumber);
            distPPath = progressDistance - last;
            if (Engine::Math::Abs(distPPath) > 150.0f) progressDistance = last;
        }
        LookAtTarget();
    }
    // Only passing the length counts a lap. On a path of 2000, progress 2010 becomes 10 and
    // lapCounter goes up by one.
    if (progressDistance / L > 1.0f) {
        progressDistance = std::fmod(progressDistance, L);
        ++lapCounter;
    }
    lapProgression = progressDistance / L;
    if (isImproveAIModeEnable && path->improveAIPathLoopMode) UpdateImproveAIMode(false);
    // Spreads the costlier checks: cars 0 to 3 take turns, each on one frame in four. Surface has
    // to come first, because the two calls after it read the surface and grip it fills in.
    if (Engine::Time::frameCount() % 4 == car->playerNumber % 4) {
        // The turn profile of the ground the car is on: a dirt road is not driven as asphalt.
        car->Surface(mostUseSurface, gripAmountDependingSurface);
        FindClosestDifficultyPos();
        SmoothPathValueDependingGripSurface();
        CheckIfCarIsUsingAnAltPath();
        WhichSideOfTheRoadIsTheCarOn();
    }
}

// Picks the speed list by route variant, then by surface, and reads it at the car's share of the
// path. Missing data leaves the earlier results in place.
void VehiclePathFollow::FindClosestDifficultyPos() {
    Path* path = Track.Get();
    if (!path || path->speedRatioDependingGripList.empty() || !(path->pathLength > 0.0f)) return;
    const int v = Engine::Math::Clamp(path->selectedId, 0, static_cast<int>(path->speedRatioDependingGripList.size()) - 1);
    const auto& grips = path->speedRatioDependingGripList[static_cast<std::size_t>(v)].speedGridList;
    if (grips.empty()) return;
    const int s = Engine::Math::Clamp(mostUseSurface, 0, static_cast<int>(grips.size()) - 1);
    const auto& list = grips[static_cast<std::size_t>(s)].speedRatio;
    if (list.empty()) return;
    const int count = static_cast<int>(list.size());
    // With 100 entries on a path of 2000, progress 505 gives 25.25 and so entry 25. Near the end
    // the rounding can reach 100, which the clamp brings back to 99.
    closestDifficultyPos =
        Engine::Math::Clamp(Engine::Math::RoundToInt(progressDistance / path->pathLength * static_cast<float>(count)), 0, count - 1);
    // The last matching entry in list order wins, so the list has to be sorted by rising spotID.
    // Ahead of the first spot the previous value stays.
    for (const auto& off : path->difficultyOffset)
        if (off.spotID <= closestDifficultyPos) currentDiffOffset = -off.difficultyOffset;
    difficultyValue = list[static_cast<std::size_t>(closestDifficultyPos)];
}

void VehiclePathFollow::SmoothPathValueDependingGripSurface() {
    Path* path = Track.Get();
    if (!path) return;
    // Maps less grip to more smoothing: grip 1 gives 0, 0.625 gives 30, and 0.25 or less gives 60.
    path->smoothDifficultyDependingGripSurface =
        Engine::Math::RoundToInt(Engine::Math::Clamp01((gripAmountDependingSurface - 0.25f) / -0.75f + 1.0f) * 60.0f);
    path->currentGizmoSurface = mostUseSurface;
}

void VehiclePathFollow::WhichSideOfTheRoadIsTheCarOn() {
    Path* path = Track.Get();
    if (!path) return;
    const Vector3 pos = GetSceneObject().GetTransform().Position();
    const Vector3 p = path->PositionOnPath(progressDistance, 0);
    // A second sample one unit further on supplies the path's direction here.
    const Vector3 q = path->PositionOnPath(progressDistance + 1.0f, 0);
    const Vector3 f = Unit(q - p);
    const Vector3 c = Unit(pos - p);
    // The cross product of up and forward points right. A dot product of 0, as when the car is on
    // the line, counts as the right side.
    whichSideOfThePath = Vector3::Dot(c, Vector3::Cross(Vector3::up, f)) >= 0.0f ? WhichSideOfThePath::RightSide
                                                                                   : WhichSideOfThePath::LeftSide;
    distanceToPath = (pos - p).Magnitude();
}

void VehiclePathFollow::UpdateImproveAIMode(bool forceRespawn) {
    Path* T = Track.Get();
    if (!T) return;
    const float D = T->spotDifficultyDistance;
    const int n = D > 0.0f ? Engine::Math::RoundToInt(T->pathLength / D) : 0;
    T->improveAITimer += Engine::Time::deltaTime();
    // With spots 10 units apart, start 5 and end 30, the car runs from 50 to 300 and is then put
    // back to 50.
    const float E = D * static_cast<float>(T->improveAIPathEndID);
    if (!forceRespawn && !(progressDistance > E)) return;
    progressDistance = D * static_cast<float>(T->improveAIPathStartID);
    if (vehicle) vehicle->StartRespawn();
    // Built before lastLap is overwritten, otherwise both lines would show the same time.
    T->improveLastTwoLaps = "Last lap: " + FormatTimer(Engine::Math::RoundToInt(T->improveAITimer * 1000.0f)) +
                            "\nPenultimate lap: " + FormatTimer(Engine::Math::RoundToInt(T->lastLap * 1000.0f));
    T->lastLap = T->improveAITimer;
    T->improveAITimer = 0.0f;
    std::string line = forceRespawn ? "True" : "False";
    line.append(" | ").append(std::to_string(n));
    Engine::Debug::Log(line, this);
}

// --- alternative paths ------------------------------------------------------------------------

float VehiclePathFollow::ChooseBestAltPathChance() const {
    // Humans choose by driving through a trigger, so their chance is 0. Where difficulty data is
    // missing the best route is certain.
    if (IsHuman()) return 0.0f;
    const DataRef* data = DataRef::instance.Get();
    if (!data) return 100.0f;
    const auto& levels = data->difficultyManagerData.difficultyParamsList;
    const int d = InfoRememberMainMenuSelection::Selection().currentDifficulty;
    if (d < 0 || d >= static_cast<int>(levels.size())) return 100.0f;
    const auto& params = levels[static_cast<std::size_t>(d)].aICarParams;
    if (params.empty()) return 100.0f;
    const int cars = GameModeGlobal::instance ? static_cast<int>(GameModeGlobal::instance->vehicleIDList.size()) : 0;
    const int player = vehicle ? vehicle->playerNumber : 0;
    // Counts back from the last car: with 8 cars, number 7 reads entry 0 and number 2 reads entry
    // 5. The clamp covers lists shorter than the field.
    const int k = Engine::Math::Clamp(Engine::Math::Abs(player - cars + 1), 0, static_cast<int>(params.size()) - 1);
    return params[static_cast<std::size_t>(k)].chooseBestAltPath;
}

void VehiclePathFollow::OnEnterTrigger(Engine::Collider& collider) {
    RaceVehicle* car = vehicle.Get();
    if (!b_InitDone || !car || !car->b_InitDone) return;
    Engine::SceneObject& other = collider.GetSceneObject();
    // A computer driver draws its own route (-1) and can also have its aiming point shifted. Cars
    // that do not pass this test go by the triggers below, which name the route outright.
    if (car->carPlayerType == 1 && !IsHuman() && !car->AltPathSensorBlocked()) {
        CheckAltPath(other, -1, false);
        if (auto* over = other.GetComponent<TriggerPathOverride>(); over && !(lastTriggerPathOverride == &other)) {
            Engine::Transform* inUse = b_IsForcedTargetEnabled ? refPathTarget.Get() : target.Get();
            if (inUse && inUse->ChildCount() > 0)
                inUse->GetChild(0)->SetLocalPosition(over->refPosition ? refOverridePositionToPath : over->OverrideTargetPosition);
            lastTriggerPathOverride = Engine::ObjectRef(&other);
        }
        return;
    }
    if (auto* player = other.GetComponent<AltPathPlayerTrigger>(); player && !(lastTriggerUpdatePath == &other)) {
        AltPath* alt = player->altPath.Get();
        TriggerAltPath* fork = alt ? alt->triggerAltPath.Get() : nullptr;
        if (fork) {
            const auto& list = fork->AltPathList;
            // An alternative that is not in the fork's list yields the list size, which
            // CheckAltPath turns down before it edits the route.
            const int i = static_cast<int>(std::find(list.begin(), list.end(), player->altPath) - list.begin());
            CheckAltPath(fork->GetSceneObject(), i, true);
        }
        lastTriggerUpdatePath = Engine::ObjectRef(&other);
    }
    if (other.GetComponent<TriggerAltPath>() && !(lastTriggerUpdatePath == &other)) {
        CheckAltPath(other, -2, true);
        lastTriggerUpdatePath = Engine::ObjectRef(&other);
    }
}

// whichAltPath is -1 to draw a route, -2 for the main route, or an index into the fork's
// AltPathList. Cars that have finished the race keep their route.
void VehiclePathFollow::CheckAltPath(Engine::SceneObject& other, int whichAltPath, bool forceUpdate) {
    TriggerAltPath* fork = other.GetComponent<TriggerAltPath>();
    Path* T = Track.Get();
    if (!fork || !T) return;
    const int player = vehicle ? vehicle->playerNumber : 0;
    if (StandingsView::current && player < StandingsView::current->Records() && StandingsView::current->IsRaceComplete(player))
        return;
    if (lastTriggerTriggerPath == &other && !forceUpdate) return;
    lastTriggerTriggerPath = Engine::ObjectRef(&other);
    const int alternatives = static_cast<int>(fork->AltPathList.size());
    if (whichAltPath != -1) {
        currentAltPath = whichAltPath;
    } else {
        const float chance = ChooseBestAltPathChance();
        const int r = Engine::Random::Range(0, 100);
        // The draw numbers the main route 0 and the alternatives from 1, hence the added one.
        const int best = fork->bestPath + 1;
        if (chance >= static_cast<float>(r)) {
            currentAltPath = best;
        } else if (currentAltPath == best && alternatives >= 1) {
            // Another route than the best, drawn among the main route and every alternative; a
            // bounded number of draws, then the next one in turn.
            int tries = 0;
            do {
                currentAltPath = Engine::Random::Range(0, alternatives + 1);
            } while (currentAltPath == best && ++tries < 16);
            if (currentAltPath == best) currentAltPath = (best + 1) % (alternatives + 1);
        }
    }
    // The scene's list is searched by identity for the alternative's end checkpoints, while the
    // car's own list is matched by position. Indices found in one are then used in the other, so
    // both must keep the same order.
    const Path* scene = PathRef::instance && PathRef::instance->Track ? PathRef::instance->Track.Get() : T;
    const auto& R = scene->checkpointsRef;
    const Engine::Transform* forkCheckpoint = fork->checkpointParent.Get();
    for (std::size_t i = 0; i < T->checkpointsRef.size(); ++i) {
        if (forkCheckpoint && T->checkpointsRef[i] &&
            (T->checkpointsRef[i]->Position() - forkCheckpoint->Position()).SqrMagnitude() < kSame) {
            T->currentCheckpointID = static_cast<int>(i);
            T->currentAltPathID = currentAltPath;
            StartRoutine(WaitBeforeTheEndOfThePath());
            break;
        }
    }
    const auto indexIn = [&](const Engine::Transform* t) {
        for (std::size_t i = 0; i < R.size(); ++i)
            if (R[i].Get() == t) return static_cast<int>(i);
        return static_cast<int>(R.size());
    };
    // Starts from the full main route, so an alternative taken earlier is not carried along.
    std::vector<Engine::Ref<Engine::Transform>> sequence = T->checkpointsRef;
    int f = 0;
    if (whichAltPath == -2) {
        f = indexIn(forkCheckpoint);
    } else {
        if (whichAltPath == -1 && currentAltPath == 0) return;
        int a = currentAltPath;
        if (whichAltPath == -1) {
            a -= 1;
            currentAltPath = a;
        }
        if (a < 0 || a >= alternatives || !fork->AltPathList[static_cast<std::size_t>(a)]) return;
        const AltPath& alt = *fork->AltPathList[static_cast<std::size_t>(a)];
        // Replaces what lies strictly between the two ends. With start at 3 and end at 6, f is 4,
        // checkpoints 4 and 5 go and the alternative's take their place; f then returns to 3, the
        // fork itself.
        f = 1 + indexIn(alt.checkpointStart.Get());
        if (f < static_cast<int>(R.size())) {
            const int end = indexIn(alt.checkpointEnd.Get());
            const int removeCount = Engine::Math::Max(0, end - f);
            const int last = Engine::Math::Min(static_cast<int>(sequence.size()), f + removeCount);
            sequence.erase(sequence.begin() + f, sequence.begin() + last);
            sequence.insert(sequence.begin() + f, alt.tmpCheckpoints.begin(), alt.tmpCheckpoints.end());
            f -= 1;
        }
    }
    T->checkpoints = sequence;
    T->ModifyThePath();
    // Has to follow ModifyThePath, since the new route has other lengths. Progress restarts at the
    // fork plus the look-ahead.
    progressDistance = T->DistanceFromCheckpointToStart(f) + nextPointDistance;
}

// Holds back the rejoin check for one second of unpaused time after a fork. Clearing the last
// trigger then lets the same fork work again on a later lap.
Engine::Routine VehiclePathFollow::WaitBeforeTheEndOfThePath() {
    float t = 0.0f;
    while (t < 1.0f) {
        co_await Engine::Wait::NextFrame();
        if (!PauseManager::IsGamePaused()) t += Engine::Time::deltaTime();
    }
    if (Track) Track->isUsingAltPath = true;
    lastTriggerTriggerPath = Engine::ObjectRef();
}

// Puts the main route back once progress has passed the last spot of the alternative. Until
// WaitBeforeTheEndOfThePath sets isUsingAltPath it returns at once.
void VehiclePathFollow::CheckIfCarIsUsingAnAltPath() {
    Path* T = Track.Get();
    if (!T || !T->isUsingAltPath || T->allPathList.empty()) return;
    const int sel = Engine::Math::Clamp(T->selectedId, 0, static_cast<int>(T->allPathList.size()) - 1);
    const TrackPathList& variant = T->allPathList[static_cast<std::size_t>(sel)];
    const int e = variant.indexOfLastAltPathSpotInList;
    if (e < 0 || e >= static_cast<int>(variant.distanceFromPathList.size())) return;
    if (progressDistance < variant.distanceFromPathList[static_cast<std::size_t>(e)]) return;
    // The rejoin checkpoint itself, found on the main route: its index there differs from the
    // variant's when the alternative has another number of checkpoints than it replaces.
    const Engine::Transform* rejoin = e < static_cast<int>(variant.spotList.size()) ? variant.spotList[static_cast<std::size_t>(e)].Get() : nullptr;
    T->checkpoints = T->checkpointsRef;
    T->ModifyThePath();
    int mainIndex = e;
    if (rejoin) mainIndex = T->IndexOfCheckpoint(rejoin, false);
    // Restates progress in main-route distances, which differ from the alternative's whenever the
    // two are not equally long.
    progressDistance = T->DistanceFromCheckpointToStart(mainIndex) + nextPointDistance;
    T->isUsingAltPath = false;
}

} // namespace Arcade
