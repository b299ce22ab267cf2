#pragma once
// Builds a drivable player car in the current scene from its content template and a customisation
// record: the car, its body parts (rear bumper first, then the exhaust on its points) and its rims.
#include "engine/math/Vector3.h"
#include "engine/tasks/Task.h"

class PlayerBehaviour;
namespace Client {
struct CarCustomizationData;
}

class ICarInstaller {
public:
    virtual ~ICarInstaller() = default;
    // The local player's car `carIndex` with the parts saved for it. The car's PlayerBehaviour (owned
    // by its scene object), or null when it could not be built.
    virtual Engine::Task<PlayerBehaviour*> AssembleCarAsync(int carIndex, Engine::Vector3 position,
                                                            Engine::Vector3 eulerRotation) = 0;
    // Any car (a peer's networked car) with the parts its own record names.
    virtual Engine::Task<PlayerBehaviour*> AssembleCarAsync(const Client::CarCustomizationData& customization,
                                                            Engine::Vector3 position, Engine::Vector3 eulerRotation) = 0;
};
