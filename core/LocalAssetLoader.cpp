#include "core/LocalAssetLoader.h"

#include "engine/log/Debug.h"

Engine::Task<Engine::GameObject*> LocalAssetLoader::InstantiateKept(std::string assetId) {
    auto handle = _content->InstantiateAsync(assetId);
    co_await handle.Task();
    Engine::GameObject* instance = handle.Status() == Engine::AsyncOperationStatus::Succeeded ? handle.Result() : nullptr;
    _cachedObject = instance;
    co_return instance;
}

void LocalAssetLoader::Unload() {
    Engine::GameObject* cached = _cachedObject.Get();
    if (!cached) return;
    cached->SetActive(false);
    _content->ReleaseInstance(cached);
    _cachedObject = nullptr;
}
