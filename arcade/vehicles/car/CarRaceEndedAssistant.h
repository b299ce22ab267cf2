#pragma once
// What happens to a car when it crosses the finish line, bound on the car template to its finish
// event: the congratulation, the music, the menu input, and the hand-over to the computer driver.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace Arcade {

class VehicleInfo;

class CarRaceEndedAssistant : public Engine::Component {
public:
    Engine::Ref<VehicleInfo> vehicleInfo;

    void OnCreate() override;
    void EndOfTheRace() {}
    void CongratulationSeq();
    void PlayMusic(int ID);
    void DisablePlayerInputs();
    void DrivedByAI();

private:
    Engine::Routine DrivedByAIRoutine();
};

} // namespace Arcade
