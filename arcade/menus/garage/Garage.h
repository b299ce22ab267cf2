#pragma once
// The garage page's data side: browsing the vehicles one at a time (within a category or all),
// their name, rank, price and buy label, buying with coins, and the page's opening and exit. The
// vehicle swap on the turntable belongs to the vehicles side, started by instantiateNewVehicleEvent.
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"

namespace Engine {
class Image;
}

namespace Arcade {

class CurrentText;

// A strip of seven vehicle pictures round the garage car (the centre at position 3). Nothing of
// the menus calls it; a page's list may.
class ThumbnailCarSelection : public Engine::Component {
public:
    std::vector<std::string> vehicleThumbnailList; // picture names by vehicle index
    std::vector<Engine::Ref<Engine::Image>> carrouselList;
    void DisplayVehicleSprite(int currentCategory, int currentVehicle);
};

class GarageTagPivot : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> backPos, frontPos;
    int ID = 0; // 0 the turntable, 3 where new vehicles are created
};

class GarageManager : public Engine::Component {
public:
    static Engine::Ref<GarageManager> instance;
    int garagePageID = 13;
    bool bActionAvailable = true;
    bool displayVehiclecleThumbnailInProgress = false;
    MethodList newVechicleEvent;
    MethodList instantiateNewVehicleEvent;
    Engine::Ref<CurrentText> HowManyVehicleAvailable, selectedCategory, VehicleName, VehiclePrice, txtOwn, txtBuyInfo;
    int listTextBuy = 0, idTextBuy = 59;
    int listTextOwn = 0, idTextOwn = 113;
    int listTextNotEnoughCredits = 0, idTextBuyNotEnoughCredits = 79;
    int listTextAlredyBought = 0, idTextAlredyBought = 114;
    bool customizationAvailable = false;
    int listTextCustomize = 0, idTextCustomize = 187;
    // The category label when every category is shown.
    int listTextAllCategories = 0, idTextAllCategories = 198;
    Engine::Ref<Engine::SceneObject> grpBuyInfo, objLock, grpPrice;
    float duration = 1.0f;
    Engine::Ref<GarageTagPivot> garageTagPivot;
    int direction = 0;
    int CurrentCategory = -1;
    Engine::Ref<Engine::SceneObject> objScrollViewCategory;
    int lastVehicleID = -1;
    std::string thumbnailCar;
    // The swap: the leaving car frozen, the placed one held upright on the turntable.
    bool EnableIsKiniematicWhenNewVehicleSpawned = true;
    Engine::Ref<Engine::SceneObject> objLoadVehicle; // shown while a swap runs
    float waitDurationAfterVehicleSpawn = 0.7f;

    void OnCreate() override;
    void DisplayNewVehicle(int Direction);
    void DisplayNewVehicleCategory(int NewCategory);
    // A category button's choice: the category its GarageInitCategoryButton names.
    void DisplayNewVehicleCategoryWithChildID(Engine::SceneObject* obj);
    void DisplayVehicleCategory();
    void UnlockVehicle();
    void BuyButtonFeedback(bool state);
    void UpdateVehicleInfo(int vehicle);
    // Swaps the car on the turntable for the one the garage shows.
    void InstantiateNewVehicle();
    // The car on the turntable; null before the first swap.
    Engine::SceneObject* TurntableVehicle() const;
    // The vehicle index at a garage position (through the custom order when it is on); -1 outside.
    static int VehicleAt(int position);
    static int PositionCount();
    static int GaragePosition();
    static bool Owned(int vehicle);
    static void RegisterOperations();

private:
    Engine::Routine DisplayNextVehicleRoutine(int dir, float waitBeforeLoadingNewVehicle);
    Engine::Routine BuyButtonFeedbackRoutine(bool state);
    Engine::Routine InstantiateNewVehicleRoutine();
    Engine::Ref<GarageTagPivot> vehicleInstantiatePosition;
};

class GarageManagerAssistant : public Engine::Component {
public:
    void OnCreate() override;
    void OpenGarage();
    void OpenGarageWithSpecificCategory();
    void OpenGarageWithSpecificCategoryTrackPage();
    void ExitGarage();

private:
    Engine::Routine OpenGarageRoutine();
};

class GarageBuyButtonAssistant : public Engine::Component {
public:
    void OnCreate() override;
    bool CheckIfConditions();
    void BuyVehicle();
    void OpenVehicleCustomizationPage(int PageNumber);
    void WrongResult();
};

class GarageInitCategoryButton : public Engine::Component {
public:
    int category = -1;
    Engine::Ref<CurrentText> currentText;
    void Start() override;
};

} // namespace Arcade
