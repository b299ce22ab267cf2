#pragma once
// The starting grid: slots straight back from the start or along the path, in lines, with
// per-slot offsets, moved back by the run-up of a rolling start; the number of cars of the race.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace Arcade {

class Path;
class PathRef;

enum class StartLineType { MoveForward = 0, FollowPath = 1 };
enum class CountdownState { CountdownDistance = 0, NoCountdownDistance = 1 };

class StartLine : public Engine::Component {
public:
    static Engine::Ref<StartLine> instance;
    float StartPosDistanceFromSTart = 250.0f;
    Engine::Ref<PathRef> pathRef;
    Engine::Ref<Engine::Transform> Grp_StartLineColliders;
    float gizmoVehicleGridSphereSize = 2.0f;
    int HowManyVehicleGridPos = 1;
    int HowManyVehicleByGridLine = 2;
    float ForwardDistanceFromOtherOneVehicle = 50.0f;
    std::vector<Engine::Vector3> listOffsetOnGrid;
    Engine::Vector3 origin;
    Engine::Vector3 origin2;
    float countdownDuration = 3.0f;
    float vehicleDistanceEachSecond = 75.0f;
    StartLineType LineType = StartLineType::MoveForward;
    CountdownState CountdownType = CountdownState::CountdownDistance;
    float DistanceFromStartLineToFirstGridPos = 0.0f;
    float InvertMultiplierForARC = -1.0f;
    // The cars actually spawned, set by the spawning; while unknown (-1) the mode's count is used.
    // A championship sizes its car list by its largest race, so the grid must count the spawned.
    int spawnedVehicles = -1;

    void OnCreate() override {
        if (!instance) instance = Engine::Ref<StartLine>(this);
    }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }

    bool ReturnGridPosition(int whichPosOnGrid, Engine::SceneObject& Grp_Vehicle);
    int ReturnHowManyVehicleDependingCurrentGameMode() const;
    void MoveForwardGridPosition(Path& Track, int lineCounter, int offsetCounter, Engine::SceneObject& Grp_Vehicle);
    void FollowPathGridPosition(Path& Track, int lineCounter, int offsetCounter, Engine::SceneObject& Grp_Vehicle);
    void UpdateVehiclePositionAndRotation(Engine::Vector3 newPos, Engine::SceneObject& Grp_Vehicle, Engine::Vector3 Up,
                                          Engine::Vector3 dir, int offsetCounter);
    // The grid's frame from a travel direction: the left-hand side, and an up hint that stays
    // upright for every travel direction.
    static Engine::Vector3 SideOf(Engine::Vector3 fwd);
    static Engine::Vector3 UpOf(Engine::Vector3 fwd);
    Engine::Vector3 SlotOffset(int offsetCounter, Engine::Vector3 fwd) const;

private:
    int Q() const;
};

} // namespace Arcade
