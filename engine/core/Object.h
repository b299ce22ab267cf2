#pragma once
// Base of everything the engine can name by id: game objects, components and run-time assets.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class SceneObject;
class Transform;
struct Vector3;
struct Quaternion;

// 0 is "no object". An id is never reused, so a stale id looks up to null rather than to a newcomer.
using ObjectId = std::uint64_t;

class Object;

namespace Detail {
// The id table, read inline by every handle look-up: id = generation << 32 | (slot + 1). A freed
// slot gets a new generation, so an old id never finds the newcomer.
struct ObjectSlot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};
struct ObjectSlots {
    const ObjectSlot* data = nullptr;
    std::uint32_t count = 0;
};
extern ObjectSlots objectSlots;
} // namespace Detail

class Object {
public:
    virtual ~Object();

    ObjectId InstanceId() const { return id_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // True once the object has been destroyed (it is then about to be freed; handles read null).
    bool IsDestroyed() const { return destroyed_; }

    // The live object with this id, or null once it is destroyed. Main thread only.
    static Object* FindById(ObjectId id) {
        const auto low = static_cast<std::uint32_t>(id & 0xffffffffu);
        if (low == 0 || low > Detail::objectSlots.count) return nullptr;
        const Detail::ObjectSlot& slot = Detail::objectSlots.data[low - 1];
        return slot.generation == static_cast<std::uint32_t>(id >> 32) ? slot.object : nullptr;
    }

    // Deferred to the end of the frame (or `delay` seconds of scaled time later); the object keeps
    // working until then. A component or object of no world is only marked destroyed.
    static void Destroy(Object* obj, float delay = 0.0f);
    static void DestroyImmediate(Object* obj);
    // Moves the root object of `obj` into the world's kept scene, out of reach of scene unloads.
    static void KeepAcrossScenes(Object* obj);

    // Deep copy of the template's tree into the current world (see World::Instantiate).
    static SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr,
                                   bool instantiateInWorldSpace = false);
    static SceneObject& Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent = nullptr);
    // Copies the component's whole object and returns the matching component of the copy.
    template <typename T>
    static T& Instantiate(const T& original, Transform* parent = nullptr, bool instantiateInWorldSpace = false) {
        return static_cast<T&>(InstantiateComponent(original, parent, instantiateInWorldSpace));
    }

    // Scene-wide lookups in the current world, in scene and hierarchy order.
    template <typename T>
    static T* FindInScene(bool includeInactive = false) {
        return static_cast<T*>(FindFirstComponent(includeInactive, [](const Component* c) {
            return dynamic_cast<const T*>(c) != nullptr;
        }));
    }
    template <typename T>
    static std::vector<T*> FindAllInScene(bool includeInactive = false) {
        std::vector<T*> found;
        for (Component* c : AllComponents(includeInactive))
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }

protected:
    explicit Object(std::string name = {});
    // A copy is a new object: new id, same name.
    Object(const Object& other);
    Object& operator=(const Object& other);

    // Drops the id so handles read null; called by the world when the object really goes away.
    void MarkDestroyed();

private:
    static Component& InstantiateComponent(const Component& original, Transform* parent, bool worldSpace);
    static Component* FindFirstComponent(bool includeInactive, bool (*match)(const Component*));
    static std::vector<Component*> AllComponents(bool includeInactive);

    ObjectId id_ = 0;
    std::string name_;
    bool destroyed_ = false;
};

} // namespace Engine
