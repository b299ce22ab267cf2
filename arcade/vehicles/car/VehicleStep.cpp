/*
 * Awaits a step's routine, then sets the flag that VehicleStep polls.
 */
#include "arcade/vehicles/car/VehicleStep.h"

namespace Arcade::Detail {

Engine::Routine RunVehicleStep(Engine::Routine work, bool& done) {
    co_await std::move(work);
    done = true;
}

} // namespace Arcade::Detail
