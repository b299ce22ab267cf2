#pragma once
// Laps, standings and the race clock, and each car's lap line detector. Line crossings reach the
// lap counter as a queue of car numbers, one handled per frame.
#include <functional>
#include <string>
#include <vector>

#include "arcade/race/track/VehiclePathFollow.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Collider;
}

namespace Arcade {

class CurrentText;
class LapCounterBadge;
class Path;

class LapCounterAndPosition : public Engine::Component, public StandingsView {
public:
    struct PosInfo {
        float _progression = 0.0f;
        int ID = 0;
        int howLapDone = 1;
        bool IsRaceComplete = false;
        int RacePos = 0;
        int lastRacePos = 0;
        float lastPathDistance = 0.0f;
        float globalTime = 0.0f;
        std::vector<float> lapsTime;
    };
    using FinishCallback = std::function<void(int)>;

    static Engine::Ref<LapCounterAndPosition> instance;
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    // The cars of the race in vehicle order, human players first; filled by the spawning.
    std::vector<Engine::Ref<Engine::SceneObject>> vehicles;
    std::vector<Engine::Ref<VehiclePathFollow>> listVehicles;
    std::vector<Engine::Ref<LapCounterBadge>> lapCounterBadgeList;
    std::vector<Engine::Ref<CurrentText>> txtLapList, txtPositionList, txtGlobalTimeList;
    std::vector<int> updateLapValueList;
    int lastLastValueUpdate = 0;
    bool updateAllowed = true;
    Engine::Ref<Path> Track;
    float howManyPosChecked = 50.0f;
    bool bAllowPositionToBeUpdated = false;
    int howManyLapsInTheCurrentRace = 2;
    int interval = 3;
    float delay = 0.0f;
    std::vector<PosInfo> posList;
    float extraForceAppliedToAiInThisRace = 0.0f;
    float overrideStartPart_Duration = 2.0f;
    float overrideStartPart_Speed = 2.5f;

    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

    bool bInitLapCounter();
    void NewLapDone(int playerID);
    std::string ReturnTextNewLap(int playerID, bool bStart);
    std::string ReturnTextPlayerPosition(int playerID, bool bStart);
    std::string ReturnGlobalTimer(int playerID, bool bStart);
    std::string ReturnLapTimer(int playerID, bool bStart);
    static std::string FormatTimer(float newTime);
    void AddNewLapTime(int playerID);
    void CalaculateVehiclePositionOnThePath();
    void CalculateVehiclesPosition();
    void DisplayPlayerPosition();
    void VehicleGlobalTimer();
    // Queues a forward crossing of the start line; a number without a record is logged and dropped.
    void QueueCrossing(int vehicleID);

    // The finish callback: subscribers add and remove themselves.
    int SubscribeFinish(FinishCallback callback);
    void UnsubscribeFinish(int id);
    bool HasFinishSubscribers() const { return !finishSubscribers_.empty(); }

    int Records() const override { return static_cast<int>(posList.size()); }
    float LastPathDistance(int vehicle) const override;
    bool IsRaceComplete(int vehicle) const override;
    void SetLapsInTheRace(int laps) override { howManyLapsInTheCurrentRace = laps; }

private:
    Engine::Routine InitRoutine();
    bool IsHumanPlayer(int id) const;
    void Write(std::vector<Engine::Ref<CurrentText>>& list, int playerID, const std::string& text);
    std::vector<std::pair<int, FinishCallback>> finishSubscribers_;
    int nextSubscriber_ = 1;
};

class LapCounterStartLine : public Engine::Component {
public:
    int State = 0; // 0 the start line, 1 the buffer line behind it
    bool TriggerCheckTheEndOfAnonLoopedTrack = false;

    void OnCreate() override;
    void OnDestroy() override;
    // Whether the segment from `a` to `b` comes near a collider of any line. A scene query that
    // cannot reach a line is skipped: a race has a few lines and many line checks a frame.
    // The lines' boxes are read once a frame.
    static bool AnyNear(Engine::Vector3 a, Engine::Vector3 b);

private:
    void AddBoxes(std::vector<Engine::Bounds>& boxes) const;
    // The object's colliders.
    mutable std::vector<Engine::Ref<Engine::Collider>> colliders_;
};

class LapCounterBadge : public Engine::Component {
public:
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    int vehicleID = 0;
    // Choices in the layer table; with a table in the scene they make the line checks' mask.
    std::vector<int> listLayersUsedBylayerMask;
    std::int32_t layerMaskLapCounter = -1;
    bool bIsPlayerIntoBufferZone = false;
    Engine::Ref<Engine::Transform> objStartLine;
    Engine::Ref<Engine::Transform> objBufferOutOut;
    Engine::Ref<RaceVehicle> vehicleInfo;
    float value = 0.0f;
    bool Lock = false;
    std::vector<std::function<void()>> DoSomethingAfterALap;
    float distanceDetection = 250.0f;
    std::vector<Engine::Ref<Engine::Transform>> impactPosList;
    std::vector<Engine::Vector3> lastPosList;
    bool b_LastPosNull = true;
    bool isRespawnInProgress = false;
    // The way the buffer line was last crossed: 1 with the racing direction, -1 against, 0 not since the start line.
    int lastBufferCrossing = 0;

    void Update() override;
    bool bInitLapCounterBadge();
    bool CheckWrongDirection(const Engine::Transform* dir01, const Engine::Transform* dir02);
    bool CheckWrongDirectionWithCarDirection(const Engine::Transform* dir01, const Engine::Transform* dir02);
    void VehicleRespawnPart1();
    void VehicleRespawnPart2();
    void OnDestroy() override;

private:
    Engine::Routine InitRoutine();
    Engine::Routine LapDone();
    Engine::Routine RespawnEnd();
    void WrongWayWarning();
    void LineCheck();
    void Penalty(Engine::Vector3 at);
    Engine::SceneObject* WarningRect() const;
    // The car's respawn halves, heard on its damage component.
    void ListenToRespawn();
    void StopListeningToRespawn();
    int respawnPart1Token_ = 0, respawnPart2Token_ = 0;
};

} // namespace Arcade
