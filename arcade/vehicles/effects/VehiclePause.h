#pragma once
// A car's reaction to the framework's pause: its pause or unpause method list, run step by step;
// the assistant's steps freeze the body and give it back its motion.
#include "arcade/menus/core/CallMethods_Pc.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Rigidbody;
}

namespace Arcade {

class VehicleInfo;

class VehiclePrefabPause : public Engine::Component {
public:
    bool b_AutoInit = false, b_InitDone = false, b_InitInProgress = false;
    bool SeeInspector = false, moreOptions = false, helpBox = true;
    CallMethods_Pc callMethods;
    MethodList PauseMethodsList;
    MethodList UnPauseMethodsList;
    int playerNumber = 0;
    Engine::Ref<VehicleInfo> vehicleInfo;

    void Start() override;
    void OnDestroy() override;
    void Pause(int SelectedPause);
    void UnPause(int SelectedPause);

private:
    Engine::Routine RunList(const MethodList& list);
    int pauseToken_ = 0, unpauseToken_ = 0;
};

class VehiclePrefabPauseAssistant : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody> vRb;
    bool remKinematicState = false;
    Engine::Vector3 remVelocity;

    void OnCreate() override;
    bool PauseMovement();
    bool UnpauseMovement();
    bool PauseVehicle() { return true; }
    bool UnPauseVehicle() { return true; }
};

} // namespace Arcade
