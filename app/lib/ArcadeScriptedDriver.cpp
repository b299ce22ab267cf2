/*
 * Turns the path follower's target into steering and throttle for one car, one call a frame, with
 * two timers that switch it between driving forward and backing off.
 */
#include "app/lib/ArcadeScriptedDriver.h"

#include <cmath>

#include "arcade/race/track/VehiclePathFollow.h"
#include "arcade/vehicles/car/CarController.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace Vantor {

void ArcadeScriptedDriver::Drive(Arcade::CarController& car, float dt) {
    auto* follow = car.GetComponent<Arcade::VehiclePathFollow>();
    if (!follow || !follow->target) return;
    const Engine::Vector3 local = car.GetTransform().InverseTransformPoint(follow->target->Position());
    const float bearing = std::atan2(local.x, local.z) * Engine::Math::Rad2Deg;
    // A bearing of 10 degrees gives 0.4, and from 25 degrees on it is full lock.
    const float steer = Engine::Math::Clamp(bearing / 25.0f, -1.0f, 1.0f);
    const float speed = car.rb ? car.rb->Velocity().Magnitude() : 0.0f;
    if (reverseFor_ > 0.0f) {
        reverseFor_ -= dt;
        car.CarMoveParameters(-steer, -1.0f);
        return;
    }
    stuckFor_ = speed < 1.0f ? stuckFor_ + dt : 0.0f;
    // Two seconds below speed 1 start 1.5 seconds of reverse, from the next call on.
    if (stuckFor_ > 2.0f) {
        stuckFor_ = 0.0f;
        reverseFor_ = 1.5f;
    }
    const float throttle = std::fabs(bearing) > 30.0f && speed > 25.0f ? 0.0f : 0.8f;
    car.CarMoveParameters(steer, throttle);
}

} // namespace Vantor
