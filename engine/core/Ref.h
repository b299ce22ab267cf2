#pragma once
// Handles to objects that outlive a frame: an id looked up on every use, so a handle to a destroyed
// object reads null instead of dangling. Handles held by components are remapped when the tree that
// holds them is cloned: a handle into the cloned tree then names the copy, one to outside stays.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"

namespace Engine {

class ObjectRef;

namespace Detail {
// Set while a tree is being cloned on this thread; handles copied meanwhile enlist for remapping.
struct CloneContext;
extern thread_local CloneContext* activeClone;
void TrackRef(ObjectRef* ref);
void UntrackRef(ObjectRef* ref);
} // namespace Detail

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(const Object* obj) : id_(obj ? obj->InstanceId() : 0) {}
    ObjectRef(const ObjectRef& other) : id_(other.id_) { Enlist(); }
    ObjectRef& operator=(const ObjectRef& other) {
        id_ = other.id_;
        Enlist();
        return *this;
    }
    ~ObjectRef() {
        if (Detail::activeClone) [[unlikely]]
            Detail::UntrackRef(this);
    }

    Object* Get() const { return id_ ? Object::FindById(id_) : nullptr; }
    ObjectId Id() const { return id_; }
    bool IsNull() const { return Get() == nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { id_ = 0; }

    // Two handles are equal when they name the same live object, or are both null
    // (a destroyed object compares equal to null).
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const ObjectRef& a, std::nullptr_t) { return a.Get() == nullptr; }

protected:
    void SetId(ObjectId id) { id_ = id; }
    friend struct Detail::CloneContext;

private:
    void Enlist() {
        if (Detail::activeClone) [[unlikely]]
            Detail::TrackRef(this);
    }
    ObjectId id_ = 0;
};

// Typed handle. Constructed only from a T*, and remapped only onto a copy of the same object,
// so the object behind the id is always a T.
template <typename T>
class Ref : public ObjectRef {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : ObjectRef(obj) {}
    Ref(T& obj) : ObjectRef(&obj) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ObjectRef(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(ObjectRef::Get()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
};

} // namespace Engine
