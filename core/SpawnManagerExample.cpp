/*
 * Spawns an object from a content key on a button press and releases it five seconds later.
 * SpawnObject starts the Spawn task, which passes the finished handle to OnObjectSpawned; on
 * success that stores the object and starts RemoveAfterDelay. Both tasks hold a Ref to the
 * component and check it after waiting.
 */
#include "core/SpawnManagerExample.h"

#include "engine/content/ContentSystem.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"

void SpawnManagerExample::OnEnable() {
    if (SpawnButton) listener_ = SpawnButton->OnClick().AddListener([this] { SpawnObject(); });
}

void SpawnManagerExample::OnDisable() {
    if (SpawnButton && listener_) SpawnButton->OnClick().RemoveListener(listener_);
    // Zero means no listener, so a second disable removes nothing.
    listener_ = 0;
}

void SpawnManagerExample::SpawnObject() {
    Engine::Debug::Log("Attempting to spawn object: " + addressableKey);
    Spawn().Forget();
}

Engine::Task<void> SpawnManagerExample::Spawn() {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (!content) co_return;
    // The component may be destroyed during the wait; the Ref then tests false and no member is
    // touched.
    Engine::Ref<SpawnManagerExample> self(this);
    auto handle = content->InstantiateAsync(addressableKey);
    co_await handle.Task();
    if (self) OnObjectSpawned(handle);
}

void SpawnManagerExample::OnObjectSpawned(const Engine::ContentHandle<Engine::SceneObject*>& handle) {
    if (handle.Status() != Engine::OperationStatus::Succeeded) {
        Engine::Debug::LogError(std::string("Failed to load addressable object. Status: ") +
                                Engine::ToString(handle.Status()));
        return;
    }
    Engine::Debug::Log("Successfully spawned object.");
    spawnedObject = handle.Result();
    RemoveAfterDelay(5.0f).Forget();
}

Engine::Task<void> SpawnManagerExample::RemoveAfterDelay(float delay) {
    Engine::Ref<SpawnManagerExample> self(this);
    co_await Engine::Wait::Seconds(delay);
    if (!self) co_return;
    // Null when the object was already destroyed by other means, for example with its scene; there
    // is nothing left to release then.
    Engine::SceneObject* spawned = spawnedObject.Get();
    if (!spawned) co_return;
    Engine::Debug::Log("Releasing spawned object.");
    if (Engine::ContentSystem* content = Engine::ContentSystem::Current()) content->ReleaseInstance(spawned);
}
