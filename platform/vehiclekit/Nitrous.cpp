#include "platform/vehiclekit/Nitrous.h"

#include "engine/math/Math.h"
#include "platform/vehiclekit/CarEngine.h"

namespace Platform::VehicleKit {

float Nitrous::RegenerationSeconds() const {
    if (regenerationTime <= 0.0f || regenerationRate <= 0.0f) return 0.0f;
    return regenerationTime / regenerationRate;
}

void Nitrous::Step(bool requested, CarEngine* engine, float dt) {
    active = requested && amount > 0.0f;
    if (engine) engine->torqueMultiplier = active ? torqueMultiplier : 1.0f;
    if (!manageAmount) return;
    if (active) {
        // A zero duration burns the whole amount in one step rather than dividing by zero.
        amount = duration > 0.0f ? amount - dt / duration : 0.0f;
    } else {
        float refill = RegenerationSeconds();
        if (refill > 0.0f) amount += dt / refill;
    }
    amount = Engine::Math::Clamp01(amount);
}

} // namespace Platform::VehicleKit
