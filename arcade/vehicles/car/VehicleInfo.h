#pragma once
// A framework vehicle's identity and availability record, on its car body.
#include "engine/core/Component.h"

namespace Arcade {

// The set-up component on a vehicle's root (VehiclePrefabInit) as the car body's record sees it.
class VehicleNumberSource : public Engine::Component {
public:
    int playerNumber = 0;
    bool b_InitDone = false;
};

// The car's driver input as the car body's components switch it (CarPlayerInputs is one).
class CarInputGate : public Engine::Component {
public:
    bool isInputEnabled = true;
};

class VehicleInfo : public Engine::Component {
public:
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    int playerNumber = 0;
    bool b_IsVehicleAvailableToMove = true;
    bool b_IsPlayerInputAvailable = true;
    bool b_IsRespawn = false;

    void OnCreate() override;
    bool bInitVehicleInfo();
    void DisableAIDuringInitialisationIfNeeded() {}

    // The vehicle's record from any of its objects: the car body is the root's first child, and
    // components below or above it find it through the root.
    static VehicleInfo* Of(const Engine::SceneObject& anyPartOfTheVehicle);
    static void RegisterOperations();
};

} // namespace Arcade
