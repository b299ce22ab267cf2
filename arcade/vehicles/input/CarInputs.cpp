/*
 * Carries a player's input slots to the car in two ways. CarPlayerInputs polls the slots each
 * frame and writes directions into CarState and signed ratios into CarController. VehicleInputs
 * instead passes on slot events, or raw keys when the input manager is not used, as events of its
 * own. Both find their slots through the vehicle's player number, and both hold back until they
 * are initialised and the car is human-driven.
 */
#include "arcade/vehicles/input/CarInputs.h"

#include <cmath>

#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "arcade/vehicles/car/VehicleStep.h"
#include "arcade/vehicles/input/InfoInputs.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace Arcade {

namespace {
// Gives null when the input singleton or the vehicle info is missing, so callers check the result
// and treat it as not pressed.
InfoInputs::ButtonKey* SlotOf(const VehicleInfo* info, int slot) {
    InfoInputs* inputs = InfoInputs::instance.Get();
    if (!inputs || !info) return nullptr;
    return inputs->Slot(info->playerNumber, slot);
}
} // namespace

// ---------------------------------------------------------------------------------------------
// CarPlayerInputs

void CarPlayerInputs::RegisterOperations() {
    Engine::MethodRegistry::Register("bInitVehicleInputs", &CarPlayerInputs::bInitVehicleInputs);
}

void CarPlayerInputs::FindParts() {
    carState = Engine::Ref<CarState>(GetComponent<CarState>());
    carController = Engine::Ref<CarController>(GetComponent<CarController>());
    vehicleInfo = Engine::Ref<VehicleInfo>(GetComponent<VehicleInfo>());
}

void CarPlayerInputs::Start() {
    RegisterOperations();
    // Without AutoInit the component stays inactive until bInitVehicleInputs has run its routine.
    if (AutoInit) {
        FindParts();
        b_InitDone = true;
    }
}

Engine::Routine CarPlayerInputs::InitRoutine() {
    FindParts();
    b_InitDone = true;
    co_return;
}

bool CarPlayerInputs::bInitVehicleInputs() {
    return VehicleStep(*this, b_InitInProgress, b_InitDone, [this] { return InitRoutine(); });
}

bool CarPlayerInputs::isPlayerAHuman() const {
    // Without the menu's selection data the car counts as human, even if its state or info is
    // missing.
    if (!InfoRememberMainMenuSelection::instance) return true;
    if (!carState || !vehicleInfo) return false;
    // Being marked human is not enough: with one player selected, only player number 0 passes.
    return carState->carPlayerType == CarState::CarPlayerType::Human &&
           vehicleInfo->playerNumber < InfoRememberMainMenuSelection::Selection().HowManyPlayer;
}

bool CarPlayerInputs::isInputsAllowed() const { return b_InitDone && isPlayerAHuman() && isInputEnabled; }

bool CarPlayerInputs::Held(int slot) const {
    const InfoInputs::ButtonKey* s = SlotOf(vehicleInfo.Get(), slot);
    return s && s->b_GetKeyDown;
}

float CarPlayerInputs::Value(int slot) const {
    const InfoInputs::ButtonKey* s = SlotOf(vehicleInfo.Get(), slot);
    // The sign is dropped because the slot already gives the direction. An axis of -0.6 on the
    // left slot reads as 0.6, and the steering ratio makes it -0.6 again.
    return s ? std::fabs(s->_AxisCurrentValue) : 0.0f;
}

void CarPlayerInputs::Update() {
    // The part checks are needed as well, since isPlayerAHuman can return true without looking at
    // carState.
    if (!isInputsAllowed() || !carState || !carController) return;
    // The direction state is refreshed first, then the ratios, both from the same slots.
    CheckInputs();
    MoveTheCar();
}

