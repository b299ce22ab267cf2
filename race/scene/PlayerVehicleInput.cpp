/*
 * Reads the input service for player 0 and writes the result to the components on the same car.
 * Start looks up the service and the components, and Update then acts only while the race state is
 * Race, or when there is no race manager at all. Each component is optional: a missing one skips
 * just its own actions.
 */
#include "race/scene/PlayerVehicleInput.h"

#include "engine/core/MethodRegistry.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/math/Math.h"
#include "race/RaceCompetitor.h"
#include "race/RaceManager.h"
#include "race/scene/InputManager.h"
#include "race/scene/VehicleLights.h"
#include "race/vehicle/Nitro.h"
#include "race/vehicle/VehicleController.h"

namespace Client {

void PlayerVehicleInput::Start() {
    inputManager = InputManager::instance();
    inputObject_ = dynamic_cast<Engine::Object*>(inputManager);
    vehicle = GetComponent<VehicleController>();
    vehicleLights = GetComponent<VehicleLights>();
    nitro = GetComponent<Nitro>();
    competitior = GetComponent<RaceCompetitor>();
}

void PlayerVehicleInput::OnEnable() {
    // With no stored choice the message is not sent and the car keeps its own transmission type.
    if (!Engine::Preferences::HasKey("TransmissionType")) return;
    GetSceneObject().SendMessage("SwitchTransmissionType",
                                Engine::MethodValue(Engine::Preferences::GetInt("TransmissionType", 0)),
                                Engine::SendMessageOptions::DontRequireReceiver);
}

void PlayerVehicleInput::Update() {
    IInputManager* input = inputManager;
    if (!input || (dynamic_cast<Engine::Object*>(input) && inputObject_.IsNull())) return;
    RaceManager* race = RaceManager::instance;
    if (race && race->raceState != RaceState::Race) return;

    if (VehicleController* car = vehicle.Get()) {
        // Pedals take only the positive half of an axis: -0.4 becomes 0.
        car->setThrottleInput(Engine::Math::Clamp01(input->GetAxis(0, InputAction::Throttle)));
        car->setBrakeInput(Engine::Math::Clamp01(input->GetAxis(0, InputAction::Brake)));
        // Held at the line until the race releases the cars.
        car->setHandbrakeInput(race && !race->enableVehicleInput ? 1.0f : input->GetAxis(0, InputAction::Handbrake));
        // Steering moves at most 5 units per second: a 0.02 s frame changes it by up to 0.1, so
        // going from centre to full lock takes 0.2 s.
        car->setSteerInput(Engine::Math::MoveTowards(car->steerInput(), input->GetAxis(0, InputAction::Steer),
                                                      kSteerSpeed * Engine::Time::deltaTime()));
        if (car->transmissionType == TransmissionType::Manual) {
            if (input->GetButtonDown(0, InputAction::ShiftUp)) car->ShiftUp();
            if (input->GetButtonDown(0, InputAction::ShiftDown)) car->ShiftDown();
        }
    }
    // The lights flip once per press, while nitro below follows the button and ends on release.
    if (VehicleLights* lights = vehicleLights.Get())
        if (input->GetButtonDown(0, InputAction::Headlights)) lights->headlightsOn = !lights->headlightsOn;
    if (Nitro* boost = nitro.Get()) boost->nitroActive = input->GetButton(0, InputAction::Nitro);
    if (RaceCompetitor* competitor = competitior.Get())
        if (input->GetButtonDown(0, InputAction::ResetVehicle)) competitor->ResetVehicle();
}

} // namespace Client
