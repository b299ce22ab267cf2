#pragma once
// Writes a computer driver's requests into the car it sits on: the race car model's controller and
// nitro when the car has them, otherwise the vehicle kit's car controller (the player's own cars),
// so the autopilot that takes the player's car after the finish really drives it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/ai/IAIInput.h"

namespace Platform::VehicleKit {
class CarController;
}

namespace Client {

class Nitro;
class VehicleController;

class AIInput : public Engine::Component, public IAIInput {
public:
    AIInput() = default;
    AIInput(const AIInput&) = default;

    // Taken from the own object at start.
    Engine::Ref<VehicleController> vehicleController;
    Engine::Ref<Nitro> nitro;
    // Used only when there is no vehicleController.
    Engine::Ref<Platform::VehicleKit::CarController> kitCar;

    // Values are passed on unchanged (no smoothing, no clamping); a car with none of the three
    // components is left alone.
    void SetInputValues(float throttle, float steer, float brake, float handbrake, int boost) override;

protected:
    void Start() override;
};

} // namespace Client
