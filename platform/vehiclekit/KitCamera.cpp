/*
 * Resolves the followed car's reference; null when none is set.
 */
#include "platform/vehiclekit/KitCamera.h"

#include "platform/vehiclekit/CarController.h"

namespace Platform::VehicleKit {

CarController* KitCamera::Target() const { return playerCar.Get(); }

} // namespace Platform::VehicleKit
