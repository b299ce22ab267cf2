/*
 * Declares two components that work from the same numbered input slots but put them to different
 * use. CarPlayerInputs holds references to the car's state and controller and turns slot values
 * into steering and acceleration ratios. VehicleInputs holds argument-free events and a list of
 * its subscriptions. Both carry their own copy of the slot numbers and their own pair of init
 * flags, so a change in one class does not reach the other.
 */
#pragma once
// The two input components of a framework car: CarPlayerInputs drives the car from its player's
// slots; VehicleInputs relays the slots (or fixed keys) as named events for vehicle add-ons.
#include <vector>

#include "arcade/vehicles/car/VehicleAction.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

namespace Arcade {

class CarState;
class CarController;
class CarSide;
class VehicleInfo;
class VehicleNumberSource;

class CarPlayerInputs : public CarInputGate {
public:
    bool AutoInit = true;
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    Engine::Ref<CarState> carState;
    Engine::Ref<CarController> carController;
    Engine::Ref<VehicleInfo> vehicleInfo;
    Engine::Ref<CarSide> carSide;
    // Slot numbers count from 0, so 5 is the sixth button of a player's table. InfoInputs::Slot
    // answers null for a number outside that table, and returnAxisValue then gives 0.
    int KQInputKeyAcceleration = 5;
    int KQInputKeyBrake = 6;
    int KQInputKeyLeft = 3;
    int KQInputKeyRight = 4;
    int KQInputKeyDrift = 8;
    int KQInputKeyRespawn = 7;
    // An int like the slot numbers above, not a flag: 0 here does not mean false.
    int KQInputBoolInvertUpDown = 0;

    void Start() override;
    void Update() override;

    bool bInitVehicleInputs();
    Engine::Routine InitRoutine();
    bool isInputsAllowed() const;
    bool isPlayerAHuman() const;
    void CheckInputs();
    void MoveTheCar();
    float ReturnPlayerSteerRatio() const;
    float ReturnPlayerAccelerationRatio() const;
    float ReturnLeftInputValue() const;
    float ReturnRightInputValue() const;
    float ReturnUpInputValue() const;
    float ReturnDownInputValue() const;

    static void RegisterOperations();

private:
    void FindParts();
    bool Held(int slot) const;
    float Value(int slot) const;
};

class VehicleInputs : public Engine::Component {
public:
    bool b_InitDone = false;
    bool b_InitInProgress = false;
    Engine::Ref<VehicleNumberSource> vehiclePrefabInit;
    Engine::Ref<VehicleInfo> vehicleInfo;
    Engine::Ref<CarState> carState;
    bool bUseKQInputManager = true;
    int howManyInputsAvailable = 0;
    Engine::KeyCode keyUp = Engine::KeyCode::UpArrow;
    Engine::KeyCode keyDown = Engine::KeyCode::DownArrow;
    Engine::KeyCode keyLeft = Engine::KeyCode::LeftArrow;
    Engine::KeyCode keyRight = Engine::KeyCode::RightArrow;
    Engine::KeyCode keyBooster = Engine::KeyCode::Space;
    Engine::KeyCode keyAccelerator = Engine::KeyCode::V;
    Engine::KeyCode keyPowerUps = Engine::KeyCode::C;
    Engine::KeyCode keyCameraView = Engine::KeyCode::N;
    int KQInputKeyUp = 5;
    int KQInputKeyDown = 6;
    int KQInputKeyLeft = 3;
    int KQInputKeyRight = 4;
    // Slots 7 and 8 also appear in CarPlayerInputs, as respawn and drift. Renumbering here leaves
    // those defaults as they are, so compare both lists before moving a button.
    int KQInputKeyBooster = 7;
    int KQInputKeyAccelerator = 9;
    int KQInputKeyPowerUps = 8;
    int KQInputKeyCameraView = 10;
    int KQInputBoolInvertUpDown = 0;

    VehicleAction<> BoosterGetKeyPressed, BoosterGetKeyReleased, DirDownGetKeyPressed, DirUpGetKeyPressed,
        DirResetUpDown, DirLeftGetKeyPressed, DirRightGetKeyPressed, DirResetLeftRight, AccelerationButtonPressed,
        AccelerationButtonUp, PowerUpGetKeyDown, PowerUpGetKeyUp, CameraViewButtonDown;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool bInitVehicleInputs();
    bool ReturnActionAvailable() const;
    void OnGetKeyDirUpAction();
    void OnGetKeyDirDownAction();
    void OnGetKeyReleasedDirResetUpDownAction();
    void OnGetKeyDirLeftAction();
    void OnGetKeyDirRightAction();
    void OnGetKeyReleasedDirResetLeftRightAction();
    void OnGetKeyPressedBoosterAction();
    void OnGetKeyUpBoosterAction();
    void OnGetKeyPressedPowerUpAction();
    void OnGetKeyUpPowerUpAction();
    void OnGetKeyPressedCameraAction();
    void OnGetKeyPressedAcceleartionAction();
    void OnGetKeyRelealedAcceleartionAction();
    float ReturnUpInputValue() const;
    float ReturnDownInputValue() const;
    float ReturnLeftInputValue() const;
    float ReturnRightInputValue() const;
    void KQInputSystemisNotUse();

    static void RegisterOperations();

private:
    void Unsubscribe();
    bool Held(int slot) const;
    float Value(int slot) const;
    // Keeps numbers instead of a ButtonKey pointer, because slots live in vectors and their
    // addresses change when a table is resized. The defaults of -1 lie outside the tables, so
    // InfoInputs::Slot finds nothing for an entry that was not filled in. The token is what a
    // VehicleAction's Add returns and its Remove needs.
    struct Subscription {
        int player = -1, slot = -1, which = 0, token = 0;
    };
    std::vector<Subscription> subscriptions_;
};

} // namespace Arcade
