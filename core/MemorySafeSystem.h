#pragma once
// Tracks the content the game downloads and instantiates by key, so a scene change can give all of
// it back in one call: dependency downloads per key, and instances with the handle that made them.
// Failures are logged and answered with null; nothing here throws.
//
// A plain object owned by the scene loader. Does not own the content system (the current one
// unless given); it must outlive this tracker. Main thread only.
#include <map>
#include <memory>
#include <string>

#include "engine/content/ContentHandle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace Engine {
class ContentSystem;
class SceneObject;
class Transform;
} // namespace Engine

class MemorySafeSystem {
public:
    explicit MemorySafeSystem(Engine::ContentSystem* content = nullptr);
    ~MemorySafeSystem() { *alive_ = false; }
    MemorySafeSystem(const MemorySafeSystem&) = delete;
    MemorySafeSystem& operator=(const MemorySafeSystem&) = delete;

    // Once per key: a second call after a success does nothing.
    Engine::Task<void> DownloadDependencyAsync(std::string reference);
    // The new instance, tracked; null when the instantiation failed.
    Engine::Task<Engine::SceneObject*> InstantiateAsync(std::string reference, Engine::Vector3 position,
                                                       Engine::Quaternion rotation, Engine::Transform* parent);
    // The new car's component T (the player-car behaviour), tracked; null (and nothing left behind)
    // when the instantiation failed or the template has no T. Cancelling the token faults the task.
    template <typename T>
    Engine::Task<T*> InstantiatePlayerBehaviour(std::string reference, Engine::Vector3 position,
                                                Engine::Quaternion rotation, Engine::Transform* parent,
                                                Engine::CancellationToken token = {});

    // Gives back an instance made here (destroying it); no change for any other object.
    void ReleaseInstance(Engine::SceneObject* instance);
    void ReleaseAllInstances();
    void ReleaseAllDependencies();
    // Asks the engine to drop what nothing references any more.
    void UnloadUnusedAssets();

    std::size_t TrackedInstanceCount() const { return _instantiatedObjects.size(); }
    std::size_t TrackedDependencyCount() const { return _loadedDependencies.size(); }

private:
    // The instance, or null after logging; `hasComponent` tells whether it carries the wanted type.
    Engine::Task<Engine::SceneObject*> InstantiateChecked(std::string reference, Engine::Vector3 position,
                                                         Engine::Quaternion rotation, Engine::Transform* parent,
                                                         Engine::CancellationToken token,
                                                         bool (*hasComponent)(Engine::SceneObject&));
    void ReleaseTracked(Engine::ObjectId id, const Engine::ContentHandle<Engine::SceneObject*>& handle);

    Engine::ContentSystem* _content; // does not own
    std::map<std::string, Engine::ContentHandle<void>> _loadedDependencies;
    // Kept for template loads; nothing fills it yet.
    std::map<std::string, Engine::ContentHandle<Engine::SceneObject*>> _loadedAssets;
    // By instance id, so an instance destroyed elsewhere does not leave a dangling key.
    std::map<Engine::ObjectId, Engine::ContentHandle<Engine::SceneObject*>> _instantiatedObjects;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <typename T>
Engine::Task<T*> MemorySafeSystem::InstantiatePlayerBehaviour(std::string reference, Engine::Vector3 position,
                                                              Engine::Quaternion rotation, Engine::Transform* parent,
                                                              Engine::CancellationToken token) {
    Engine::SceneObject* instance = co_await InstantiateChecked(
        std::move(reference), position, rotation, parent, token,
        [](Engine::SceneObject& go) { return go.GetComponent<T>() != nullptr; });
    co_return instance ? instance->GetComponent<T>() : nullptr;
}
