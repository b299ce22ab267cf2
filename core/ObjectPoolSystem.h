#pragma once
// A pool of list items that the list screens reuse instead of making and destroying one item per
// catalogue entry on every refill. An item is free exactly when its own object is switched off
// (its own flag, not its state in the hierarchy): whoever switches an item off frees it.
//
// The pool is a plain object owned by one screen. It never destroys or reorders its items: they are
// scene objects the engine owns once made (they go away with the scene or with the parent the screen
// moves them under). Main thread only.
#include <exception>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"

namespace Client {

template <typename T>
class ObjectPoolSystem {
public:
    // Makes `prewarmObjects` free copies at once (none for 0 or less).
    ObjectPoolSystem(T* template_, int prewarmObjects) : _template(template_) {
        for (int i = 0; i < prewarmObjects; ++i) {
            T* item = Create(); // a template that cannot be copied is logged once, not per item
            if (item == nullptr) break;
            item->GetSceneObject().SetActive(false);
        }
    }

    // The oldest free item, or a new one when none is free; switched on. Null (logged) when the
    // template cannot be copied.
    T* Get() {
        T* item = nullptr;
        for (const auto& ref : _objects) {
            // An item destroyed by someone else (with its parent, say) is never handed out again.
            if (T* candidate = ref.Get(); candidate != nullptr && IsFree(*candidate)) {
                item = candidate;
                break;
            }
        }
        if (item == nullptr) item = Create();
        if (item != nullptr) {
            item->GetSceneObject().SetActive(true);
            return item;
        }
        Engine::Debug::LogError("Failed to get object from the pool.");
        return nullptr;
    }

    // Frees the item; its parent, pose and contents stay as they are.
    void Release(T* obj) {
        if (obj == nullptr) {
            Engine::Debug::LogError("Attempting to release a null object to the pool.");
            return;
        }
        obj->GetSceneObject().SetActive(false);
    }

    // Every item this pool has made, in creation order (destroyed ones read null).
    const std::vector<Engine::Ref<T>>& Objects() const { return _objects; }

private:
    static bool IsFree(const T& item) { return !item.GetSceneObject().ActiveSelf(); }

    // One copy, appended; it keeps the template's own active flag.
    T* Create() {
        try {
            T* item = Copy();
            _objects.emplace_back(item);
            return item;
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("Failed to create object: ") + e.what());
            return nullptr;
        }
    }

    T* Copy() const {
        T* source = _template.Get();
        if (source == nullptr) throw Engine::ArgumentNullException("original");
        return &Engine::Object::Instantiate(*source);
    }

    Engine::Ref<T> _template; // a handle: a template destroyed with its scene reads null
    std::vector<Engine::Ref<T>> _objects;
};

} // namespace Client
