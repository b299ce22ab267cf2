#pragma once
// The arcade car as the track side sees it: its number, driver, speed and direction come from the
// car's own components, the grid places it through the car controller, and a respawn puts it back
// on the path where its follower last had it.
#include "arcade/race/track/RaceVehicle.h"
#include "engine/core/Ref.h"

namespace Arcade {

class CarAI;
class CarController;
class CarState;
class VehicleInfo;

class CarRaceVehicle : public RaceVehicle {
public:
    void OnCreate() override;
    void Update() override;
    // The car's fields the track reads, copied now (the update does it every frame).
    void Sync();

    Engine::Vector3 Velocity() const override;
    CarDirection Direction() const override;
    bool AltPathSensorBlocked() const override;
    bool Surface(int& mostUsed, float& grip) const override;
    void StartRespawn() override;
    void Explode(Engine::Vector3 impact) override;

    void InitVehiclePosition(Engine::Vector3 pos) override;
    void InitVehicleGyroPosition(Engine::Quaternion rot) override;
    void InitVehicleOffsetPosition(Engine::Vector3 offset) override;

private:
    // The car's components the update reads every frame, found once (again only while missing).
    template <typename T> T* Held(Engine::Ref<T>& held) const;
    Engine::Ref<VehicleInfo> heldInfo_;
    Engine::Ref<CarState> heldState_;
    Engine::Ref<CarAI> heldDriver_;
    // Read by the path follower every frame.
    mutable Engine::Ref<CarController> heldCar_;
};

} // namespace Arcade
