/*
 * Runs a list of configured methods when the game pauses and another when it resumes. The first
 * component subscribes to the pause manager and steps through the lists; the assistant registers
 * steps that such a list can name, which stop the car's body and later restore its motion.
 */
#include "arcade/vehicles/effects/VehiclePause.h"

#include "arcade/menus/core/Pause.h"
#include "engine/core/MethodRegistry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Waits.h"

namespace Arcade {

void VehiclePrefabPause::Start() {
    PauseManager* manager = PauseManager::instance.Get();
    if (!manager) return;
    // The tokens are kept because the handlers capture this and must be removed before the
    // component goes.
    pauseToken_ = manager->AddOnPause([this](int entry) { Pause(entry); });
    unpauseToken_ = manager->AddOnUnPause([this](int entry) { UnPause(entry); });
}

void VehiclePrefabPause::OnDestroy() {
    if (PauseManager* manager = PauseManager::instance.Get()) {
        if (pauseToken_) manager->RemoveHandler(pauseToken_);
        if (unpauseToken_) manager->RemoveHandler(unpauseToken_);
    }
    pauseToken_ = unpauseToken_ = 0;
}

void VehiclePrefabPause::Pause(int) { StartRoutine(RunList(PauseMethodsList)); }
void VehiclePrefabPause::UnPause(int) { StartRoutine(RunList(UnPauseMethodsList)); }

// Each method is called again every frame until it returns true, so one that keeps returning false
// holds up the rest. The list is held by reference across frames and must outlive the routine.
Engine::Routine VehiclePrefabPause::RunList(const MethodList& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        while (!callMethods.Call_One_Bool_Method(list, static_cast<int>(i))) co_await Engine::Wait::NextFrame();
}

void VehiclePrefabPauseAssistant::OnCreate() {
    using R = Engine::MethodRegistry;
    R::Register("PauseMovement", &VehiclePrefabPauseAssistant::PauseMovement);
    R::Register("UnpauseMovement", &VehiclePrefabPauseAssistant::UnpauseMovement);
    R::Register("PauseVehicle", &VehiclePrefabPauseAssistant::PauseVehicle);
    R::Register("UnPauseVehicle", &VehiclePrefabPauseAssistant::UnPauseVehicle);
}

bool VehiclePrefabPauseAssistant::PauseMovement() {
    if (Engine::Rigidbody* rb = vRb.Get()) {
        // The state is saved before it is overwritten. Pair each pause with an unpause, since a
        // second pause would save the zeroed velocity.
        remKinematicState = rb->IsKinematic();
        remVelocity = rb->Velocity();
        rb->SetVelocity({});
        rb->SetIsKinematic(true);
    }
    return true;
}

bool VehiclePrefabPauseAssistant::UnpauseMovement() {
    if (Engine::Rigidbody* rb = vRb.Get()) {
        rb->SetIsKinematic(remKinematicState);
        rb->SetVelocity(remVelocity);
    }
    return true;
}

} // namespace Arcade
