#pragma once
// Applies the stored engine, speed and brake upgrades of the selected car to a scene car of the
// older car controller, outside the garage and the menus. Levels are stored per car: "Engine",
// "Speed" and "Brake" followed by the car id ("CarID").
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VehicleController2017;

class UpgradeLoader : public Engine::Component {
public:
    UpgradeLoader() = default;
    UpgradeLoader(const UpgradeLoader&) = default;

    // The value of each upgrade level.
    std::vector<float> enginePower, maxSpeed, brakeUpgrade;
    Engine::Ref<VehicleController2017> car;

protected:
    void Start() override;
};
