/*
 * Offers a finishing car's event a set of operations, registered by name in OnCreate so that a
 * binding can find them by string. They do not depend on one another, and the race side is reached
 * through RaceLinks slots that are tested before use. Only the hand-over to computer driving spans
 * frames: it passes on the speed, waits, then changes the car's state.
 */
#include "arcade/vehicles/car/CarRaceEndedAssistant.h"

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/VehicleSide.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

void CarRaceEndedAssistant::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("EndOfTheRace", &CarRaceEndedAssistant::EndOfTheRace);
    R::Register("CongratulationSeq", &CarRaceEndedAssistant::CongratulationSeq);
    R::Register("PlayMusic", &CarRaceEndedAssistant::PlayMusic);
    R::Register("DisablePlayerInputs", &CarRaceEndedAssistant::DisablePlayerInputs);
    R::Register("DrivedByAI", &CarRaceEndedAssistant::DrivedByAI);
}

void CarRaceEndedAssistant::CongratulationSeq() {
    vehicleInfo = Engine::Ref<VehicleInfo>(GetComponent<VehicleInfo>());
    const auto& congratulate = RaceLinks::Current().congratulate;
    if (vehicleInfo && congratulate) congratulate(vehicleInfo->playerNumber);
}

// ID -1 fades the music out and a valid clip index cross-fades to that clip. With 3 clips, 0 to 2
// play, while 3 or -2 does nothing.
void CarRaceEndedAssistant::PlayMusic(int ID) {
    VehicleSide& side = VehicleSide::Get();
    if (ID == -1) side.MFadeOut(1.0f, 0);
    else if (ID >= 0 && ID < side.MusicClipCount()) side.MCrossFade(1.0f, side.MusicClip(ID), 0, -1.0f);
}

void CarRaceEndedAssistant::DisablePlayerInputs() {
    if (InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsAvailableToDoSomething = false;
}

void CarRaceEndedAssistant::DrivedByAI() { StartRoutine(DrivedByAIRoutine()); }

Engine::Routine CarRaceEndedAssistant::DrivedByAIRoutine() {
    Engine::Rigidbody* rb = GetComponent<Engine::Rigidbody>();
    const float m = rb ? rb->Velocity().Magnitude() : 0.0f;
    // Lives in the routine, so the callbacks filled in before the wait can still be called after
    // it.
    ComputerDriver driver;
    const auto& find = RaceLinks::Current().computerDriver;
    const bool hasDriver = find && find(GetSceneObject(), driver);
    if (hasDriver && driver.setObstacleSpeed) driver.setObstacleSpeed(m);
    // The driver takes over at the speed the car crossed the line with.
    // One frame for the driver to take the speed. Not until it reads back exactly: a racing driver
    // moves its obstacle speed every step, so the car would never be handed over.
    co_await Engine::Wait::NextFrame();
    if (!hasDriver) Engine::Debug::LogWarning("[CarRaceEndedAssistant] " + GetSceneObject().Name() + " has no computer driver");
    if (CarState* state = GetComponent<CarState>()) {
        state->carPlayerType = CarState::CarPlayerType::AI;
        state->carDrift = CarState::CarDrift::NoDrift;
    }
    // Comes after the switch to AI, so the callback finds the car already marked as computer
    // driven.
    if (hasDriver && driver.stopAIIfTrackNotLooped) driver.stopAIIfTrackNotLooped();
}

} // namespace Arcade
