#pragma once
// The race component on every car in the race: measures the car's progress along the waypoint
// circuit, counts laps, sectors, checkpoints and speed traps, keeps the times, and feeds the HUD's
// splits and gaps. The race manager ranks the competitors by the values kept here.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/CompetitiorInformation.h"
#include "race/RaceEvent.h"
#include "race/AiRaceContext.h"

namespace Dorvex {
class WaypointCircuit;
}
namespace Engine {
class Rigidbody;
}
class TriggerIdentifier;
class CompetitorRespawner;

struct SectorData {
    float bestTime = 0.0f; // seconds into the lap; 0 = none yet
    float previousBestTime = 0.0f;
    bool passed = false;   // in the current lap
};

// Also the competitor as its car's computer driver reads it (IAiCompetitor).
class RaceCompetitor : public Engine::Component, public IAiCompetitor {
public:
    RaceCompetitor() = default;
    RaceCompetitor(const RaceCompetitor&) = default;

    // Raised on the first frame, at the first finish-line crossing and at every completed lap.
    static RaceEvent<RaceCompetitor&> OnLapCompleted;

    CompetitiorInformation competitorInformation;
    CompetitorVehicleInformation competitorVehicleInformation;
    int position = 0; // from 1
    int lap = 0;      // one more than the laps completed
    float lapTime = 0.0f, lastLapTime = 0.0f, bestLapTime = 0.0f; // seconds, 0 = none
    float totalRaceTime = 0.0f;
    float totalDistance = 0.0f, lapDistance = 0.0f; // metres driven forward
    float raceProgress = 0.0f;                      // percent of the whole race
    float totalSpeed = 0.0f;
    float totalPoints = 0.0f;
    float timeLimit = 0.0f; // seconds left in a checkpoint race
    bool raceStarted = false, finished = false, disqualified = false;
    bool wrongway = false;
    // Driven on another client of the room: its laps and its finish are what its owner reports
    // (ReportedLap), never its own crossings of a delayed copy, so every client ranks it alike.
    bool peerDriven = false;
    Engine::Ref<Dorvex::WaypointCircuit> track;
    int nearestNode = 0, nearestNode2 = 0;
    float distanceOnTrack = 0.0f, startDistanceOnTrack = 0.0f;
    bool raceStartedForLapCounting = false;
    std::map<int, SectorData> sectorDictionary;
    std::vector<int> checkpointIDs, speedtrapIDs;
    Engine::Ref<CompetitorRespawner> respawner; // added to the car on its first frame

    // A car farther than this from every node is off the track.
    static constexpr float kOffTrackDistance = 150.0f;

    float GetDistanceOnTrack();
    Engine::Transform* GetNearestNode() const;
    float GetDistanceToNearestNode() const;
    bool IsPlayer() const;
    bool IsRaceActive() const override { return raceStarted && !finished && !disqualified; }
    float LapDistance() const override { return lapDistance; }
    bool RaceStarted() const override { return raceStarted; }
    bool FinishedOrDisqualified() const override { return finished || disqualified; }
    Engine::Transform* NearestNode() const override { return GetNearestNode(); }
    Engine::Rigidbody* Body() const;

    // A trigger marker was entered (from the physics trigger, or a scripted drive).
    void EnterTrigger(const TriggerIdentifier& marker);
    void HandleFinishLine();
    void RegisterFinishLine();
    void RegisterSector(const TriggerIdentifier& marker);
    void RegisterCheckpoint(const TriggerIdentifier& marker);
    void RegisterSpeedTrap(const TriggerIdentifier& marker);
    void CompleteLap();
    // The owner's report of a peer-driven car: `reportedLap` is its lap counter after the crossing (1 when
    // lap counting started), with the owner's race and lap times. Older or repeated reports do nothing.
    void ReportedLap(int reportedLap, float raceTime, float lastLap);
    void VehicleAheadAndBehind();
    void ResetVehicle() override;
    void EnableKinematic();
    void DisableKinematic();
    void CheckTrackState();

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnEnterTrigger(Engine::Collider& other) override;
    void OnDestroy() override;

private:
    void StartLapCounting(const char* how);
    void UpdateProgress();
    const std::string& Name() const { return competitorInformation.name; }

    Engine::ObjectRef body_; // the car's Rigidbody
    float trackCheckTimer_ = -1.0f; // seconds to the next off-track check; < 0 before the first frame
    float lastNearestSqr_ = 0.0f;   // squared distance to the nearest node at the last measurement
};
