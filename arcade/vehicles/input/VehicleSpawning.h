#pragma once
// Race scenes create their vehicles at run time: VehiclesRef creates, names and places them on the
// starting grid and keeps their records by vehicle number; VehiclePrefabInit on a vehicle's root
// runs one of its set-up method lists step by step; the assistant offers small steps for them.
#include <string>
#include <vector>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Arcade {

struct VehicleGlobalData;

class VehiclesRef : public Engine::Component {
public:
    static Engine::Ref<VehiclesRef> instance;

    std::vector<Engine::Ref<VehicleInfo>> listVehicles;
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    const VehicleGlobalData* vehicleGlobalData = nullptr;
    Engine::Vector3 InstantiateOffsetRotation{0.0f, 180.0f, 0.0f};
    // The scene's vehicle templates; a catalogue entry's Prefab names one of them.
    std::vector<Engine::Ref<Engine::SceneObject>> templates;

    void OnCreate() override;
    void OnDestroy() override;
    bool bInstantiateVehicle(const std::vector<int>& vehicles);

    // Grid slot of vehicle i of n with `players` local players.
    static int GridSlot(int i, int n, int players);
    Engine::SceneObject* FindTemplate(const std::string& name) const;

private:
    Engine::Routine SpawnRoutine(std::vector<int> vehicles);
};

class VehiclePrefabInit : public VehicleNumberSource {
public:
    enum class CarModeFive { ReadyForGame, ReadyForModeFive };
    struct initVehiclePrefab {
        std::string name;
        MethodList methodsList;
    };

    bool b_AutoInit = false;
    bool b_InitInProgress = false;
    bool SeeInspector = false, moreOptions = false, helpBox = true;
    CallMethods_Pc callMethods;
    int currentSelectedList = 0;
    int currentDisplayedList = 0;
    int vehicleDataID = 0;
    std::vector<initVehiclePrefab> initVehiclePrefabList;
    Engine::Ref<VehicleInfo> vehicleInfo;
    int startGridPosition = 0;
    float garageZoomMinScrollOverride = -1.0f;
    float garageZoomMaxScrollOverride = -1.0f;
    std::vector<Engine::Vector3> orbitalSpecialPosOverride;
    CarModeFive carModeFive = CarModeFive::ReadyForGame;
    // A set-up step that has not answered true after this many seconds is given up (logged), so one
    // broken entry does not hold the vehicle's set-up and the race's spawning for good.
    float entryTimeOut = 10.0f;

    void Start() override;
    bool bInitVehicleInfo(int whichInit, int playerID, int vehicleID);
    Engine::Routine InitVehicleRoutine(int whichMethodist, int playerID, int vehicleID);
};

class VehiclePrefabInitAssistant : public Engine::Component {
public:
    void OnCreate() override;
    bool EnableObject(Engine::SceneObject* obj);
    bool DisableObject(Engine::SceneObject* obj);
    bool UpdateModelLayer(Engine::SceneObject* obj);
    bool InitModeFive();
    bool InitVehicleCustmization();
    bool DisableTheDriverInsideVehicle();
};

} // namespace Arcade
