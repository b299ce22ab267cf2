/*
 * Passes a driver's requests to the car model on the same object. The references are looked up
 * once at start, so components added later are not noticed.
 */
#include "race/ai/AIInput.h"

#include "platform/vehiclekit/CarController.h"
#include "race/vehicle/Nitro.h"
#include "race/vehicle/VehicleController.h"

namespace Client {

void AIInput::Start() {
    vehicleController = GetComponent<VehicleController>();
    nitro = GetComponent<Nitro>();
    kitCar = GetComponent<Platform::VehicleKit::CarController>();
}

void AIInput::SetInputValues(float throttle, float steer, float brake, float handbrake, int boost) {
    if (VehicleController* car = vehicleController.Get()) {
        car->setThrottleInput(throttle);
        car->setSteerInput(steer);
        car->setBrakeInput(brake);
        car->setHandbrakeInput(handbrake);
    } else if (Platform::VehicleKit::CarController* kit = kitCar.Get()) {
        kit->throttleInput = throttle;
        kit->steerInput = steer;
        kit->brakeInput = brake;
        kit->handbrakeInput = handbrake;
        kit->nitroInput = boost > 0;
    }
    // Independent of the choice above: a car with a Nitro component gets the boost request there,
    // whichever controller took the rest.
    if (Nitro* n = nitro.Get()) n->nitroActive = boost > 0;
}

} // namespace Client
