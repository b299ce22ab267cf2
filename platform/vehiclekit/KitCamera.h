#pragma once
// The kit's player camera: only the car it follows matters to the game (the level loader points it at
// the player's car).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Platform::VehicleKit {

class CarController;

class KitCamera : public Engine::Component {
public:
    KitCamera() = default;
    KitCamera(const KitCamera&) = default;

    Engine::Ref<CarController> playerCar;

    void SetTarget(CarController* car) { playerCar = car; }
    // The car the camera follows; the caller includes CarController.h.
    CarController* Target() const;
};

} // namespace Platform::VehicleKit
