/*
 * Declares the state for two checks, one on speed and one on spring length, each with a last value
 * and a difference that outlive a single call.
 */
#pragma once
// Sudden speed losses shake the player's camera; sudden suspension extensions thump.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class Rigidbody;
}

namespace Arcade {

// Forward declarations are enough here because the class holds these types through Ref; code that
// calls into them needs their own headers.
class BoostShakeCam;
class CarAudio;
class CarController;
class CarState;
class VehicleDamage;

class DetectVelocityVariation : public Engine::Component {
public:
    Engine::Ref<Engine::Rigidbody> rb;
    float lastMag = 0.0f;
    float diff = 0.0f;
    Engine::Ref<CarAudio> carAudio;
    Engine::Ref<CarController> carController;
    Engine::Ref<VehicleDamage> vehicleDamage;
    Engine::Ref<CarState> carState;
    float lastLength = 0.0f;
    float diffSpring = 0.0f;
    Engine::Ref<BoostShakeCam> boostShake;
    bool isInitDone = false;

    void Start() override;
    void OnDestroy() override;
    void PhysicsStep() override;

    void SpeedCheck();
    void SpringCheck();

private:
    Engine::Routine InitRoutine();
    void Shake(float amount);
    bool RaceFinished() const;
    int stopToken_ = 0;
};

} // namespace Arcade
