#pragma once
// Scores the player's drifts in a drift race. While the car slides sideways fast enough, moving
// forward and near the track, points gather at a fixed rate and a multiplier grows with the drift's
// length. The drift is banked (points x multiplier onto the total, which is the player competitor's
// `totalPoints`) after a stretch of driving without drifting, and lost on a hard hit or when the
// car almost stops.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/RaceEvent.h"

class RaceCompetitor;
class IDriftPanel;

namespace Engine {
class Rigidbody;
struct Collision;
} // namespace Engine

class DriftPointManager : public Engine::Component {
public:
    DriftPointManager() = default;
    DriftPointManager(const DriftPointManager&) = default;

    // --- settings ---
    float minAngle = 20.0f;               // degrees
    float minSpeed = 20.0f;               // km/h
    float pointAccumulationRate = 500.0f; // points per second of drifting
    float driftSuccessTime = 3.0f;        // seconds without drifting that bank a drift
    float multiplierRate = 5.0f;          // seconds of drifting per multiplier step
    int maxMultiplierValue = 10;
    float minCollisionForce = 5.0f;       // m/s of relative speed that fails a drift
    IDriftPanel* driftPanel = nullptr;    // does not own; must outlive the component; may be null

    // --- state ---
    Engine::Ref<RaceCompetitor> competitor;
    Engine::Ref<Engine::Rigidbody> rigid;
    float totalPoints = 0.0f;
    float currentPoints = 0.0f;
    float currentTime = 0.0f; // seconds
    int multiplier = 1;
    float lastMultiplierIncrement = 5.0f;
    float driftAngle = 0.0f; // degrees
    float successTimer = 0.0f;
    bool countedLastDrift = false;
    float lastCollision = 0.0f; // game time until which no drift counts
    float lastDistance = 0.0f;
    bool validDistance = true;
    float bestDrift = 0.0f;    // best banked drift (points x multiplier)
    float longestDrift = 0.0f; // seconds

    // Race start: follows the player in a drift race.
    void FindPlayer();
    // Follows this competitor's car (FindPlayer's work once the player is known).
    void TrackPlayer(RaceCompetitor& player);
    void CompleteDrift();
    void FailDrift();
    void ResetValues();
    bool IsPlayerOnTrack() const;
    // The car's forward speed in its own frame, m/s.
    float Direction() const;
    // A contact began on the player's car.
    void OnPlayerCollision(const Engine::Collision& collision);

protected:
    void OnEnable() override;
    void Start() override;
    void PhysicsStep() override;
    void OnDisable() override;

private:
    void ShowMessage(const char* text) const;

    bool subscribed_ = false;
    bool listeningToCar_ = false;
    RaceEvent<>::Id raceStartListener_ = 0;
    RaceEvent<>::Id playerFinishListener_ = 0;
    RaceEvent<const Engine::Collision&>::Id contactListener_ = 0;
};