void CarPlayerInputs::CheckInputs() {
    CarState& s = *carState;
    // Steering
    s.lastSteeringDir = s.steeringDir;
    // Left is tested first, so holding both directions steers left, as in ReturnPlayerSteerRatio.
    s.steeringDir = Held(KQInputKeyLeft)    ? CarSteeringDirection::Left
                    : Held(KQInputKeyRight) ? CarSteeringDirection::Right
                                            : CarSteeringDirection::Center;
    // Throttle: the brake wins
    const bool accelerate = Held(KQInputKeyAcceleration), brake = Held(KQInputKeyBrake);
    // With both pedals held the two blocks run in turn: moveDir ends as backward and lastMoveDir
    // as forward.
    if (accelerate) {
        s.lastMoveDir = s.moveDir;
        s.moveDir = CarMoveDirection::forward;
    }
    if (brake) {
        s.lastMoveDir = s.moveDir;
        s.moveDir = CarMoveDirection::backward;
    }
    // Letting go of both pedals leaves lastMoveDir as it was.
    if (!accelerate && !brake) s.moveDir = CarMoveDirection::center;
    // Drift
    if (s.moveDir != CarMoveDirection::backward)
        s.carDrift = Held(KQInputKeyDrift) ? CarState::CarDrift::Drift : CarState::CarDrift::NoDrift;
    else
        s.carDrift = CarState::CarDrift::NoDrift;
}

float CarPlayerInputs::ReturnPlayerSteerRatio() const {
    if (Held(KQInputKeyLeft)) return -Value(KQInputKeyLeft);
    if (Held(KQInputKeyRight)) return Value(KQInputKeyRight);
    return 0.0f;
}

float CarPlayerInputs::ReturnPlayerAccelerationRatio() const {
    // The brake is tested first to agree with CheckInputs; with both held, a brake value of 0.4
    // gives -0.4 whatever the throttle says.
    if (Held(KQInputKeyBrake)) return -Value(KQInputKeyBrake);
    if (Held(KQInputKeyAcceleration)) return Value(KQInputKeyAcceleration);
    return 0.0f;
}

void CarPlayerInputs::MoveTheCar() {
    carController->steer = ReturnPlayerSteerRatio();
    carController->acceleration = ReturnPlayerAccelerationRatio();
}

float CarPlayerInputs::ReturnLeftInputValue() const { return Value(KQInputKeyLeft); }
float CarPlayerInputs::ReturnRightInputValue() const { return Value(KQInputKeyRight); }
// Up and down read the throttle and brake slots here, whereas VehicleInputs reads its separate up
// and down slots.
float CarPlayerInputs::ReturnUpInputValue() const { return Value(KQInputKeyAcceleration); }
float CarPlayerInputs::ReturnDownInputValue() const { return Value(KQInputKeyBrake); }

// ---------------------------------------------------------------------------------------------
// VehicleInputs

void VehicleInputs::RegisterOperations() {
    Engine::MethodRegistry::Register("bInitVehicleInputs", &VehicleInputs::bInitVehicleInputs);
}

void VehicleInputs::Start() {
    RegisterOperations();
    vehicleInfo = Engine::Ref<VehicleInfo>(GetComponent<VehicleInfo>());
    carState = Engine::Ref<CarState>(GetComponent<CarState>());
}

