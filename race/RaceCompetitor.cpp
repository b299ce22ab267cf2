/*
 * Keeps one car's lap, distance, times and progress during a race. Start finds the circuit and
 * takes the first distance; Update then measures again, adds the forward steps and runs the
 * clocks. Trigger markers bring finish-line crossings, sectors, checkpoints and speed traps, while
 * a car driven by a peer gets its laps through ReportedLap; both ways end in CompleteLap. Lap
 * counting has to be started by a first crossing or report before distance adds up. Race state,
 * rules and the panel come from RaceManager::instance, which may be null.
 */
#include "race/RaceCompetitor.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/format/StringFormat.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "race/RaceManager.h"
#include "race/RaceSeams.h"
#include "race/TriggerIdentifier.h"
#include "race/track/WaypointCircuit.h"

using Engine::StringFormat;
using Engine::Vector3;

// One event shared by all competitors. It is raised not only by CompleteLap but also by Start and
// StartLapCounting, so a listener can get it with lap 1 and no lap driven yet.
RaceEvent<RaceCompetitor&> RaceCompetitor::OnLapCompleted;

void RaceCompetitor::OnCreate() { body_ = GetComponent<Engine::Rigidbody>(); }

// OnCreate stores a Rigidbody, so the cast goes back to the stored type. The result may be null,
// and callers test for it.
Engine::Rigidbody* RaceCompetitor::Body() const { return static_cast<Engine::Rigidbody*>(body_.Get()); }

void RaceCompetitor::OnDestroy() {
    if (RaceManager::instance) RaceManager::instance->ForgetCompetitor(*this);
}

// Another client's copy of its player car is that client's player, not ours.
bool RaceCompetitor::IsPlayer() const { return !peerDriven && GetSceneObject().HasTag("Player"); }

void RaceCompetitor::Start() {
    if (RaceManager* race = RaceManager::instance; race && race->vehicles) race->vehicles->AttachRespawner(*this);
    track = Engine::Object::FindInScene<Dorvex::WaypointCircuit>();
    if (Dorvex::WaypointCircuit* circuit = track.Get()) {
        const float d = GetDistanceOnTrack();
        startDistanceOnTrack = distanceOnTrack = d;
        // On a loop the totals begin at zero. On an open route they begin at the signed distance
        // from the start line: a car 10 m behind it starts at -10, which UpdateProgress shows as
        // 0.
        totalDistance = lapDistance = circuit->loop ? 0.0f : d;
        Engine::Debug::Log(StringFormat::Format("[RaceCompetitor] {0}: start distance {1:F1}m, total {2:F1}m", Name(),
                                                d, totalDistance),
                           this);
    }
    raceStartedForLapCounting = false;
    // Sectors are keyed by trigger id, so markers sharing an id share one entry.
    for (TriggerIdentifier* marker : Engine::Object::FindAllInScene<TriggerIdentifier>())
        if (marker->triggerType == TriggerType::Sector) sectorDictionary.try_emplace(marker->triggerId);
    RaceManager* manager = RaceManager::instance;
    if (manager && manager->raceType == RaceType::Checkpoint) timeLimit = manager->checkpointTimeStart;
    lap = 1;
    trackCheckTimer_ = 1.0f;
    OnLapCompleted.Invoke(*this);
}

float RaceCompetitor::GetDistanceOnTrack() {
    Dorvex::WaypointCircuit* circuit = track.Get();
    if (!circuit || !circuit->HasRoute()) return 0.0f;
    const Vector3 car = GetTransform().Position();
    // Also stores the squared distance to that node, which Update reads right after this call to
    // tell whether the car is off the track.
    const int nearest = circuit->NearestCachedNode(car, &lastNearestSqr_);
    if (nearest < 0) return 0.0f;
    nearestNode = nearest;
    const int count = circuit->numPoints;
    const Vector3 toNode = circuit->points[static_cast<std::size_t>(nearest)] - car;
    // The car lies between the nearest node and one neighbour. A negative dot product means the
    // node is behind the car: node at 10 m, car at 12 m, difference -2, so the next node is taken,
    // otherwise the previous one.
    const int neighbour = Vector3::Dot(toNode, circuit->CachedForward(nearest)) < 0.0f ? nearest + 1 : nearest - 1;
    // On an open route the last node pairs with the one before it, even when the car has passed
    // it.
    nearestNode2 = std::clamp(neighbour, 0, circuit->loop ? count - 1 : count - 2);
    const float d = circuit->GetDistanceAtPosition(car, nearestNode, nearestNode2);
    return circuit->loop ? d : d - circuit->startLineDistance;
}

