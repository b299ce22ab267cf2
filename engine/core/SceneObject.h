#pragma once
// A node of a scene: a name, tag and layer, an active flag, a transform with ordered children, and
// the components attached to it. Owned by its world; handed out as references for short use and
// held across frames as Ref<SceneObject>.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class Scene;
class Transform;
class World;
enum class SendMessageOptions;
struct MethodValue;

class SceneObject final : public Object {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // A new root object in the current world's active scene.
    static SceneObject& Create(std::string name = "New Game Object");
    // Active objects only, by name or by a path of names ("Root/Child/Leaf"; a leading '/' means a root).
    static SceneObject* Find(std::string_view nameOrPath);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);

    World& GetWorld() const { return *world_; }
    Scene& GetScene() const;
    Transform& GetTransform() { return *transform_; }
    const Transform& GetTransform() const { return *transform_; }

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool HasTag(std::string_view tag) const { return tag_ == tag; }
    // 0..31; see LayerMask for the names.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Creates the component on this object. It is created (OnCreate, OnEnable) at once when the object is
    // active in the hierarchy, otherwise on the object's first activation.
    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        static_assert(!std::is_same_v<T, Transform>, "every object has exactly one Transform already");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        component->ownSteps_ = Component::OwnStepsOf<T>();
        component->hearsTriggers_ = Component::HearsTriggersOf<T>();
        AttachComponent(std::move(component), &Component::CloneAs<T>);
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if constexpr (std::is_final_v<T>) {
                // Only T itself can be a T: a type check spares the failing casts.
                if (typeid(*c) != typeid(T)) continue;
            }
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    bool TryGetComponent(T*& component) const {
        component = GetComponent<T>();
        return component != nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&found](SceneObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitTree(includeInactive, [&found](SceneObject& go) {
            for (const auto& c : go.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
            return true;
        });
        return found;
    }
    // This object, then its parents up to the root.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* go = this; go; go = go->ParentObject()) {
            if (!includeInactive && !go->activeInHierarchy_) continue;
            if (T* found = go->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const SceneObject* go = this; go; go = go->ParentObject()) {
            if (!includeInactive && !go->activeInHierarchy_) continue;
            for (T* c : go->GetComponents<T>()) found.push_back(c);
        }
        return found;
    }

    // Every component, the transform first, in the order they were added.
    std::vector<Component*> Components() const;
    std::size_t ComponentCount() const { return components_.size(); }
    // The component at `index` of that order (no check: index < ComponentCount()).
    Component* ComponentAt(std::size_t index) const { return components_[index].get(); }

    // Calls the method registered under `methodName` on every component of this object
    // (see MethodRegistry). Returns how many components received it.
    int SendMessage(std::string_view methodName, const MethodValue& argument, SendMessageOptions options) const;
    int SendMessage(std::string_view methodName) const;
    // The same, on this object and every descendant.
    int BroadcastMessage(std::string_view methodName, const MethodValue& argument, SendMessageOptions options) const;

private:
    friend class World;
    friend class Transform;
    // componentRoom: how many components it will hold (a copy knows), so they are placed without regrowth.
    SceneObject(World& world, std::string name, std::size_t componentRoom = 1);

    void AttachComponent(std::unique_ptr<Component> component, Component::CloneFn cloneFn);
    // Visits this object and its descendants depth first; the visitor returns false to stop.
    template <typename F>
    bool VisitTree(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!visit(const_cast<SceneObject&>(*this))) return false;
        for (std::size_t i = 0, n = ChildObjectCount(); i < n; ++i)
            if (!ChildObject(i).VisitTree(includeInactive, visit)) return false;
        return true;
    }
    // Out of line, so that this header needs no complete Transform.
    SceneObject* ParentObject() const;
    std::size_t ChildObjectCount() const;
    SceneObject& ChildObject(std::size_t index) const;

    World* world_; // does not own; the world owns this object and outlives it
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr; // the first of components_
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    bool destroying_ = false;
    std::size_t worldIndex_ = 0; // slot in the world's object list
};

// --- Component's lookups, defined here where SceneObject is complete ---
template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <typename T> bool Component::TryGetComponent(T*& component) const {
    return gameObject_->TryGetComponent<T>(component);
}

} // namespace Engine

// Every object has a transform; bring it in for every user of SceneObject.
#include "engine/core/Transform.h"
