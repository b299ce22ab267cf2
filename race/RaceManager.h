#pragma once
// The one owner of a race scene's race: race type and its rules, the state machine, the starting
// grid, the competitors in race order, the start sequence (standing or rolling, countdown, the room's
// ready handshake), the per-frame timers and ranking, and the finish and disqualification rules.
// Other race components reach it through `instance` and follow it through the static events.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/RandomSource.h"
#include "engine/math/Vector3.h"
#include "race/CompetitiorInformation.h"
#include "race/RaceEvent.h"
#include "race/RaceTypes.h"
#include "race/AiRaceContext.h"

class RaceCompetitor;
class GridPositions;
struct AICompetitors;
class IRaceSession;
class IRaceNetwork;
class IRacePanel;
class IRaceWindows;
class IRaceVehicles;
class IRaceSequence;

// Also the race as the computer drivers read it (IAiRace).
class RaceManager : public Engine::Component, public IAiRace {
public:
    RaceManager() = default;
    RaceManager(const RaceManager&) = default;

    // The scene's race manager; null when there is none. Does not own.
    static RaceManager* instance;

    static RaceEvent<RaceState> OnRaceStateChanged;
    static RaceEvent<> OnRaceOrderChanged;
    static RaceEvent<> OnRaceStart;
    static RaceEvent<> GrivoIsReady;
    static RaceEvent<> RaceFinished;
    static RaceEvent<RaceCompetitor&> PlayerSpawned;
    static RaceEvent<> OnRaceFinish;
    static RaceEvent<> OnPlayerFinish;
    // Raised by the scene installer once InitRace and SetupGridPositions are done.
    RaceEvent<> PlayerIsReady;

    // --- settings ---
    RaceType raceType = RaceType::Circuit;
    RaceStartMode raceStartMode = RaceStartMode::StandingStart;
    RaceLapMode raceLapMode = RaceLapMode::Lap;
    RaceCollisionMode raceCollisionMode = RaceCollisionMode::Collision;
    StartingPosition playerStartingPosition = StartingPosition::First;
    AIGridOrder aiGridOrder = AIGridOrder::Order;
    DNFTimerMode dnfTimerMode = DNFTimerMode::None;
    SpeedUnit speedUnit = SpeedUnit::KPH;
    Engine::Ref<RaceCompetitor> playerVehicle;               // template of the player's car
    std::vector<Engine::Ref<RaceCompetitor>> aiVehicleList;  // templates, used in turn
    Engine::Ref<GridPositions> standingStartGrid, rollingStartGrid;
    IRaceSequence* countdownSequence = nullptr; // does not own
    IRaceSequence* finishingSequence = nullptr; // does not own
    Engine::Ref<Engine::SceneObject> playerMinimapIcon, opponentMinimapIcon, competitorNamePanel; // templates
    CompetitiorInformation playerInformation;
    const AICompetitors* aiCompetitors = nullptr; // asset; does not own
    AIDifficultyLevel aiDifficultyLevel = AIDifficultyLevel::None;
    const AIDifficulty* aiDifficulty = nullptr; // asset; does not own, must outlive the manager
    int lapCount = 1;
    int opponentCount = 3;
    int startingPosition = 1;
    float enduranceTimeStart = 300.0f, checkpointTimeStart = 30.0f, eliminationTimeStart = 30.0f;
    float driftTimeStart = 120.0f, dnfTimeStart = 30.0f;
    TargetScore timeAttackTargets, driftTargets;
    bool autoStartCountdownSequence = true;
    float resetDuration = 3.0f, flipResetTimer = 3.0f;
    int aiReverseAttempts = 3;
    bool flickerMesh = false;
    float slipstreamStrength = 1.0f, minSipstreamSpeed = 75.0f;
    float rollingStartSpeedLimit = 60.0f;
    float postRaceSpeedLimit = 0.25f;
    AIPostRaceLine postRaceLine = AIPostRaceLine::Normal;
    // Seconds the master waits, after the first ready report, for the others before starting anyway.
    float readyTimeout = 30.0f;

    // --- collaborators (none owned; each must outlive the manager; null = not there) ---
    IRaceSession* session = nullptr;
    IRaceNetwork* network = nullptr;
    IRacePanel* racePanel = nullptr;
    IRaceWindows* windows = nullptr;
    IRaceVehicles* vehicles = nullptr;
    Engine::RandomSource random{0};

    // --- run-time state ---
    RaceState raceState = RaceState::PreRace;
    RacePositioningMode racePositioningMode = RacePositioningMode::RaceProgress;
    // Race order. Does not own: each competitor belongs to its car and leaves the list when destroyed.
    std::vector<RaceCompetitor*> raceCompetitors;
    int activeCompetitorCount = 0;
    std::vector<Engine::Ref<Engine::Transform>> gridPositions;
    Engine::Ref<RaceCompetitor> currentPlayer;
    Engine::Ref<RaceCompetitor> playerCompetitor;
    float sessionTimer = 0.0f, dnfTimer = 0.0f;
    bool raceStarted = false, raceFinished = false;
    bool enableVehicleInput = false;
    bool dnfTimerStarted = false, countdownStarted = false, rollingStartInitialized = false;
    bool isPlayerLose = false;
    Engine::Ref<Engine::SceneObject> minimapIconContainer, competitorNameContainer, aiFollowTargetContainer;
    std::set<int> _readyPlayers;

