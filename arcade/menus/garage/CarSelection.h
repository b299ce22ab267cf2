#pragma once
// The car selection before a race: each human player browses the owned vehicles of the race's
// category (player 2 with their own keys), and the race's vehicle list is built from the choices
// and computer vehicles drawn in rounds from the category.
#include <cstdint>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"

namespace Arcade {

class CurrentText;
class CarSelectionAssistant;

class CarSelectionManager : public Engine::Component {
public:
    static Engine::Ref<CarSelectionManager> instance;
    int KQInputKeyLeft = 3;
    int KQInputKeyRight = 4;
    Engine::Ref<CarSelectionAssistant> carSelectionAssistantP1, carSelectionAssistantP2;
    Engine::Ref<Engine::SceneObject> grpP1, grpP2;
    bool bInitDone = false;
    std::vector<int> vehicleAvailableList;
    int lastSelectedVehicleCategory = -1;

    void OnCreate() override;
    void OnDestroy() override;
    void EnterCarSelection();
    void ExitCarSelection();
    void PlayerOneLeft();
    void PlayerOneRight();
    void PlayerTwoLeft();
    void PlayerTwoRight();
    void StateGrpCamP1(int value, bool bDisplayCar);
    void StateGrpCamP2(int value, bool bDisplayCar);
    static int ReturnCurrentVehicleCategory();
    // The owned vehicles of the race's category in display order.
    void RebuildAvailableList();
    static void RegisterOperations();

private:
    Engine::Routine EnterCarSelectionRoutine();
    std::vector<std::uint64_t> playerTwoKeys_;
};

class CarSelectionAssistant : public Engine::Component {
public:
    bool bActionAvailable = true;
    MethodList newVechicleEvent;
    MethodList instantiateNewVehicleEvent;
    Engine::Ref<CurrentText> HowManyVehicleAvailable;
    Engine::Ref<CurrentText> VehicleName;
    int selectedPlayer = 1;
    int direction = 0;
    int posInList = 0;
    std::string thumbnailCar;

    void OnCreate() override;
    void DisplayNewVehicle(int Direction);
    void InstantiateNewVehicle();
    void UpdateVehicleInfo(int vehicle);

private:
    Engine::Routine DisplayNextVehicleRoutine(int dir);
    Engine::Routine InstantiateNewVehicleRoutine();
};

class SelectVehicleList : public Engine::Component {
public:
    void OnCreate() override;
    void SelectVehicleArcadeTimeTrial();
    void SelectVehicleChampionship();
    int ReturnMaxVehicleInChampionshipRace();
    // Computer vehicles for a race of `howManyVehicle`: shorter (down to empty) when the category
    // has no candidate, and the race is then sized by the list built.
    std::vector<int> listVehicleAI(int howManyVehicle);
    void ClearChampionshipPoints();
};

} // namespace Arcade
