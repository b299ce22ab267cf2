#pragma once
// One recorded car: its object, the components the recording reads and writes (each may be missing,
// a kit-driven car has only its body), and its frames, oldest first.
#include <deque>

#include "engine/core/Ref.h"
#include "race/scene/ReplayFrameData.h"

namespace Engine {
class Rigidbody;
class Transform;
} // namespace Engine

namespace Client {
class Nitro;
class VehicleController;
class VehicleLights;
} // namespace Client

struct RecordableObject {
    Engine::Ref<Engine::Transform> transform;
    Engine::Ref<Engine::Rigidbody> rigidbody;
    Engine::Ref<Client::VehicleController> vehicleController;
    Engine::Ref<Client::Nitro> nitro;
    Engine::Ref<Client::VehicleLights> vehicleLights;
    std::deque<ReplayFrameData> frameData; // a deque: the sliding window drops the oldest each step
};
