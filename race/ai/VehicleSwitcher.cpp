/*
 * Keeps one selected index into the list of child cars and applies it to the player input, the
 * telemetry and the cameras. Start fills the list and then selects through the same SwitchVehicle
 * that the keys use, so the start state and later switches are set up alike.
 */
#include "race/ai/VehicleSwitcher.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "race/ai/VehicleTelemetry.h"
#include "race/scene/CameraManager.h"
#include "race/scene/PlayerVehicleInput.h"
#include "race/vehicle/VehicleController.h"

namespace Client {

void VehicleSwitcher::Start() {
    vehicles.clear();
    for (VehicleController* car : GetComponentsInChildren<VehicleController>(true)) {
        vehicles.emplace_back(car);
        if (CameraManager* cameras = cameraManager.Get()) cameras->AddTargetVehicle(car->GetTransform());
    }
    // A step of 0 applies the current index without moving it.
    SwitchVehicle(0);
}

void VehicleSwitcher::Update() {
    if (Engine::Input::GetKeyDown(nextVehicle)) SwitchVehicle(1);
    if (Engine::Input::GetKeyDown(prevVehicle)) SwitchVehicle(-1);
    if (Engine::Input::GetKeyDown(resetVehicle)) ResetVehicle();
}

void VehicleSwitcher::SwitchVehicle(int dir) {
    const int count = static_cast<int>(vehicles.size());
    if (count == 0) return;
    index = (dir + index) % count;
    // The remainder keeps the sign: with 3 cars, stepping back from 0 gives -1, which becomes 2.
    // Stepping on from 2 gives 3 % 3 = 0.
    if (index < 0) index = count - 1;
    // The cameras receive the step, not the index, so their own target index has to run in
    // parallel with this one.
    if (CameraManager* cameras = cameraManager.Get()) cameras->CycleVehicleTargetIndex(dir);
    if (VehicleTelemetry* shown = telemetry.Get()) shown->SetVehicle(vehicles[static_cast<std::size_t>(index)].Get());
    for (int k = 0; k < count; ++k) {
        VehicleController* car = vehicles[static_cast<std::size_t>(k)].Get();
        if (!car) continue;
        if (auto* playerInput = car->GetComponent<PlayerVehicleInput>()) playerInput->SetEnabled(k == index);
        // Cleared for the cars left behind as well, so none keeps driving on its last input.
        car->setThrottleInput(0.0f);
        car->setBrakeInput(0.0f);
        car->setSteerInput(0.0f);
        car->setHandbrakeInput(0.0f);
    }
}

void VehicleSwitcher::ResetVehicle() {
    if (index < 0 || index >= static_cast<int>(vehicles.size())) return;
    VehicleController* car = vehicles[static_cast<std::size_t>(index)].Get();
    if (!car) return;
    Engine::Transform& t = car->GetTransform();
    // Keeps the heading and drops only pitch and roll.
    t.SetLocalEulerAngles({0.0f, t.LocalEulerAngles().y, 0.0f});
    if (Engine::Rigidbody* body = car->rigid.Get() ? car->rigid.Get() : car->GetComponent<Engine::Rigidbody>()) {
        body->SetVelocity(Engine::Vector3::zero);
        body->SetAngularVelocity(Engine::Vector3::zero);
    }
}

} // namespace Client