Engine::Transform* RaceCompetitor::GetNearestNode() const {
    Dorvex::WaypointCircuit* circuit = track.Get();
    if (!circuit) return nullptr;
    const auto& items = circuit->Waypoints();
    // The index was found among the cached points, so it is checked against the waypoint list
    // before use.
    if (nearestNode < 0 || nearestNode >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<std::size_t>(nearestNode)].Get();
}

float RaceCompetitor::GetDistanceToNearestNode() const {
    Dorvex::WaypointCircuit* circuit = track.Get();
    if (!circuit) return 0.0f;
    float sq = 0.0f;
    if (circuit->NearestCachedNode(GetTransform().Position(), &sq) < 0) return 0.0f;
    return std::sqrt(sq);
}

void RaceCompetitor::Update() {
    if (trackCheckTimer_ >= 0.0f) {
        trackCheckTimer_ -= Engine::Time::deltaTime();
        if (trackCheckTimer_ <= 0.0f) {
            // Adding the period instead of setting it keeps the overshoot: at -0.02 s the next
            // check is due in 2.98 s. The first one comes about a second after Start.
            trackCheckTimer_ += 3.0f;
            CheckTrackState();
        }
    }
    RaceManager* manager = RaceManager::instance;
    // Once the player is through the race goes to its post-race state, but the cars still racing
    // drive on to their own finish: their distance and times keep counting.
    const bool racingOn = manager && manager->raceState == RaceState::PostRace && IsRaceActive();
    if (manager && manager->raceState != RaceState::Race && !racingOn) return;
    if (!Body()) return;

    if (track.Get()) {
        const float measured = GetDistanceOnTrack();
        // The last distance is not updated either, so a car that left at 300 m and returns at 340
        // m gets the 40 m in one step.
        if (lastNearestSqr_ > kOffTrackDistance * kOffTrackDistance) return; // off the track: nothing counts
        if (raceStartedForLapCounting) {
            // On a loop the measurement drops at the line: from 1990 m to 5 m the step is -1985
            // and adds nothing. Storing the new value all the same lets the next frame count on
            // from 5.
            const float step = measured - distanceOnTrack;
            if (step > 0.0f) {
                totalDistance += step;
                lapDistance += step;
            }
            distanceOnTrack = measured;
        }
        // Called only with a track present, because UpdateProgress uses the circuit without
        // testing it.
        UpdateProgress();
    }
    if (IsRaceActive()) {
        lapTime += Engine::Time::deltaTime();
        totalRaceTime += Engine::Time::deltaTime();
    }
}

void RaceCompetitor::UpdateProgress() {
    if (disqualified) return;
    Dorvex::WaypointCircuit* circuit = track.Get();
    RaceManager* manager = RaceManager::instance;
    const float length = circuit->effectiveTrackLength();
    const int laps = manager ? manager->lapCount : 1;
    if (length <= 0.0f || laps <= 0) {
        raceProgress = finished ? 100.0f : 0.0f;
        return;
    }
    float progress;
    if (!circuit->loop) {
        progress = finished ? 100.0f : std::max(totalDistance, 0.0f) / (length * static_cast<float>(laps)) * 100.0f;
    } else if (raceStartedForLapCounting) {
        // Capped at one lap, so extra metres from a wide line do not run into the next lap. In lap
        // 2 of 4, 500 m into a 1000 m lap gives (1 + 0.5) / 4, or 37.5 percent.
        const float share = std::clamp(std::max(lapDistance, 0.0f) / length, 0.0f, 1.0f);
        progress = finished ? 100.0f
                            : (static_cast<float>(std::max(lap - 1, 0)) + share) / static_cast<float>(laps) * 100.0f;
    } else {
        progress = 0.0f;
    }
    raceProgress = std::max(progress, 0.0f);
}

void RaceCompetitor::OnEnterTrigger(Engine::Collider& other) {
    if (const TriggerIdentifier* marker = other.GetComponent<TriggerIdentifier>()) EnterTrigger(*marker);
}

void RaceCompetitor::EnterTrigger(const TriggerIdentifier& marker) {
    RaceManager* manager = RaceManager::instance;
    // A peer-driven car ignores markers here; otherwise a crossing could count once locally and
    // once more by its owner's report.
    if (!track.Get() || !manager || peerDriven) return;
    if (marker.triggerType == TriggerType::FinishLine) {
        HandleFinishLine();
        return;
    }
    if (!IsRaceActive() || manager->raceState == RaceState::Replay) return;
    switch (marker.triggerType) {
    case TriggerType::Sector: RegisterSector(marker); break;
    case TriggerType::Checkpoint: RegisterCheckpoint(marker); break;
    case TriggerType::SpeedTrap: RegisterSpeedTrap(marker); break;
    default: break;
    }
}

