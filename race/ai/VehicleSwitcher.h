#pragma once
// Debug tool of a test scene: the player's input drives one of the race cars below this object at a
// time; Page Up and Page Down pass it to the next or previous car (the cameras follow), R sets the
// selected car back on its wheels.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CameraManager;

namespace Client {

class VehicleController;
class VehicleTelemetry;

class VehicleSwitcher : public Engine::Component {
public:
    VehicleSwitcher() = default;
    VehicleSwitcher(const VehicleSwitcher&) = default;

    std::vector<Engine::Ref<VehicleController>> vehicles; // collected at start
    int index = 0;
    Engine::Ref<CameraManager> cameraManager; // null: the cameras are left alone
    Engine::Ref<VehicleTelemetry> telemetry;  // null: no read-out
    std::string nextVehicle = "PageUp";       // key names
    std::string prevVehicle = "PageDown";
    std::string resetVehicle = "R";

    void SwitchVehicle(int dir);
    void ResetVehicle();

protected:
    void Start() override;
    void Update() override;
};

} // namespace Client