    // --- race set-up and start ---
    void InitRace();
    void SetupGridPositions();
    void SpawnOfflineCompetitors();
    RaceCompetitor* SpawnCompetitor(RaceCompetitor& vehicle, int position, const CompetitiorInformation* info,
                                    const std::string& opponentName, Engine::SceneObject* minimapIcon,
                                    Engine::SceneObject* namePanel, bool removePosition);
    void RegisterCompetitor(RaceCompetitor& competitor, int position, const CompetitiorInformation* info,
                            const std::string& opponentName, Engine::SceneObject* minimapIcon,
                            Engine::SceneObject* namePanel, bool removePosition);
    void EnableKinematic();
    void DisableKinematic();
    void StartCountdownSequence();
    void StartRace();
    void EnableAIForPlayerVehicle();
    void DisableAIForPlayerVehicle();
    // False (with an error, position and rotation zero) when there is no grid slot at all.
    bool GetStartPositionForActor(int spawnIndex, Engine::Vector3& position, Engine::Vector3& rotation);
    void StartEndRaceSequence();
    void EnterPostRaceState();
    void ChangeRaceState(RaceState newState);
    void ChangeRaceState(std::string_view stateName);
    void InvokeEvent();

    // --- race-start handshake (remote calls arrive with the sender's actor number) ---
    // This client's world is streamed in: tell the master.
    void ReportPlayerReady();
    void RPC_PlayerReady(int actorNumber, int senderActorNumber);
    void RPC_StartRaceForAll(int senderActorNumber);
    void OnPlayerLeave(int actorNumber);
    // This client has accepted the master's start call.
    bool StartCallReceived() const { return startForAllReceived_; }

    // --- positions and finish rules ---
    void CalculateRacePositions();
    void UpdateRacePositions();
    void UpdateActiveCompetitorCount();
    RaceCompetitor* GetPlayerCompetitor() const;
    RaceCompetitor* GetCompetitorInPosition(int place) const;
    // The last competitor in race order that is still in the race; null when none is.
    RaceCompetitor* GetCompetitorInLastPosition() const;
    float GetDistanceGapBetween(const RaceCompetitor& competitor) const;
    float GetTimeGapBetween(const RaceCompetitor& competitor) const;
    bool UsingTargetScores() const;
    int GetPositionFromTargetScore() const;
    void LapCompleted(RaceCompetitor& competitor);
    void Finish(RaceCompetitor& competitor);
    void ForceRaceFinish();
    void Disqualify(RaceCompetitor& competitor);
    void DisqualifyUnfinishedCompetitors();
    void SaveBestTime(const std::string& key, float value);
    // The preference of the player's best lap on this track: "BestTime-" and the race scene's name.
    // The race panel shows the same key. Not the active scene's: once the world is streamed in that
    // is the world scene, the same for every track.
    std::string BestTimeKey() const;
    int FinishedCompetitorCount() const;
    int DisqualifiedCompetitorCount() const;
    // Another client's car of the room: a competitor whose laps and finish its owner reports. No
    // grid slot, camera or player role; shown with the opponents' marker and a name panel.
    void RegisterPeerCompetitor(RaceCompetitor& competitor, const CompetitiorInformation* info, const std::string& name);
    // A competitor's car is going away: it leaves the race order.
    void ForgetCompetitor(RaceCompetitor& competitor);

    // --- what the computer drivers read ---
    AIDifficultyLevel AiDifficultyLevel() const override { return aiDifficultyLevel; }
    const AIDifficulty* AiDifficulty() const override { return aiDifficulty; }
    RaceState CurrentRaceState() const override { return raceState; }
    bool VehicleInputEnabled() const override { return enableVehicleInput; }
    bool CountdownStarted() const override { return countdownStarted; }
    bool RollingStartInitialized() const override { return rollingStartInitialized; }
    float RollingStartSpeedLimit() const override { return rollingStartSpeedLimit; }
    float PostRaceSpeedLimit() const override { return postRaceSpeedLimit; }
    AIPostRaceLine PostRaceLine() const override { return postRaceLine; }
    int AiReverseAttempts() const override { return aiReverseAttempts; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyRaceTypeRules();
    void FindGrids();
    void CreateContainers();
    void AttachMarkers(RaceCompetitor& competitor, Engine::SceneObject* minimapIcon, Engine::SceneObject* namePanel);
    void ApplyIdentity(RaceCompetitor& competitor, const CompetitiorInformation* info, const std::string& name);
    void UpdateRaceTypeTimers(float dt);
    void UpdateDnfTimer(float dt);
    void CheckRaceFinished();
    void CheckAllReady();
    void StartForAll();
    bool IsOnline() const;

    RaceEvent<RaceCompetitor&>::Id lapListener_ = 0;
    bool subscribed_ = false;
    bool isInstance_ = false;
    float rollingTimer_ = -1.0f;      // seconds to the rolling-start release; < 0 when not waiting
    float readyTimer_ = -1.0f;        // master: seconds left for the missing ready reports
    bool startForAllSent_ = false;    // master: the start call went out for this race
    bool startForAllReceived_ = false; // this client has started its race
    std::vector<RaceCompetitor*> sortScratch_;
    bool orderLogged_ = false;        // the first order of the race went to the log
};
