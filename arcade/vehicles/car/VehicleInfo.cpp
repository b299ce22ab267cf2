/*
 * Gives a car body its player number and lets other components find that record from another
 * object of the vehicle. The number is copied from the VehicleNumberSource on the parent by a step
 * that callers repeat until it answers true.
 */
#include "arcade/vehicles/car/VehicleInfo.h"

#include "arcade/vehicles/car/VehicleStep.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Arcade {

void VehicleInfo::RegisterOperations() {
    Engine::MethodRegistry::Register("bInitVehicleInfo", &VehicleInfo::bInitVehicleInfo);
    Engine::MethodRegistry::Register("DisableAIDuringInitialisationIfNeeded",
                                     &VehicleInfo::DisableAIDuringInitialisationIfNeeded);
}

void VehicleInfo::OnCreate() { RegisterOperations(); }

bool VehicleInfo::bInitVehicleInfo() {
    return VehicleStep(*this, b_InitInProgress, b_InitDone, [this]() -> Engine::Routine {
        Engine::Transform* parent = GetTransform().Parent();
        // Without a parent or a source on it, playerNumber keeps its value and the step still ends
        // as done.
        if (parent)
            if (auto* source = parent->GetSceneObject().GetComponent<VehicleNumberSource>())
                playerNumber = source->playerNumber;
        co_return;
    });
}

// Looks in the cheapest place first: the object itself, then the root's first child, then the
// whole tree below the root. The result is null when none of them has a record, so callers must
// check it.
VehicleInfo* VehicleInfo::Of(const Engine::SceneObject& part) {
    if (auto* own = part.GetComponent<VehicleInfo>()) return own;
    Engine::Transform& root = const_cast<Engine::SceneObject&>(part).GetTransform().Root();
    if (Engine::Transform* body = root.GetChild(0))
        if (auto* info = body->GetSceneObject().GetComponent<VehicleInfo>()) return info;
    return root.GetSceneObject().GetComponentInChildren<VehicleInfo>(true);
}

} // namespace Arcade
