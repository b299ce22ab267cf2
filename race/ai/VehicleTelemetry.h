#pragma once
// Debug read-out of one car of the race car model: which car the telemetry display shows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Client {

class VehicleController;

class VehicleTelemetry : public Engine::Component {
public:
    VehicleTelemetry() = default;
    VehicleTelemetry(const VehicleTelemetry&) = default;

    Engine::Ref<VehicleController> vehicle;

    void SetVehicle(VehicleController* shown) { vehicle = shown; }
};

} // namespace Client
