#pragma once
// A ready-made 1.2 t rear-driven car on the race car model, for tests, benchmarks and the test tracks:
// a box hull, four wheels (front left, front right, rear left, rear right), a six-speed gearbox.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class World;
}

namespace Client {

class VehicleController;

struct TestCarOptions {
    bool allWheelDrive = false;
    bool nitro = false;
    bool slipstream = false;
    bool sound = false;
    std::uint32_t randomSeed = 1;
};

class TestCar {
public:
    // Built in one creation batch, on the layer "Vehicle" when the project names it.
    static VehicleController& Build(Engine::World& world, Engine::Vector3 position,
                                    Engine::Quaternion rotation = Engine::Quaternion::identity,
                                    const TestCarOptions& options = {});
};

} // namespace Client
