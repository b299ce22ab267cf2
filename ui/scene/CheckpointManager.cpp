/*
 * Keeps the checkpoint at the current index visible and the rest hidden, and hands its transform
 * to the player's FlashLight. The light is looked up once, after the first frame; later advances
 * reuse that handle.
 */
#include "ui/scene/CheckpointManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "ui/scene/FlashLight.h"

Engine::SceneObject* CheckpointManager::Current() const {
    if (currentCheckpoint < 0 || currentCheckpoint >= static_cast<int>(checkpoints.size())) return nullptr;
    return checkpoints[static_cast<std::size_t>(currentCheckpoint)].Get();
}

void CheckpointManager::ShowOnlyCurrent() {
    // Hides all before showing one, so the result doesn't depend on which were active in the
    // scene.
    for (const auto& checkpoint : checkpoints)
        if (Engine::SceneObject* go = checkpoint.Get()) go->SetActive(false);
    if (Engine::SceneObject* current = Current()) current->SetActive(true);
}

void CheckpointManager::Start() {
    ShowOnlyCurrent();
    StartRoutine(AimAtFirstCheckpoint());
}

// The player's car may be set up later in the first frame than this component.
Engine::Routine CheckpointManager::AimAtFirstCheckpoint() {
    co_await Engine::Wait::EndOfFrame();
    Engine::SceneObject* player = Engine::SceneObject::FindWithTag("Player");
    fLight = player ? player->GetComponent<FlashLight>() : nullptr;
    FlashLight* light = fLight.Get();
    if (!light) {
        Engine::Debug::LogWarning("[CheckpointManager] The player has no FlashLight; no checkpoint is pointed at", this);
        co_return;
    }
    // Read after the wait, so an advance made before the light was found is still honoured.
    if (Engine::SceneObject* current = Current()) light->tTarget = &current->GetTransform();
    light->isActive = true;
}

// The index may run past the end: with three checkpoints the third call makes it 3, Current()
// gives null and the light keeps its last target.
void CheckpointManager::NextCheckpoint() {
    currentCheckpoint += 1;
    ShowOnlyCurrent();
    Engine::SceneObject* current = Current();
    if (FlashLight* light = fLight.Get(); light && current) light->tTarget = &current->GetTransform();
}
