/*
 * Implements scene nodes: building them with their transform, attaching components, finding their
 * scene and passing messages by method name. Lookups by name or tag go to the current world, while
 * activation and newly attached components are reported to the world that owns the object.
 * Messages are delivered from lists of ids taken beforehand, because receivers may change the tree
 * while it is being served.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/MethodRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"

namespace Engine {

namespace {
World& CurrentWorld(const char* caller) {
    World* world = World::Current();
    if (!world) throw InvalidOperationException(std::string(caller) + ": no world is running");
    return *world;
}
} // namespace

// The transform is placed directly rather than through AttachComponent, so it is always the first
// component and the world gets no OnComponentAttached call for it. The fields AddComponent and
// AttachComponent would fill in, such as gameObject_ and hearsTriggers_, are therefore set by hand
// where needed.
SceneObject::SceneObject(World& world, std::string name, std::size_t componentRoom)
    : Object(std::move(name)), world_(&world) {
    components_.reserve(componentRoom);
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    transform_->gameObject_ = this;
    transform_->hearsTriggers_ = false;
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name) { return CurrentWorld("SceneObject::Create").CreateSceneObject(std::move(name)); }

SceneObject* SceneObject::Find(std::string_view nameOrPath) {
    World* world = World::Current();
    return world ? world->Find(nameOrPath) : nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    World* world = World::Current();
    return world ? world->FindWithTag(tag) : nullptr;
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
    World* world = World::Current();
    return world ? world->FindAllWithTag(tag) : std::vector<SceneObject*>{};
}

SceneObject* SceneObject::ParentObject() const {
    return transform_->Parent() ? &transform_->Parent()->GetSceneObject() : nullptr;
}

std::size_t SceneObject::ChildObjectCount() const { return transform_->Children().size(); }

SceneObject& SceneObject::ChildObject(std::size_t index) const { return transform_->Children()[index]->GetSceneObject(); }

// Climbs to the root and reads scene_ there, so the answer for a child follows its root and not
// the child's own scene_ field.
Scene& SceneObject::GetScene() const {
    const Transform* t = transform_;
    while (t->parent_) t = t->parent_;
    return *t->GetSceneObject().scene_;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A game object can only be in one layer. The layer needs to be in the range [0...31]", this);
        return;
    }
    layer_ = layer;
}

// Changes only the object's own flag; activeInHierarchy_ is left to the world, which is called
// after the new value is in place.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_->RefreshActive(*this);
}

// The back pointer and clone function are set before the world hears of the component. A clone
// function already present is kept. The reference c stays good after the move, since only
// ownership changes hands.
void SceneObject::AttachComponent(std::unique_ptr<Component> component, Component::CloneFn cloneFn) {
    Component& c = *component;
    c.gameObject_ = this;
    if (!c.cloneFn_) c.cloneFn_ = cloneFn;
    components_.push_back(std::move(component));
    world_->OnComponentAttached(c);
}

std::vector<Component*> SceneObject::Components() const {
    std::vector<Component*> all;
    all.reserve(components_.size());
    for (const auto& c : components_) all.push_back(c.get());
    return all;
}

int SceneObject::SendMessage(std::string_view methodName, const MethodValue& argument,
                            SendMessageOptions options) const {
    int received = 0;
    // An inactive object delivers nothing, so with RequireReceiver it ends in the error below.
    if (activeInHierarchy_) {
        // By id: a receiver may add or destroy components of this object.
        std::vector<ObjectId> ids;
        ids.reserve(components_.size());
        for (const auto& c : components_) ids.push_back(c->InstanceId());
        for (ObjectId id : ids) {
            // A component destroyed by an earlier receiver looks up to null and is skipped; one
            // added meanwhile is not in the list and misses this message. The cast holds because
            // the ids were taken from components.
            auto* c = static_cast<Component*>(Object::FindById(id));
            if (c && MethodRegistry::Invoke(*c, methodName, argument) == InvokeStatus::Invoked) ++received;
        }
    }
    if (received == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("SendMessage " + std::string(methodName) + " has no receiver!", this);
    return received;
}

int SceneObject::SendMessage(std::string_view methodName) const {
    return SendMessage(methodName, MethodValue{}, SendMessageOptions::DontRequireReceiver);
}

// Gathers the active part of the tree first, then sends. The result counts components, not
// objects: two receivers on the root and one on a child give 3.
int SceneObject::BroadcastMessage(std::string_view methodName, const MethodValue& argument,
                                 SendMessageOptions options) const {
    std::vector<ObjectId> ids;
    VisitTree(false, [&ids](SceneObject& go) {
        ids.push_back(go.InstanceId());
        return true;
    });
    int received = 0;
    // Each object is sent to without requiring a receiver, so a missing one is reported once for
    // the whole tree instead of once per object.
    for (ObjectId id : ids)
        if (auto* go = static_cast<SceneObject*>(Object::FindById(id)))
            received += go->SendMessage(methodName, argument, SendMessageOptions::DontRequireReceiver);
    if (received == 0 && options == SendMessageOptions::RequireReceiver)
        Debug::LogError("BroadcastMessage " + std::string(methodName) + " has no receiver!", this);
    return received;
}

} // namespace Engine
