/*
 * Gives game objects their lookups, hierarchy queries, component ownership and messages by name.
 * The static functions go through the world that is current at the call, and hierarchy questions
 * are answered by the transform each object makes for itself. Attached components are stored here
 * first and then announced to the world. A broadcast sends the message to each object of the tree
 * in turn, and each object offers it to its components through MethodRegistry.
 */
#include "engine/core/GameObject.h"

#include "engine/core/MethodRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"

namespace Engine {

namespace {
// Creation can't go on without a world, so this throws with the caller's name in front; the Find
// functions below return null or an empty list instead.
World& CurrentWorld(const char* caller) {
    World* world = World::Current();
    if (!world) throw InvalidOperationException(std::string(caller) + ": no world is running");
    return *world;
}
} // namespace

// The transform is linked by hand instead of through AttachComponent, so OnComponentAttached is
// not called for it. transform_ is a plain pointer into components_, which owns it, and must be
// taken before the move.
GameObject::GameObject(World& world, std::string name) : Object(std::move(name)), world_(&world) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return CurrentWorld("GameObject::Create").CreateGameObject(std::move(name)); }

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* world = World::Current();
    return world ? world->Find(nameOrPath) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    World* world = World::Current();
    return world ? world->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    World* world = World::Current();
    return world ? world->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

GameObject* GameObject::ParentObject() const {
    return transform_->Parent() ? &transform_->Parent()->GetGameObject() : nullptr;
}

std::size_t GameObject::ChildObjectCount() const { return transform_->Children().size(); }

// The index must be below ChildObjectCount().
GameObject& GameObject::ChildObject(std::size_t index) const { return transform_->Children()[index]->GetGameObject(); }

Scene& GameObject::GetScene() const {
    // Only the root's scene_ is read: an object under a parent belongs to whatever scene its
    // topmost ancestor is in, whatever its own scene_ holds.
    const Transform* t = transform_;
    while (t->parent_) t = t->parent_;
    return *t->GetGameObject().scene_;
}

void GameObject::SetLayer(int layer) {
    // A rejected value leaves the old layer in place. The range matches the 32 bits of a
    // LayerMask.
    if (layer < 0 || layer > 31) {
        Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again must not refresh the world. The new value is stored first
    // because RefreshActive gets only the object, not the flag.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->RefreshActive(*this);
}

// Takes ownership of the component. The reference stays good after the move, since only the
// pointer changes hands, and the back pointer is set before the world hears of the component. A
// clone function the component already has is kept.
void GameObject::AttachComponent(std::unique_ptr<Component> component, Component::CloneFn cloneFn) {
    Component& c = *component;
    c.gameObject_ = this;
    if (!c.cloneFn_) c.cloneFn_ = cloneFn;
    components_.push_back(std::move(component));
    world_->OnComponentAttached(c);
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> all;
    all.reserve(components_.size());
    for (const auto& c : components_) all.push_back(c.get());
    return all;
}

int GameObject::SendMessage(std::string_view methodName, const MethodValue& argument,
                            SendMessageOptions options) const {
    // Counts the components whose method really ran: with three components, one lacking the method
    // and one refusing the argument, the result is 1. An inactive object gets nothing and returns
    // 0.
    int received = 0;
    if (activeInHierarchy_) {
        // By id: a receiver may add or destroy components of this object.
        std::vector<ObjectId> ids;
        ids.reserve(components_.size());
        for (const auto& c : components_) ids.push_back(c->GetInstanceID());
        for (ObjectId id : ids) {
            // A component destroyed by an earlier receiver is no longer found and is skipped; one
            // added meanwhile is not in the list and misses this message.
            auto* c = static_cast<Component*>(Object::FindById(id));
            if (c && MethodRegistry::Invoke(*c, methodName, argument) == InvokeStatus::Invoked) ++received;
        }
    }
    if (received == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + std::string(methodName) + " has no receiver!", this);
    return received;
}

int GameObject::SendMessage(std::string_view methodName) const {
    return SendMessage(methodName, MethodValue{}, SendMessageOptions::DontRequireReceiver);
}

int GameObject::BroadcastMessage(std::string_view methodName, const MethodValue& argument,
                                 SendMessageOptions options) const {
    // The tree is listed before anything is sent, so receivers may create, move or destroy objects
    // without disturbing the walk.
    std::vector<ObjectId> ids;
    VisitTree(false, [&ids](GameObject& go) {
        ids.push_back(go.GetInstanceID());
        return true;
    });
    // Objects are asked without requiring a receiver, so a missing one is reported once for the
    // whole tree, not per object. Counts of 2, 0 and 1 from three objects return 3.
    int received = 0;
    for (ObjectId id : ids)
        if (auto* go = static_cast<GameObject*>(Object::FindById(id)))
            received += go->SendMessage(methodName, argument, SendMessageOptions::DontRequireReceiver);
    if (received == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("BroadcastMessage " + std::string(methodName) + " has no receiver!", this);
    return received;
}

} // namespace Engine
