#pragma once
// Builds a complete waypoint-driven computer car in code: body, own gravity, four sphere-cast
// springs with wheel meshes, three forward sensors, the driver with its curves and sounds, the stuck
// reverser, a skid trail with its smoke on every wheel, and a progress tracker on `circuit` whose
// target the driver steers at. Used where no authored opponent template exists (tests, benchmarks,
// the headless game).
#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class World;
}

namespace Dorvex {

class AiCarContrtoller;
class WaypointCircuit;

struct AiCarSpec {
    float mass = 1000.0f;
    Engine::Vector3 bodySize{1.8f, 0.8f, 4.2f};
    float topSpeedFactor = 0.28f; // acceleration curve reaches 0 at this speed / 100 (m/s)
    std::uint32_t statsSeed = 1;
};

class AiCarFactory {
public:
    static AiCarContrtoller& Create(Engine::World& world, const std::string& name, WaypointCircuit* circuit,
                                    Engine::Vector3 position, Engine::Quaternion rotation = Engine::Quaternion::identity,
                                    const AiCarSpec& spec = {});
};

} // namespace Dorvex
