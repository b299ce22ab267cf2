/*
 * Keeps the latest instance so that Unload can switch it off and release it; a failed load stores
 * null, after which Unload does nothing.
 */
#include "core/LocalAssetLoader.h"

#include "engine/log/Debug.h"

Engine::Task<Engine::SceneObject*> LocalAssetLoader::InstantiateKept(std::string assetId) {
    auto handle = _content->InstantiateAsync(assetId);
    co_await handle.Task();
    Engine::SceneObject* instance = handle.Status() == Engine::OperationStatus::Succeeded ? handle.Result() : nullptr;
    _cachedObject = instance;
    co_return instance;
}

void LocalAssetLoader::Unload() {
    Engine::SceneObject* cached = _cachedObject.Get();
    if (!cached) return;
    cached->SetActive(false);
    _content->ReleaseInstance(cached);
    _cachedObject = nullptr;
}
