/*
 * Gives each Object an id backed by a slot table and rewires handles when a tree is cloned. The
 * constructors take a slot and MarkDestroyed or the destructor gives it back, while FindById reads
 * the same table through the published Detail::objectSlots view. During a clone, copied handles
 * enlist in the active CloneContext, original and copy ids are paired through Map, and Remap then
 * redirects the enlisted handles. The static functions of Object forward to the world of their
 * argument, or to the current world for searches.
 */
#include "engine/core/Object.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/CloneContext.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"

namespace Engine {

namespace {

// Main thread only, like every object. Never destroyed: objects of static lifetime may still
// go away (and look others up) after the statics of this file.
struct Registry {
    std::vector<Detail::ObjectSlot> slots;
    std::vector<std::uint32_t> freeSlots;

    // Growing the vector may move its storage, so the view that FindById reads has to be refreshed
    // after each push_back. Reusing a slot changes it in place and needs no refresh.
    void Publish() {
        Detail::objectSlots.data = slots.data();
        Detail::objectSlots.count = static_cast<std::uint32_t>(slots.size());
    }

    ObjectId Add(Object* obj) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
            Publish();
        }
        Detail::ObjectSlot& slot = slots[index];
        slot.object = obj;
        // The generation moves on here, not in Remove. The first object in slot 0 gets generation
        // 1 and id 0x100000001; after its removal the next one there gets 0x200000001, so the old
        // id no longer matches.
        ++slot.generation;
        return (static_cast<ObjectId>(slot.generation) << 32) | (static_cast<ObjectId>(index) + 1);
    }

    void Remove(ObjectId id) {
        // Id 0 wraps to index 0xffffffff and fails the range test. A removed id still matches its
        // slot until the slot is reused, so removing it twice would list the slot as free twice;
        // callers guard against that with destroyed_.
        const auto index = static_cast<std::uint32_t>(id & 0xffffffffu) - 1;
        if (index >= slots.size() || slots[index].generation != static_cast<std::uint32_t>(id >> 32)) return;
        slots[index].object = nullptr;
        freeSlots.push_back(index);
    }
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

// --- clone bookkeeping -------------------------------------------------------------------------------

namespace Detail {

ObjectSlots objectSlots;
thread_local CloneContext* activeClone = nullptr;

void TrackRef(ObjectRef* ref) {
    if (activeClone) activeClone->refs.insert(ref);
}

// A handle that dies during the clone, such as a temporary, has to leave the set, or Remap would
// write through a dangling pointer.
void UntrackRef(ObjectRef* ref) {
    if (activeClone) activeClone->refs.erase(ref);
}

namespace {
// Shared by nested clones on this thread: each context uses the tail that starts at its
// firstPair_.
thread_local std::vector<std::pair<ObjectId, ObjectId>> clonePairs;
} // namespace

// previous_ saves the outer context before the body replaces it, so contexts must end in reverse
// order of their creation.
CloneContext::CloneContext() : previous_(activeClone), firstPair_(clonePairs.size()) { activeClone = this; }

CloneContext::~CloneContext() {
    activeClone = previous_;
    clonePairs.resize(firstPair_);
}

// Each original is copied once per clone, so its id is mapped once.
void CloneContext::Map(ObjectId from, ObjectId to) { clonePairs.emplace_back(from, to); }

// Sorts this context's pairs by original id and looks each handle up by binary search. With pairs
// 5 to 9 and 7 to 10, a handle to 7 becomes 10; one to 6 lands on the 7 entry, differs, and stays
// as it is. SetId does not enlist, so refs is not modified while it is walked.
void CloneContext::Remap() {
    const auto first = clonePairs.begin() + static_cast<std::ptrdiff_t>(firstPair_);
    const auto last = clonePairs.end();
    std::sort(first, last);
    for (ObjectRef* ref : refs) {
        const ObjectId id = ref->Id();
        auto it = std::lower_bound(first, last, id, [](const auto& pair, ObjectId key) { return pair.first < key; });
        if (it != last && it->first == id) ref->SetId(it->second);
    }
    refs.clear();
}

} // namespace Detail

// --- Object --------------------------------------------------------------------------------------------

Object::Object(std::string name) : id_(TheRegistry().Add(this)), name_(std::move(name)) {}

Object::Object(const Object& other) : id_(TheRegistry().Add(this)), name_(other.name_) {}

// Only the name is taken over; the id and the destroyed state belong to the target, and handles to
// it stay valid.
Object& Object::operator=(const Object& other) {
    name_ = other.name_;
    return *this;
}

// After MarkDestroyed the slot is already on the free list and may hold another object, so it is
// not released again.
Object::~Object() {
    if (!destroyed_) TheRegistry().Remove(id_);
}

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    TheRegistry().Remove(id_);
}

namespace {
// Null for a component that is not attached and for objects that are neither scene objects nor
// components; callers then act without a world.
World* WorldOf(Object* obj) {
    if (auto* go = dynamic_cast<SceneObject*>(obj)) return &go->GetWorld();
    if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->IsAttached()) return &c->GetSceneObject().GetWorld();
    }
    return nullptr;
}
} // namespace

// With no world there is nobody to run the delay: the object is marked at once, its handles read
// null, and its memory stays with its owner.
void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    if (World* world = WorldOf(obj)) world->Destroy(obj, delay);
    else obj->MarkDestroyed();
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (World* world = WorldOf(obj)) world->DestroyImmediate(obj);
    else obj->MarkDestroyed();
}

void Object::KeepAcrossScenes(Object* obj) {
    if (!obj) return;
    if (World* world = WorldOf(obj)) world->KeepAcrossScenes(obj);
}

// The world that owns the original makes the copy, so no current world is needed.
SceneObject& Object::Instantiate(const SceneObject& original, Transform* parent, bool instantiateInWorldSpace) {
    return original.GetWorld().Instantiate(original, parent, instantiateInWorldSpace);
}

SceneObject& Object::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return original.GetWorld().Instantiate(original, position, rotation, parent);
}

Component& Object::InstantiateComponent(const Component& original, Transform* parent, bool worldSpace) {
    return original.GetSceneObject().GetWorld().InstantiateComponent(original, parent, worldSpace);
}

Component* Object::FindFirstComponent(bool includeInactive, bool (*match)(const Component*)) {
    World* world = World::Current();
    return world ? world->FindFirstComponent(includeInactive, match) : nullptr;
}

std::vector<Component*> Object::AllComponents(bool includeInactive) {
    World* world = World::Current();
    return world ? world->AllComponents(includeInactive) : std::vector<Component*>{};
}

} // namespace Engine
