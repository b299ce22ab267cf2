/*
 * Starts content operations, waits for them and files each successful handle in a map, which the
 * release methods later empty. Dependencies are filed by key and instances by object id. Each
 * coroutine takes a share of the alive flag before its first wait and checks it afterwards,
 * because the maps and the content pointer are gone once the tracker is destroyed. Failed
 * operations are logged and never filed, so the maps hold successes only.
 */
#include "core/MemorySafeSystem.h"

#include <utility>
#include <vector>

#include "engine/content/ContentSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"

using Engine::OperationStatus;

MemorySafeSystem::MemorySafeSystem(Engine::ContentSystem* content)
    : _content(content ? content : Engine::ContentSystem::Current()) {
    // Reached when no system was given and there is no current one either. The other methods use
    // the pointer without checking it.
    if (!_content) throw Engine::ArgumentNullException("content");
}

Engine::Task<void> MemorySafeSystem::DownloadDependencyAsync(std::string reference) {
    if (_loadedDependencies.count(reference)) co_return;
    std::shared_ptr<bool> alive = alive_;
    auto handle = _content->DownloadDependenciesAsync(reference);
    co_await handle.Task();
    if (!*alive) co_return;
    if (handle.Status() == OperationStatus::Succeeded) {
        // Filed only on success, so a key whose download failed can be tried again.
        _loadedDependencies[reference] = handle;
        Engine::Debug::Log("[MemorySafeLoader] Downloaded dependency for: " + reference);
    } else {
        Engine::Debug::LogError("[MemorySafeLoader] Failed to download dependency: " + reference);
    }
}

Engine::Task<Engine::SceneObject*> MemorySafeSystem::InstantiateAsync(std::string reference, Engine::Vector3 position,
                                                                     Engine::Quaternion rotation,
                                                                     Engine::Transform* parent) {
    std::shared_ptr<bool> alive = alive_;
    auto handle = _content->InstantiateAsync(reference, position, rotation, parent);
    co_await handle.Task();
    if (!*alive) co_return nullptr;
    Engine::SceneObject* instance = handle.Result();
    if (handle.Status() != OperationStatus::Succeeded || !instance) {
        Engine::Debug::LogError("[MemorySafeLoader] Failed to instantiate: " + reference);
        co_return nullptr;
    }
    // The handle is kept as well as the object, since ReleaseTracked needs both to give the
    // content back.
    _instantiatedObjects[instance->InstanceId()] = handle;
    Engine::Debug::Log("[MemorySafeLoader] Instantiated: " + reference);
    co_return instance;
}

// The type check arrives as a function pointer, so the template wrapper in the header supplies
// only the component type. The token is checked before the start, so a cancelled call creates
// nothing, and again after the wait.
Engine::Task<Engine::SceneObject*> MemorySafeSystem::InstantiateChecked(std::string reference, Engine::Vector3 position,
                                                                       Engine::Quaternion rotation,
                                                                       Engine::Transform* parent,
                                                                       Engine::CancellationToken token,
                                                                       bool (*hasComponent)(Engine::SceneObject&)) {
    std::shared_ptr<bool> alive = alive_;
    token.ThrowIfCancellationRequested();
    auto handle = _content->InstantiateAsync(reference, position, rotation, parent);
    co_await handle.Task();
    if (!*alive) co_return nullptr;
    if (token.IsCancellationRequested()) {
        // Nothing of a cancelled spawn may stay in the scene.
        if (handle.Status() == OperationStatus::Succeeded && handle.Result()) _content->ReleaseInstance(handle.Result());
        // The handle goes after the instance, because the instance is read from it. The throw
        // below then ends the coroutine, so the code that follows runs only for a spawn still
        // wanted.
        _content->Release(handle);
        token.ThrowIfCancellationRequested();
    }
    Engine::SceneObject* instance = handle.Result();
    if (handle.Status() != OperationStatus::Succeeded || !instance) {
        Engine::Debug::LogError("[MemorySafeLoader] Failed to instantiate player prefab: " + reference);
        if (handle.IsValid()) _content->Release(handle);
        co_return nullptr;
    }
    // The instance is already in the scene here, so a template without the component has to be
    // released before null is returned.
    if (!hasComponent(*instance)) {
        Engine::Debug::LogError("[MemorySafeLoader] PlayerBehaviour not found on prefab: " + reference);
        _content->ReleaseInstance(instance);
        if (handle.IsValid()) _content->Release(handle);
        co_return nullptr;
    }
    // Filed last, once every check has passed; the failure paths above therefore have no map entry
    // to remove.
    _instantiatedObjects[instance->InstanceId()] = handle;
    co_return instance;
}

void MemorySafeSystem::ReleaseTracked(Engine::ObjectId id, const Engine::ContentHandle<Engine::SceneObject*>& handle) {
    if (!handle.IsValid()) return;
    // An instance destroyed elsewhere is no longer there to release; its handle still is.
    if (Engine::Object::FindById(id)) _content->ReleaseInstance(handle.Result());
    // Validity is asked again because releasing the instance may already have ended the handle.
    if (handle.IsValid()) _content->Release(handle);
}

void MemorySafeSystem::ReleaseInstance(Engine::SceneObject* instance) {
    if (!instance) return;
    auto it = _instantiatedObjects.find(instance->InstanceId());
    if (it == _instantiatedObjects.end()) return;
    // Copied before the erase, which destroys the map's own handle. With the entry gone first, a
    // second release of the same object finds nothing and returns.
    auto handle = it->second;
    _instantiatedObjects.erase(it);
    ReleaseTracked(instance->InstanceId(), handle);
    Engine::Debug::Log("[MemorySafeLoader] Released instance.");
}

void MemorySafeSystem::ReleaseAllInstances() {
    // The map is emptied before anything is released, so a release that leads back into this
    // tracker cannot disturb the loop.
    auto tracked = std::move(_instantiatedObjects);
    _instantiatedObjects.clear();
    for (const auto& [id, handle] : tracked) ReleaseTracked(id, handle);
    Engine::Debug::Log("[MemorySafeLoader] Released all instances.");
}

void MemorySafeSystem::ReleaseAllDependencies() {
    auto tracked = std::move(_loadedDependencies);
    // A moved-from map has no guaranteed content, so it is cleared explicitly. Afterwards the same
    // keys can be downloaded again.
    _loadedDependencies.clear();
    for (const auto& [key, handle] : tracked)
        if (handle.IsValid()) _content->Release(handle);
    Engine::Debug::Log("[MemorySafeLoader] Released all group dependencies.");
}

void MemorySafeSystem::UnloadUnusedAssets() {
    _content->UnloadUnusedAssets();
}