// Clears the lap clock and lap distance so that the run-up from the grid is not part of lap 1. The
// total race time is left alone and keeps the run-up.
void RaceCompetitor::StartLapCounting(const char* how) {
    raceStartedForLapCounting = true;
    lap = 1;
    lapTime = 0.0f;
    lapDistance = 0.0f;
    Engine::Debug::Log(std::string("[RaceCompetitor] ") + Name() + how, this);
    OnLapCompleted.Invoke(*this);
}

void RaceCompetitor::HandleFinishLine() {
    if (!raceStartedForLapCounting) StartLapCounting(": first finish-line crossing, lap counting starts");
    else CompleteLap();
}

void RaceCompetitor::RegisterFinishLine() {
    if (!raceStartedForLapCounting) StartLapCounting(": finish line registered, lap counting starts");
    else CompleteLap();
}

void RaceCompetitor::CompleteLap() {
    // After the finish the computer driver drives on; its crossings are not laps of this race (their lap
    // time no longer runs, and a 0 s lap would replace the best lap).
    if (finished || disqualified) return;
    Dorvex::WaypointCircuit* circuit = track.Get();
    if (circuit && circuit->loop && !peerDriven) { // the owner's client checked its own lap
        const float required = 0.9f * circuit->effectiveTrackLength();
        // On a 2000 m loop at least 1800 m are needed, so crossing the line again soon after does
        // not count. Nothing is reset on this exit: the lap's time and distance run on to the next
        // crossing.
        if (lapDistance < required) {
            Engine::Debug::LogWarning(StringFormat::Format("[RaceCompetitor] ⚠️ {0}: Короткий круг! {1:F1}m < {2:F1}m",
                                                           Name(), lapDistance, required),
                                      this);
            return;
        }
    }
    lastLapTime = lapTime;
    ++lap;
    Engine::Debug::Log(StringFormat::Format("[RaceCompetitor] {0}: lap {1} done in {2:F3}s", Name(), lap - 1,
                                            lastLapTime),
                       this);
    RaceManager* manager = RaceManager::instance;
    // The lap number is already raised, so above 2 means an earlier lap has set a best time. This
    // has to run before that best is replaced and the clock cleared: 61.5 s against 62.0 s shows
    // -0.5.
    if (lap > 2 && IsPlayer() && manager && manager->racePanel) manager->racePanel->UpdateSectorText(lapTime - bestLapTime);
    if (lastLapTime < bestLapTime || bestLapTime == 0.0f) bestLapTime = lastLapTime;
    if (circuit && circuit->loop) lapDistance = 0.0f;
    lapTime = 0.0f;
    // Only the passed marks are cleared; best sector times last across laps. Checkpoints and speed
    // traps may count again in the new lap.
    for (auto& [id, sector] : sectorDictionary) sector.passed = false;
    checkpointIDs.clear();
    speedtrapIDs.clear();
    VehicleAheadAndBehind();
    OnLapCompleted.Invoke(*this);
}

void RaceCompetitor::ReportedLap(int reportedLap, float raceTime, float lastLap) {
    if (!peerDriven || finished || disqualified) return;
    if (!raceStartedForLapCounting) {
        if (reportedLap < 1) return;
        StartLapCounting(": lap counting starts on its owner's report");
    }
    // Reports come in order; a lost one is made up by the next, with that report's times.
    while (lap < reportedLap && !finished && !disqualified) {
        totalRaceTime = raceTime; // read by the finish, which CompleteLap may bring
        lapTime = lastLap;
        // CompleteLap clears the lap time, so it is set anew on each turn. From lap 2, a report of
        // lap 4 completes two laps with the same time. The loop ends because each call raises the
        // lap unless the car is finished or disqualified.
        CompleteLap();
    }
}