bool VehicleInputs::bInitVehicleInputs() {
    return VehicleStep(*this, b_InitInProgress, b_InitDone, [this]() -> Engine::Routine {
        Engine::Transform* parent = GetTransform().Parent();
        // The number source sits on the parent object. Without it ReturnActionAvailable stays
        // false and no slot event is passed on.
        vehiclePrefabInit = Engine::Ref<VehicleNumberSource>(
            parent ? parent->GetSceneObject().GetComponent<VehicleNumberSource>() : nullptr);
        // Fills in whatever Start did not find or has not yet looked for.
        if (!vehicleInfo) vehicleInfo = Engine::Ref<VehicleInfo>(GetComponent<VehicleInfo>());
        if (!carState) carState = Engine::Ref<CarState>(GetComponent<CarState>());
        InfoInputs* inputs = InfoInputs::instance.Get();
        // Counted once here, so players added to the input list later are refused until
        // initialisation runs again.
        howManyInputsAvailable = inputs ? static_cast<int>(inputs->ListOfInputsForEachPlayer.size()) : 0;
        // Old handlers go first, otherwise a repeated initialisation would make each key press
        // fire twice.
        Unsubscribe();
        const int player = vehicleInfo ? vehicleInfo->playerNumber : -1;
        // Here `which` selects the slot's event: 0 received, 1 released, 2 key down, 3 key up.
        // Unsubscribe must use the same mapping, or it would remove a token from the wrong event.
        auto sub = [&](int slot, int which, void (VehicleInputs::*handler)()) {
            InfoInputs::ButtonKey* key = inputs ? inputs->Slot(player, slot) : nullptr;
            if (!key) return;
            VehicleAction<>* ev = which == 0   ? &key->OnGetKeyReceived
                                  : which == 1 ? &key->OnGetKeyReleasedReceived
                                  : which == 2 ? &key->OnGetKeyDownReceived
                                               : &key->OnGetKeyUpReceived;
            const int token = ev->Add([this, handler] { (this->*handler)(); });
            // Player number and slot are stored with the token so the event can be found again
            // even if the car's number has changed since.
            subscriptions_.push_back({player, slot, which, token});
        };
        sub(KQInputKeyUp, 0, &VehicleInputs::OnGetKeyDirUpAction);
        sub(KQInputKeyUp, 1, &VehicleInputs::OnGetKeyReleasedDirResetUpDownAction);
        sub(KQInputKeyDown, 0, &VehicleInputs::OnGetKeyDirDownAction);
        sub(KQInputKeyLeft, 0, &VehicleInputs::OnGetKeyDirLeftAction);
        sub(KQInputKeyLeft, 1, &VehicleInputs::OnGetKeyReleasedDirResetLeftRightAction);
        sub(KQInputKeyRight, 0, &VehicleInputs::OnGetKeyDirRightAction);
        sub(KQInputKeyBooster, 0, &VehicleInputs::OnGetKeyPressedBoosterAction);
        sub(KQInputKeyBooster, 3, &VehicleInputs::OnGetKeyUpBoosterAction);
        sub(KQInputKeyPowerUps, 2, &VehicleInputs::OnGetKeyPressedPowerUpAction);
        sub(KQInputKeyPowerUps, 3, &VehicleInputs::OnGetKeyUpPowerUpAction);
        sub(KQInputKeyCameraView, 2, &VehicleInputs::OnGetKeyPressedCameraAction);
        sub(KQInputKeyAccelerator, 0, &VehicleInputs::OnGetKeyPressedAcceleartionAction);
        sub(KQInputKeyAccelerator, 1, &VehicleInputs::OnGetKeyRelealedAcceleartionAction);
        co_return;
    });
}

void VehicleInputs::Unsubscribe() {
    InfoInputs* inputs = InfoInputs::instance.Get();
    for (const Subscription& s : subscriptions_) {
        // The slot is looked up afresh instead of keeping a pointer. If it is gone, there is
        // nothing to remove the handler from.
        InfoInputs::ButtonKey* key = inputs ? inputs->Slot(s.player, s.slot) : nullptr;
        if (!key) continue;
        VehicleAction<>* ev = s.which == 0   ? &key->OnGetKeyReceived
                              : s.which == 1 ? &key->OnGetKeyReleasedReceived
                              : s.which == 2 ? &key->OnGetKeyDownReceived
                                             : &key->OnGetKeyUpReceived;
        ev->Remove(s.token);
    }
    subscriptions_.clear();
}

// The handlers capture this, so they must not outlive the component.
void VehicleInputs::OnDestroy() { Unsubscribe(); }

// Gate for the slot events. Because it checks vehicleInfo, the handlers below may dereference it
// after this returns true.
bool VehicleInputs::ReturnActionAvailable() const {
    return b_InitDone && vehiclePrefabInit && vehiclePrefabInit->b_InitDone && carState &&
           carState->carPlayerType == CarState::CarPlayerType::Human && vehicleInfo &&
           vehicleInfo->playerNumber < howManyInputsAvailable;
}

bool VehicleInputs::Held(int slot) const {
    const InfoInputs::ButtonKey* s = SlotOf(vehicleInfo.Get(), slot);
    return s && s->b_GetKeyDown;
}

float VehicleInputs::Value(int slot) const {
    const InfoInputs::ButtonKey* s = SlotOf(vehicleInfo.Get(), slot);
    return s ? std::fabs(s->_AxisCurrentValue) : 0.0f;
}

