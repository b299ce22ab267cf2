#pragma once
// The end of a race: the check that advances the race's sequence once every human player has
// finished, each vehicle's own finish event, the result steps' operations (the players' cars
// stopped and the better-placed player's car on the podium), and the lap sound of a car.
#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Rigidbody;
}

namespace Arcade {

class VehicleInfo;

class CheckEndOfTheRace : public Engine::Component {
public:
    static Engine::Ref<CheckEndOfTheRace> instance;
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    bool bEndRaceOnce = false;

    void OnCreate() override;
    // Listens to the lap counter's finish callback (the lap counter must exist by then).
    void Start() override;
    void OnDestroy() override;

    bool bInitLapCounter();
    void CheckEndOfTheTheRace(int playerID);

private:
    int subscription_ = 0;
};

class ActionsWhenRaceEnded : public Engine::Component {
public:
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    Engine::Ref<VehicleInfo> vehicleInfo;
    MethodList finishTheRace;
    CallMethods_Pc callMethods;

    void OnCreate() override { RegisterOperations(); }
    void OnDestroy() override;
    bool bInitActionsWhenRaceEnded();
    void VechicleFinishTheRace(int vehicleID);
    static void RegisterOperations();

private:
    Engine::Routine InitRoutine();
    int subscription_ = 0;
};

class ResultVehicleMethods : public Engine::Component {
public:
    void OnCreate() override { RegisterOperations(); }
    void StopMovingAllVehicles();
    void PodiumPlayerOne();
    static int PlayerPositionDependingGameMode(int playerID);
    static void RibodyConstraint(Engine::Rigidbody* rb);
    static void RegisterOperations();

private:
    Engine::Routine PodiumPlayerOneRoutine();
};

// Bound to a car's lap event: the lap sound at the end of every lap but the last, for a
// human-driven car once the countdown has ended.
class PlayAudioAfterLap : public Engine::Component {
public:
    void OnCreate() override { RegisterOperations(); }
    void PlayAudio(int clipID);
    // Whether the lap sound plays for the car now.
    bool LapSoundDue() const;
    static void RegisterOperations();
};

} // namespace Arcade