void RaceCompetitor::RegisterSector(const TriggerIdentifier& marker) {
    if (lapDistance < 0.0f) return;
    auto it = sectorDictionary.find(marker.triggerId);
    if (it == sectorDictionary.end() || it->second.passed) return;
    SectorData& sector = it->second;
    sector.passed = true;
    // Sector times run from the start of the lap, not from the previous sector. The old best is
    // kept and the difference shown before it is replaced: 29.9 s against 30.2 s shows -0.3, then
    // 29.9 becomes the best.
    sector.previousBestTime = sector.bestTime;
    RaceManager* manager = RaceManager::instance;
    if (sector.bestTime > 0.0f && IsPlayer() && manager && manager->racePanel)
        manager->racePanel->UpdateSectorText(lapTime - sector.bestTime);
    if (sector.bestTime == 0.0f || lapTime < sector.bestTime) sector.bestTime = lapTime;
    VehicleAheadAndBehind();
}

void RaceCompetitor::RegisterCheckpoint(const TriggerIdentifier& marker) {
    RaceManager* manager = RaceManager::instance;
    if (!manager || manager->raceType != RaceType::Checkpoint || lapDistance < 0.0f) return;
    // A checkpoint gives its time once per lap; CompleteLap empties this list.
    if (std::find(checkpointIDs.begin(), checkpointIDs.end(), marker.triggerId) != checkpointIDs.end()) return;
    checkpointIDs.push_back(marker.triggerId);
    timeLimit += marker.addedTime;
    if (IsPlayer() && manager->racePanel)
        manager->racePanel->UpdateRaceMessageText(StringFormat::Format("+ {0}", marker.addedTime));
}

void RaceCompetitor::RegisterSpeedTrap(const TriggerIdentifier& marker) {
    RaceManager* manager = RaceManager::instance;
    if (!manager || manager->raceType != RaceType::SpeedTrap || lapDistance < 0.0f) return;
    if (std::find(speedtrapIDs.begin(), speedtrapIDs.end(), marker.triggerId) != speedtrapIDs.end()) return;
    speedtrapIDs.push_back(marker.triggerId);
    const bool kph = manager->speedUnit == SpeedUnit::KPH;
    // Converts metres per second into the chosen unit: 50 m/s is 180 KPH or 111.85 MPH. The total
    // keeps the fraction, while the message cuts it off and shows 111.
    const float speed = Body() ? Body()->Velocity().Magnitude() * (kph ? 3.6f : 2.237f) : 0.0f;
    totalSpeed += speed;
    if (IsPlayer() && manager->racePanel)
        manager->racePanel->UpdateRaceMessageText("+ " + std::to_string(static_cast<int>(speed)) + (kph ? " KPH" : " MPH"));
}

void RaceCompetitor::VehicleAheadAndBehind() {
    RaceManager* manager = RaceManager::instance;
    if (!manager || !manager->racePanel) return;
    RaceCompetitor* player = manager->GetPlayerCompetitor();
    if (!player) return;
    // The player's own crossing updates the gap to the car ahead, and the crossing of the car one
    // place behind updates the gap behind. With the player third, cars in second or fifth place
    // change nothing here.
    if (this == player) {
        if (position >= 2)
            if (RaceCompetitor* ahead = manager->GetCompetitorInPosition(position - 1))
                manager->racePanel->UpdateVehicleAheadText(std::fabs(manager->GetTimeGapBetween(*ahead)));
    } else if (position == player->position + 1) {
        manager->racePanel->UpdateVehicleBehindText(std::fabs(manager->GetTimeGapBetween(*this)));
    }
}

void RaceCompetitor::ResetVehicle() {
    if (!IsRaceActive()) return;
    RaceManager* manager = RaceManager::instance;
    if (manager && manager->vehicles) manager->vehicles->ResetAt(*this);
}

void RaceCompetitor::EnableKinematic() {
    if (Engine::Rigidbody* body = Body()) body->SetIsKinematic(true);
}

void RaceCompetitor::DisableKinematic() {
    if (Engine::Rigidbody* body = Body()) body->SetIsKinematic(false);
}

void RaceCompetitor::CheckTrackState() {
    RaceManager* manager = RaceManager::instance;
    if (!IsPlayer() || !IsRaceActive() || !track.Get()) return;
    IRaceVehicles* vehicles = manager ? manager->vehicles : nullptr;
    if (!vehicles || !vehicles->IsCarInGameMode(*this)) return;
    // Measured afresh, because Update stops before its own measurement outside the race and the
    // stored distance may be old.
    const float distance = GetDistanceToNearestNode();
    if (distance <= kOffTrackDistance) return;
    Engine::Debug::Log(StringFormat::Format("[RaceCompetitor] {0} слишком далеко от трассы ({1} м).", Name(), distance),
                       this);
    // While the car stays too far away, this is asked for again at each later check.
    vehicles->StartRespawn(*this);
}
