#pragma once
// Connects the race input to the player's car every frame: pedals, handbrake and steering into the
// controller, manual shifts, headlights, nitro and the reset request. It writes nothing outside the
// Race state, so the car keeps the last values written.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class IInputManager;
class RaceCompetitor;

namespace Client {

class Nitro;
class VehicleController;
class VehicleLights;

class PlayerVehicleInput : public Engine::Component {
public:
    PlayerVehicleInput() = default;
    PlayerVehicleInput(const PlayerVehicleInput&) = default;

    // The race input service, taken at start; it lives for the whole run and outlives this reader.
    IInputManager* inputManager = nullptr;
    Engine::Ref<VehicleController> vehicle;
    Engine::Ref<VehicleLights> vehicleLights;
    Engine::Ref<Nitro> nitro;
    Engine::Ref<RaceCompetitor> competitior;

    // Units of steer per second toward the stick.
    static constexpr float kSteerSpeed = 5.0f;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    // The service's component, so a service destroyed later reads as none instead of dangling.
    Engine::ObjectRef inputObject_;
};

} // namespace Client