void VehicleInputs::OnGetKeyDirUpAction() {
    if (ReturnActionAvailable()) DirUpGetKeyPressed.Invoke();
}
void VehicleInputs::OnGetKeyDirDownAction() {
    if (ReturnActionAvailable()) DirDownGetKeyPressed.Invoke();
}
void VehicleInputs::OnGetKeyReleasedDirResetUpDownAction() {
    // The axis resets only when neither key is held, so letting go of up while down is pressed
    // keeps the down direction.
    if (ReturnActionAvailable() && !Held(KQInputKeyUp) && !Held(KQInputKeyDown)) DirResetUpDown.Invoke();
}
void VehicleInputs::OnGetKeyDirLeftAction() {
    if (ReturnActionAvailable()) DirLeftGetKeyPressed.Invoke();
}
void VehicleInputs::OnGetKeyDirRightAction() {
    if (ReturnActionAvailable()) DirRightGetKeyPressed.Invoke();
}
void VehicleInputs::OnGetKeyReleasedDirResetLeftRightAction() {
    if (ReturnActionAvailable() && !Held(KQInputKeyLeft) && !Held(KQInputKeyRight)) DirResetLeftRight.Invoke();
}
void VehicleInputs::OnGetKeyPressedBoosterAction() {
    if (ReturnActionAvailable()) BoosterGetKeyPressed.Invoke();
}
void VehicleInputs::OnGetKeyUpBoosterAction() {
    if (ReturnActionAvailable()) BoosterGetKeyReleased.Invoke();
}
void VehicleInputs::OnGetKeyPressedPowerUpAction() {
    // A respawning car cannot start a power-up, but the key's release is still passed on so that
    // listeners are not left with a held key.
    if (ReturnActionAvailable() && !vehicleInfo->b_IsRespawn) PowerUpGetKeyDown.Invoke();
}
void VehicleInputs::OnGetKeyUpPowerUpAction() {
    if (ReturnActionAvailable()) PowerUpGetKeyUp.Invoke();
}
void VehicleInputs::OnGetKeyPressedCameraAction() {
    if (ReturnActionAvailable()) CameraViewButtonDown.Invoke();
}
void VehicleInputs::OnGetKeyPressedAcceleartionAction() {
    if (ReturnActionAvailable() && !vehicleInfo->b_IsRespawn) AccelerationButtonPressed.Invoke();
}
void VehicleInputs::OnGetKeyRelealedAcceleartionAction() {
    // Unlike the power-up, the accelerator's release is also withheld during a respawn.
    if (ReturnActionAvailable() && !vehicleInfo->b_IsRespawn) AccelerationButtonUp.Invoke();
}

float VehicleInputs::ReturnUpInputValue() const { return Value(KQInputKeyUp); }
float VehicleInputs::ReturnDownInputValue() const { return Value(KQInputKeyDown); }
float VehicleInputs::ReturnLeftInputValue() const { return Value(KQInputKeyLeft); }
float VehicleInputs::ReturnRightInputValue() const { return Value(KQInputKeyRight); }

void VehicleInputs::Update() {
    if (!bUseKQInputManager) KQInputSystemisNotUse();
}

void VehicleInputs::KQInputSystemisNotUse() {
    // Raw keys additionally wait until the car is available to move, which the slot events do not
    // check.
    if (!b_InitDone || !vehiclePrefabInit || !vehiclePrefabInit->b_InitDone || !carState ||
        carState->carPlayerType != CarState::CarPlayerType::Human || !vehicleInfo ||
        vehicleInfo->playerNumber >= howManyInputsAvailable || !vehicleInfo->b_IsVehicleAvailableToMove)
        return;
    using Engine::Input;
    // Down wins when both keys are held. With neither held the reset fires every frame, not just
    // on release, so its listeners must tolerate repeats.
    if (Input::GetKey(keyDown)) DirDownGetKeyPressed.Invoke();
    else if (Input::GetKey(keyUp)) DirUpGetKeyPressed.Invoke();
    else DirResetUpDown.Invoke();
    if (Input::GetKey(keyLeft)) DirLeftGetKeyPressed.Invoke();
    else if (Input::GetKey(keyRight)) DirRightGetKeyPressed.Invoke();
    else DirResetLeftRight.Invoke();
    // Respawning counts as released: the up event fires each frame even while the key is held.
    if (Input::GetKey(keyAccelerator) && !vehicleInfo->b_IsRespawn) AccelerationButtonPressed.Invoke();
    else AccelerationButtonUp.Invoke();
    // Booster, power-up and camera react to the frame the key changes, so holding one does not
    // repeat its event.
    if (Input::GetKeyDown(keyBooster)) BoosterGetKeyPressed.Invoke();
    else if (Input::GetKeyUp(keyBooster)) BoosterGetKeyReleased.Invoke();
    if (Input::GetKeyDown(keyPowerUps)) PowerUpGetKeyDown.Invoke();
    else if (Input::GetKeyUp(keyPowerUps)) PowerUpGetKeyUp.Invoke();
    if (Input::GetKeyDown(keyCameraView)) CameraViewButtonDown.Invoke();
}

} // namespace Arcade
