#pragma once
// Builds a complete kit car in code: a box body on a rigid body, four wheel colliders on two axles
// (front steers, rear driven and handbraked unless told otherwise), engine, gearbox, differential,
// stability helpers and nitrous under a "Drivetrain" child. Used where no authored car template
// exists (tests, benchmarks, the headless game's stand-in cars).
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {
class World;
}

namespace Platform::VehicleKit {

class CarController;

struct KitCarSpec {
    float mass = 1200.0f;
    Engine::Vector3 bodySize{1.8f, 0.6f, 4.2f};
    float wheelRadius = 0.34f;
    float halfTrack = 0.8f;     // x of the wheels
    float frontAxleZ = 1.35f;
    float rearAxleZ = -1.3f;
    float wheelY = -0.15f;      // wheel mounts relative to the body's origin
    bool frontDriven = false;
    bool rearDriven = true;
    bool withNitrous = true;
};

class KitCarFactory {
public:
    // A new root object named `name` in the world's active scene, engine stopped and in gear.
    static CarController& Create(Engine::World& world, const std::string& name, Engine::Vector3 position,
                                 Engine::Quaternion rotation = Engine::Quaternion::identity,
                                 const KitCarSpec& spec = {});
};

} // namespace Platform::VehicleKit
