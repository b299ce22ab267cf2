#pragma once
// Instantiates one template by key, keeps the instance and hands out one of its components; a
// second load replaces the kept instance (the first stays in the scene). Does not own the content
// system (the current one unless given); it must outlive the loader. Main thread only.
#include <memory>
#include <stdexcept>
#include <string>

#include "core/utils/TypeName.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

// The failure of a load whose instance lacks the asked component.
class NullReferenceException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalAssetLoader {
public:
    explicit LocalAssetLoader(Engine::ContentSystem* content = nullptr)
        : _content(content ? content : Engine::ContentSystem::Current()) {}

    // Faults with NullReferenceException when the instance has no T (the instance is kept).
    template <typename T>
    Engine::Task<T*> LoadInternal(std::string assetId) {
        Engine::SceneObject* instance = co_await InstantiateKept(std::move(assetId));
        T* component = instance ? instance->GetComponent<T>() : nullptr;
        if (!component)
            throw NullReferenceException("Object of type " + HelvarExtensions::TypeName<T>() + " is null on " +
                                         "attempt to load it from addressables");
        co_return component;
    }
    void Unload();
    Engine::SceneObject* CachedObject() const { return _cachedObject.Get(); }

private:
    Engine::Task<Engine::SceneObject*> InstantiateKept(std::string assetId);

    Engine::ContentSystem* _content; // does not own
    Engine::Ref<Engine::SceneObject> _cachedObject;
};
