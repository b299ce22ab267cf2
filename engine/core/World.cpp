/*
 * Owns the scenes and scene objects and drives components through creation, enabling, start, the
 * per-step callbacks and destruction. Changes of activity go through RefreshActive, which settles
 * the flags and then calls ActivateComponent or DeactivateComponent. Newly enabled components wait
 * in queues until PreparePhase starts them and merges them into the sorted update lists that
 * RunPhase loops over. Callbacks can destroy or change nearly anything, so the code holds object
 * ids across them and resolves these again afterwards. Destroy queues a request for RunDestroys,
 * while DestroyImmediate does the work at once.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/CloneContext.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/PhaseProbe.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {

namespace {
// The first world constructed takes this place by itself; destroying the current world leaves it
// null, even if others exist.
World* currentWorld = nullptr;
// Shared by all worlds; null means that RunPhase calls the components directly.
ComponentCallRunner callRunner = nullptr;

// Apart from the direct loop of a phase, which stays as tight as without a runner.
template <typename Entries>
[[gnu::noinline]] void CallThroughRunner(const Entries& updates, ComponentCallRunner runner, ComponentCallback callback) {
    // By index: entries are only nulled during the phase, never moved.
    for (std::size_t i = 0; i < updates.size(); ++i)
        if (Component* c = updates[i].component) runner(*c, callback);
}

// The cast is unchecked, so the id must belong to a T. Callers test for null, which is how they
// notice that a callback destroyed the object.
template <typename T>
T* Resolve(ObjectId id) {
    return static_cast<T*>(Object::FindById(id));
}

// Order 0 with sequence 5 comes before order 0 with sequence 9 but after order -10 with sequence
// 20. Sequences are handed out once per attachment, so no two listed components tie and binary
// search finds the exact entry.
bool UpdateKeyLess(int orderA, std::uint64_t seqA, int orderB, std::uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}

// Needs an attached component, because it goes through the owner.
bool IsTransform(const Component& c) { return &c == &c.GetSceneObject().GetTransform(); }

// Pre-order ids of `go` and its descendants.
void CollectTree(const SceneObject& go, std::vector<ObjectId>& out) {
    out.push_back(go.InstanceId());
    for (const Transform* child : go.GetTransform().Children()) CollectTree(child->GetSceneObject(), out);
}

// A snapshot, so callbacks can add or remove components while the caller loops over the ids.
std::vector<ObjectId> ComponentIds(const SceneObject& go) {
    std::vector<ObjectId> ids;
    for (Component* c : go.Components()) ids.push_back(c->InstanceId());
    return ids;
}

void StopRoutines(Component& c) {
    if (!c.IsAttached()) return;
    c.StopAllRoutines();
}
} // namespace

World::World() {
    // The last argument is the loaded flag. The template scene has it off, so RefreshActive treats
    // objects there as inactive and they get no callbacks from it.
    keptScene_.reset(new Scene(*this, "KeepAcrossScenes", -1, nextSceneHandle_++, true));
    templateScene_.reset(new Scene(*this, "Templates", -1, nextSceneHandle_++, false));
    activeScene_ = &NewScene("Untitled", -1, true);
    if (!currentWorld) currentWorld = this;
}

World::~World() {
    // Keeps UnloadScene from putting a new "Untitled" scene in place of the last one, which would
    // make the loop below endless.
    tearingDown_ = true;
    // Scenes in load order, then the kept scene, then the templates, as an application shuts down.
    while (!scenes_.empty()) UnloadScene(*scenes_.front());
    for (Scene* scene : {keptScene_.get(), templateScene_.get()}) {
        while (!scene->roots_.empty()) DestroySceneObjectNow(*scene->roots_.front());
    }
    objects_.clear();
    if (currentWorld == this) currentWorld = nullptr;
}

World* World::Current() { return currentWorld; }

void World::SetCurrent(World* world) { currentWorld = world; }

// --- scenes ------------------------------------------------------------------------------------------

Scene& World::NewScene(std::string name, int buildIndex, bool loaded) {
    ++hierarchyVersion_;
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name), buildIndex, nextSceneHandle_++, loaded)));
    return *scenes_.back();
}

Scene& World::CreateScene(std::string name, int buildIndex) { return NewScene(std::move(name), buildIndex, true); }

bool World::SetActiveScene(Scene& scene) {
    // Compares addresses without reading the scene. The kept and template scenes are not in
    // scenes_ and so cannot become active.
    const bool loaded = std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (!loaded) {
        Debug::LogError("SetActiveScene failed: scene '" + scene.Name() + "' is not loaded");
        return false;
    }
    activeScene_ = &scene;
    return true;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> loaded;
    for (const auto& s : scenes_) loaded.push_back(s.get());
    return loaded;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->Name() == name) return s.get();
    return nullptr;
}

Scene* World::FindScene(SceneHandle handle) const {
    for (const auto& s : scenes_)
        if (s->Handle() == handle) return s.get();
    // The kept scene can be found by handle but not by name; the template scene by neither.
    if (keptScene_->Handle() == handle) return keptScene_.get();
    return nullptr;
}

void World::UnloadScene(Scene& scene) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (it == scenes_.end()) {
        Debug::LogError("UnloadScene failed: scene '" + scene.Name() + "' is not loaded");
        return;
    }
    while (!scene.roots_.empty()) DestroySceneObjectNow(*scene.roots_.front());
    // A destroy callback may have loaded or unloaded scenes: find it again.
    it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // Taking ownership keeps the scene alive past the erase, so its address can still be compared
    // with activeScene_. It is freed on return.
    std::unique_ptr<Scene> dropped = std::move(*it);
    scenes_.erase(it);
    ++hierarchyVersion_;
    if (activeScene_ == dropped.get()) {
        // CreateSceneObject falls back on the active scene, so a replacement is needed: the oldest
        // one left, or a new empty one. During teardown it becomes null instead.
        if (!scenes_.empty()) activeScene_ = scenes_.front().get();
        else if (!tearingDown_) activeScene_ = &NewScene("Untitled", -1, true);
        else activeScene_ = nullptr;
    }
}

void World::MoveSceneObjectToScene(SceneObject& go, Scene& scene) {
    // A child has no scene entry of its own, since RemoveRoot cleared it when the object got its
    // parent.
    if (go.GetTransform().Parent()) {
        Debug::LogError("MoveSceneObjectToScene: '" + go.Name() + "' is not a root object", &go);
        return;
    }
    if (go.scene_ == &scene) return;
    RemoveRoot(go);
    AddRoot(go, scene);
    // The two scenes may differ in their loaded flag, so a move out of the templates can activate
    // the whole tree.
    RefreshActive(go);
}

void World::AddRoot(SceneObject& go, Scene& scene, int index) {
    ++hierarchyVersion_;
    go.scene_ = &scene;
    auto& roots = scene.roots_;
    // A negative index or one past the end appends. With three roots, 1 inserts before the second
    // and 3 goes last.
    if (index < 0 || index >= static_cast<int>(roots.size())) roots.push_back(&go);
    else roots.insert(roots.begin() + index, &go);
}

void World::RemoveRoot(SceneObject& go) {
    ++hierarchyVersion_;
    if (!go.scene_) return;
    auto& roots = go.scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), &go);
    if (it != roots.end()) roots.erase(it);
    go.scene_ = nullptr;
}

// --- objects -----------------------------------------------------------------------------------------

SceneObject& World::CreateSceneObject(std::string name, Scene* scene) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name))));
    SceneObject& go = *objects_.back();
    // worldIndex_ must match the slot in objects_, because FreeSceneObject uses it to find the
    // object without a search.
    go.worldIndex_ = objects_.size() - 1;
    Scene& target = scene ? *scene : *activeScene_;
    AddRoot(go, target);
    // With no parent, the state follows from the scene's loaded flag.
    go.activeInHierarchy_ = target.IsLoaded();
    return go;
}

// Copies one object and then recurses into its children. Needs the clone context that Instantiate
// opens: each original id is mapped to its copy there, ready for Remap once the tree is complete.
SceneObject& World::CloneTree(const SceneObject& source, Transform* parentCopy, std::string name) {
    auto* context = Detail::activeClone;
    objects_.push_back(
        std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name), source.components_.size())));
    SceneObject& copy = *objects_.back();
    copy.worldIndex_ = objects_.size() - 1;
    copy.tag_ = source.tag_;
    copy.layer_ = source.layer_;
    copy.activeSelf_ = source.activeSelf_;
    copy.activeInHierarchy_ = false; // created by RefreshActive once the whole copy is in place
    context->Map(source.InstanceId(), copy.InstanceId());

    Transform& t = *copy.transform_;
    const Transform& st = *source.transform_;
    t.localPosition_ = st.localPosition_;
    t.localRotation_ = st.localRotation_;
    t.localScale_ = st.localScale_;
    t.eulerHint_ = st.eulerHint_;
    t.eulerHintValid_ = st.eulerHintValid_;
    // The rotation was written directly, without its setter, so the stamp has to be set by hand.
    t.RotationChanged();
    t.children_.reserve(st.children_.size());
    context->Map(st.InstanceId(), t.InstanceId());
    if (parentCopy) {
        // Linked by hand because SetParent would also refresh the active state and could run
        // callbacks on a half-built copy.
        t.parent_ = parentCopy;
        parentCopy->children_.push_back(&t);
        ++hierarchyVersion_;
    }

    // Slot 0 is the transform, which the copy already has and which was filled in above.
    for (std::size_t i = 1; i < source.components_.size(); ++i) {
        const Component& original = *source.components_[i];
        std::unique_ptr<Component> clone = original.CloneComponent();
        if (!clone) {
            Debug::LogError("[Instantiate] '" + source.Name() + "': component " + original.TypeName() +
                                " cannot be copied; the copy goes without it",
                            &source);
            continue;
        }
        context->Map(original.InstanceId(), clone->InstanceId());
        // A clone of another class than the original's is called in every step.
        if (typeid(*clone) != typeid(original)) {
            clone->ownSteps_ = Component::kAllSteps;
            clone->hearsTriggers_ = true;
        }
        copy.AttachComponent(std::move(clone), original.cloneFn_);
    }
    // Children keep their names; the "(Clone)" suffix goes to the root of the copy alone.
    for (const Transform* child : st.children_) CloneTree(child->GetSceneObject(), &t, child->GetSceneObject().Name());
    return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, Transform* parent, bool instantiateInWorldSpace) {
    SceneObject* root = nullptr;
    {
        std::string name;
        // The 7 extra characters are the length of "(Clone)", so the name is built with at most
        // one allocation.
        name.reserve(original.Name().size() + 7);
        name.append(original.Name()).append("(Clone)");
        Detail::CloneContext context;
        root = &CloneTree(original, nullptr, std::move(name));
        // Runs after the whole tree is mapped, so a reference to an object copied late is known as
        // well. The block then ends the context before RefreshActive, whose callbacks may call
        // Instantiate again.
        context.Remap();
    }
    Transform& t = *root->transform_;
    if (parent) {
        t.parent_ = parent;
        t.RotationChanged();
        parent->children_.push_back(&t);
        ++hierarchyVersion_;
        // Without this flag the copied local pose counts relative to the new parent. The local
        // scale stays that of the original either way.
        if (instantiateInWorldSpace) {
            t.SetPosition(original.transform_->Position());
            t.SetRotation(original.transform_->Rotation());
        }
    } else {
        AddRoot(*root, *activeScene_);
        // The local pose of a parented original is relative to a parent the copy does not have, so
        // its world pose is used. For a root original both are the same.
        if (instantiateInWorldSpace || original.transform_->parent_) {
            t.localPosition_ = original.transform_->Position();
            t.localRotation_ = original.transform_->Rotation();
            t.eulerHintValid_ = false;
            t.RotationChanged();
        }
    }
    // Callbacks of the copy start here, when its links and pose are set.
    RefreshActive(*root);
    return *root;
}

SceneObject& World::Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    SceneObject* root = nullptr;
    {
        // Placed before anything is created, so OnCreate already sees the final pose.
        CreationBatch batch(*this);
        // Inside the batch, activation is merely queued. The false saves working out a world pose
        // that the next line replaces.
        root = &Instantiate(original, parent, false);
        root->transform_->SetPositionAndRotation(position, rotation);
    }
    return *root;
}

Component& World::InstantiateComponent(const Component& original, Transform* parent, bool instantiateInWorldSpace) {
    const SceneObject& source = original.GetSceneObject();
    const auto& list = source.components_;
    // The position in the component list, used to look for the counterpart in the copy.
    const auto index = static_cast<std::size_t>(
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &original; }) - list.begin());
    const int lost = static_cast<int>(index);
    SceneObject& copy = Instantiate(source, parent, instantiateInWorldSpace);
    // Components that could not be copied are missing from the copy: match by type among the rest.
    if (index < copy.components_.size() && typeid(*copy.components_[index]) == typeid(original))
        return *copy.components_[index];
    // If the original is at 3 and component 1 was not copied, the counterpart sits at 2. When slot
    // 3 is absent or of another type, the first component of the exact type is returned.
    for (const auto& c : copy.components_)
        if (typeid(*c) == typeid(original)) return *c;
    throw InvalidOperationException("Instantiate: component " + std::to_string(lost) + " of '" + source.Name() +
                                    "' cannot be copied");
}

// Marks and queues; the object stays alive until a RunDestroys call that reaches its due time. The
// mark makes later requests do nothing, so asking for 5 seconds and then for 0 still waits 5.
void World::Destroy(Object* obj, float delay) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* go = dynamic_cast<SceneObject*>(obj)) {
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->IsAttached() && IsTransform(*c)) {
            Debug::LogError("Destroying the Transform of '" + c->GetSceneObject().Name() +
                                "' is not allowed; destroy the game object instead",
                            c);
            return;
        }
        if (c->destroyQueued_) return;
        c->destroyQueued_ = true;
    }
    // At time 10 a delay of 2 is due at 12, and a negative delay counts as 0. The clock is scaled
    // time, so a time scale of 0 holds the delay. The id is stored because the object may be
    // destroyed sooner by other means.
    pendingDestroys_.push_back({obj->InstanceId(), Time::timeAsDouble() + std::max(0.0f, delay)});
}

// Callbacks run and the memory is freed before this returns, unless the object is already being
// destroyed further up the call stack. Pointers to it must not be used afterwards.
void World::DestroyImmediate(Object* obj) {
    if (!obj || obj->IsDestroyed()) return;
    if (auto* go = dynamic_cast<SceneObject*>(obj)) DestroySceneObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->IsAttached() && IsTransform(*c)) {
            Debug::LogError("Destroying the Transform of '" + c->GetSceneObject().Name() +
                                "' is not allowed; destroy the game object instead",
                            c);
            return;
        }
        DestroyComponentNow(*c);
    }
}

void World::KeepAcrossScenes(Object* obj) {
    SceneObject* go = dynamic_cast<SceneObject*>(obj);
    // A component stands for the object it is attached to.
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj); c && c->IsAttached()) go = &c->GetSceneObject();
    if (!go) return;
    if (go->GetTransform().Parent()) {
        Debug::LogWarning("KeepAcrossScenes only works for root objects or components on root objects.", go);
        return;
    }
    // UnloadScene searches scenes_, which does not hold the kept scene, so objects there outlive
    // scene changes.
    MoveSceneObjectToScene(*go, *keptScene_);
}

// Disables, calls OnDestroy, stops routines, leaves the update lists and then frees. After each of
// the two callbacks the id is resolved again, because a callback may already have freed the
// component.
void World::DestroyComponentNow(Component& c) {
    if (c.IsDestroyed()) return;
    SceneObject& go = c.GetSceneObject();
    if (go.destroying_) return; // its object is going away and takes it along
    const ObjectId id = c.InstanceId();
    DeactivateComponent(c);
    if (!Resolve<Component>(id)) return;
    // A component that never got OnCreate gets no OnDestroy.
    if (c.awake_) {
        c.awake_ = false; // no second OnDestroy if the callback destroys it again
        c.OnDestroy();
        if (!Resolve<Component>(id)) return;
    }
    StopRoutines(c);
    // The update entries hold raw pointers, so they must be cleared before the erase below frees
    // the component.
    RemoveFromUpdates(c);
    c.MarkDestroyed();
    auto& list = go.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    ++hierarchyVersion_;
}

void World::DestroySceneObjectNow(SceneObject& root) {
    if (root.IsDestroyed() || root.destroying_) return;
    // Makes a nested destroy of the same object return at once, and leaves its components to this
    // call.
    root.destroying_ = true;
    // Callbacks may change the tree: notify until no object of it is left unnotified, then free it.
    std::vector<ObjectId> notified;
    // If the first pass notifies R and A and a callback hangs B under A, the second pass notifies
    // B alone. A third finds nothing new and ends the loop.
    for (;;) {
        std::vector<ObjectId> tree;
        if (!root.IsDestroyed()) CollectTree(root, tree);
        std::vector<ObjectId> fresh;
        for (ObjectId id : tree)
            if (std::find(notified.begin(), notified.end(), id) == notified.end()) fresh.push_back(id);
        if (fresh.empty()) break;
        // The whole batch is disabled before the first OnDestroy, so no component in it sees a
        // sibling destroyed while still enabled itself.
        for (ObjectId id : fresh) {
            auto* go = Resolve<SceneObject>(id);
            if (!go) continue;
            for (ObjectId cid : ComponentIds(*go))
                if (auto* c = Resolve<Component>(cid)) DeactivateComponent(*c);
        }
        for (ObjectId id : fresh) {
            auto* go = Resolve<SceneObject>(id);
            if (!go) continue;
            for (ObjectId cid : ComponentIds(*go)) {
                auto* c = Resolve<Component>(cid);
                if (!c) continue;
                if (c->awake_) {
                    c->awake_ = false; // no second OnDestroy if a callback destroys it again
                    c->OnDestroy();
                }
                // Resolved again, since OnDestroy may have freed the component.
                if (auto* still = Resolve<Component>(cid)) StopRoutines(*still);
            }
        }
        notified.insert(notified.end(), fresh.begin(), fresh.end());
        if (root.IsDestroyed()) break;
    }
    if (root.IsDestroyed()) return;
    Transform& t = *root.transform_;
    // Unlinked from outside first, so that no surviving parent or scene list points to freed
    // memory.
    if (t.parent_) {
        auto& siblings = t.parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        t.parent_ = nullptr;
        t.RotationChanged();
    } else {
        RemoveRoot(root);
    }
    std::vector<ObjectId> tree;
    CollectTree(root, tree);
    // The list is in pre-order, so reading it backwards frees children before their parents.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        if (auto* go = Resolve<SceneObject>(*it)) FreeSceneObject(*go);
}

void World::FreeSceneObject(SceneObject& go) {
    ++hierarchyVersion_;
    for (auto& c : go.components_) {
        RemoveFromUpdates(*c);
        c->MarkDestroyed();
    }
    go.MarkDestroyed();
    // Removes without shifting: freeing slot 1 of [A, B, C, D] swaps in D, gives it index 1 and
    // pops B. The order of objects_ therefore says nothing about age.
    const std::size_t index = go.worldIndex_;
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back(); // frees the object and its components
}

// --- lifecycle ---------------------------------------------------------------------------------------

void World::OnComponentAttached(Component& c) {
    ++hierarchyVersion_;
    // Sequence and order form the sort key of the update lists. Both are copied into the list
    // entries, so changing them while the component is listed would break the lookup in
    // RemoveFromUpdates.
    c.sequence_ = nextSequence_++;
    c.executionOrder_ = ExecutionOrder::Get(std::type_index(typeid(c)));
    if (c.GetSceneObject().ActiveInHierarchy()) ActivateComponent(c);
}

void World::OnEnabledChanged(Component& c) {
    if (c.enabled_) {
        // On an inactive object the flag alone changes; RefreshActive activates the component when
        // the object comes on.
        if (c.GetSceneObject().ActiveInHierarchy()) ActivateComponent(c);
    } else {
        DeactivateComponent(c);
    }
}

// Brings a component as far as its state allows: OnCreate once, OnEnable if it is enabled, then a
// place in a queue for the next PreparePhase. The flags make a repeated call do nothing new, so
// duplicate ids in a batch cause no second callback.
void World::ActivateComponent(Component& c) {
    if (batchDepth_ > 0) {
        batchedComponents_.push_back(c.InstanceId());
        return;
    }
    const ObjectId id = c.InstanceId();
    if (!c.awake_) {
        // Set before the callback, so a nested activation does not call OnCreate again. Disabled
        // components on active objects get OnCreate too.
        c.awake_ = true;
        c.OnCreate();
        // OnCreate may destroy the component or deactivate its object.
        if (!Resolve<Component>(id) || !c.GetSceneObject().ActiveInHierarchy()) return;
    }
    // Transforms stop here: they get no OnEnable, no Start and no place in the update lists.
    if (!c.enabled_ || c.enableCalled_ || IsTransform(c)) return;
    c.enableCalled_ = true;
    c.OnEnable();
    // OnEnable may have destroyed the component or disabled it again; the latter shows as a
    // cleared enableCalled_.
    if (!Resolve<Component>(id) || !c.enableCalled_) return;
    // Start waits for PreparePhase. A component started earlier skips it and goes back into the
    // lists through pendingInserts_. The queued flags stop quick toggling from adding an id twice.
    if (!c.started_) {
        if (!c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(id);
        }
    } else if (!c.inUpdateList_ && !c.insertQueued_) {
        c.insertQueued_ = true;
        pendingInserts_.push_back(id);
    }
}

void World::DeactivateComponent(Component& c) {
    if (!c.enableCalled_) return;
    // Cleared before the callback, so each OnEnable is matched by one OnDisable even if the
    // callback disables again. An id still in a queue is left there; PreparePhase checks this flag
    // and passes over it.
    c.enableCalled_ = false;
    RemoveFromUpdates(c);
    c.OnDisable();
}

void World::RefreshActive(SceneObject& go) {
    const Transform* parent = go.transform_->parent_;
    // For a root, the loaded flag of its scene plays the part of an active parent.
    const bool parentActive = parent ? parent->GetSceneObject().activeInHierarchy_ : go.GetScene().IsLoaded();
    // Flags first for the whole subtree, callbacks after: a callback sees the final state everywhere.
    // The ids go on the world's scratch list above what outer calls hold (a callback may come back
    // here) and are dropped on the way out, so the list keeps its room from one call to the next.
    std::vector<ObjectId>& scratch = activeScratch_;
    const std::size_t first = scratch.size();
    struct Drop {
        std::vector<ObjectId>& list;
        std::size_t size;
        ~Drop() { list.resize(size); } // also when a callback throws
    } drop{scratch, first};
    struct Walker {
        std::vector<ObjectId>& changed;
        void operator()(SceneObject& g, bool parentOn) {
            const bool on = parentOn && g.activeSelf_;
            if (on != g.activeInHierarchy_) {
                g.activeInHierarchy_ = on;
                changed.push_back(g.InstanceId());
            } else if (!on) {
                return; // nothing below an object that stays inactive changes
            }
            // Also goes down when this object stays active, since something below may still
            // differ.
            for (Transform* child : g.transform_->children_) (*this)(child->GetSceneObject(), on);
        }
    };
    Walker{scratch}(go, parentActive);
    const std::size_t changedEnd = scratch.size();

    // Indices, not iterators: callbacks may grow the list.
    for (std::size_t i = first; i < changedEnd; ++i) {
        auto* g = Resolve<SceneObject>(scratch[i]);
        if (!g) continue;
        // Read now rather than during the walk, because an earlier callback may have switched the
        // object again.
        const bool on = g->activeInHierarchy_;
        // The components as they are now; a callback may add or remove some.
        const std::size_t componentsFirst = scratch.size();
        for (const auto& c : g->components_) scratch.push_back(c->InstanceId());
        const std::size_t componentsEnd = scratch.size();
        for (std::size_t k = componentsFirst; k < componentsEnd; ++k) {
            const ObjectId cid = scratch[k];
            auto* c = Resolve<Component>(cid);
            // If a callback flipped the object, the nested call has already handled its
            // components. Testing c first matters: when g was freed its components went with it,
            // and g is not read.
            if (!c || g->activeInHierarchy_ != on) continue;
            if (on) {
                ActivateComponent(*c);
            } else {
                DeactivateComponent(*c);
                // Turning the object off ends its components' routines; OnEnabledChanged, for a
                // single disabled component, does not do this.
                if (auto* still = Resolve<Component>(cid)) StopRoutines(*still);
            }
        }
        scratch.resize(componentsFirst);
    }
}

void World::BeginCreationBatch() { ++batchDepth_; }

void World::EndCreationBatch() {
    // An end without a begin is ignored. Batches nest, and the outermost end does the activation.
    if (batchDepth_ == 0) return;
    if (--batchDepth_ > 0) return;
    std::vector<ObjectId> batched;
    // Taken out first, because the callbacks below may open a new batch that fills the list again.
    batched.swap(batchedComponents_);
    for (ObjectId id : batched) {
        auto* c = Resolve<Component>(id);
        // Objects made inactive during the batch are passed over; RefreshActive picks them up when
        // they come on.
        if (c && c->GetSceneObject().ActiveInHierarchy()) ActivateComponent(*c);
    }
}

// Clears the pointer but leaves the entry in place, because a phase may be looping over the lists
// by index. PreparePhase closes the holes later.
void World::RemoveFromUpdates(Component& c) {
    if (!c.inUpdateList_) return;
    c.inUpdateList_ = false;
    // Searching works among cleared entries as well, since each entry carries its own copy of the
    // key.
    auto it = std::lower_bound(updates_.begin(), updates_.end(), c, [](const UpdateEntry& e, const Component& key) {
        return UpdateKeyLess(e.order, e.sequence, key.executionOrder_, key.sequence_);
    });
    if (it != updates_.end() && it->component == &c) {
        it->component = nullptr;
        updatesHaveHoles_ = true;
        for (std::size_t step = 0; step < kStepKinds; ++step) {
            // Bit n of steps stands for stepLists_[n], so a value of 5 means lists 0 and 2.
            if (!(it->steps & (1u << step))) continue;
            auto& list = stepLists_[step];
            auto at = std::lower_bound(list.begin(), list.end(), *it, [](const UpdateEntry& e, const UpdateEntry& key) {
                return UpdateKeyLess(e.order, e.sequence, key.order, key.sequence);
            });
            if (at != list.end() && at->component == &c) at->component = nullptr;
        }
        return;
    }
    // Started in the current pass and not merged yet.
    for (UpdateEntry& e : staged_)
        if (e.component == &c) e.component = nullptr;
}

// Starts what is waiting, takes in re-enabled components, then brings the sorted lists up to date.
// New entries gather in staged_ so that updates_ is sorted at most once per call. The pass limit
// ends a chain of starts that keep enabling more; what is left waits for the next call.
void World::PreparePhase() {
    // Starts may enable further components; their starts run in the same pass.
    for (int pass = 0; pass < 1000 && (!pendingStarts_.empty() || !pendingInserts_.empty()); ++pass) {
        std::vector<Component*> starting;
        for (ObjectId id : pendingStarts_)
            if (auto* c = Resolve<Component>(id)) starting.push_back(c);
        pendingStarts_.clear();
        std::stable_sort(starting.begin(), starting.end(), [](const Component* a, const Component* b) {
            return UpdateKeyLess(a->executionOrder_, a->sequence_, b->executionOrder_, b->sequence_);
        });
        // Back to ids after sorting, because a Start may free components that come later in the
        // list.
        std::vector<ObjectId> startingIds;
        for (Component* c : starting) startingIds.push_back(c->InstanceId());
        for (ObjectId id : startingIds) {
            auto* c = Resolve<Component>(id);
            if (!c) continue;
            // Cleared before the checks, so a component disabled ahead of its Start can be queued
            // again when it is next enabled.
            c->startQueued_ = false;
            if (!c->enableCalled_ || c->started_) continue;
            // Set before the call: a component that toggles itself inside Start then takes the
            // insert path and is not started twice.
            c->started_ = true;
            c->Start();
            c = Resolve<Component>(id);
            if (c && c->enableCalled_ && !c->inUpdateList_) {
                // Set while the entry is still in staged_, which keeps the insert loop from adding
                // it again and lets RemoveFromUpdates find it there.
                c->inUpdateList_ = true;
                staged_.push_back({c, c->executionOrder_, c->sequence_, c->ownSteps_});
            }
        }
        // Swapped with a kept list, so both keep their room (no callback runs in this loop).
        std::vector<ObjectId>& inserts = insertScratch_;
        inserts.clear();
        inserts.swap(pendingInserts_);
        for (ObjectId id : inserts) {
            auto* c = Resolve<Component>(id);
            if (!c) continue;
            c->insertQueued_ = false;
            // The component may have been disabled, or staged by the loop above, since it was
            // queued.
            if (c->enableCalled_ && c->started_ && !c->inUpdateList_) {
                c->inUpdateList_ = true;
                staged_.push_back({c, c->executionOrder_, c->sequence_, c->ownSteps_});
            }
        }
    }
    bool added = false;
    // Entries cleared while staged belong to components that were disabled or destroyed in between
    // and are dropped here.
    for (const UpdateEntry& e : staged_)
        if (e.component) {
            updates_.push_back(e);
            added = true;
        }
    staged_.clear();
    const bool compacted = updatesHaveHoles_;
    if (updatesHaveHoles_) {
        updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                      [](const UpdateEntry& e) { return e.component == nullptr; }),
                       updates_.end());
        updatesHaveHoles_ = false;
    }
    if (added)
        std::sort(updates_.begin(), updates_.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
            return UpdateKeyLess(a.order, a.sequence, b.order, b.sequence);
        });
    // Filled from updates_ in order, so the step lists are sorted without a sort of their own. The
    // binary search in RemoveFromUpdates relies on that.
    if (added || compacted) {
        for (std::size_t step = 0; step < kStepKinds; ++step) {
            auto& list = stepLists_[step];
            list.clear();
            for (const UpdateEntry& e : updates_)
                if (e.steps & (1u << step)) list.push_back(e);
        }
    }
}

void World::RunStarts() { PreparePhase(); }

// Components enabled during the loop wait for the next PreparePhase; those disabled or destroyed
// have their entry cleared and are skipped when the loop reaches them.
void World::RunPhase(void (Component::*callback)(), std::uint8_t step) {
    PreparePhase();
    // These indices must agree with the bit positions by which PreparePhase fills the lists.
    const std::size_t index = step == Component::kUpdateStep ? 0 : step == Component::kPhysicsStep ? 1 : 2;
    const std::vector<UpdateEntry>& list = stepLists_[index];
    if (callRunner) {
        CallThroughRunner(list, callRunner, callback);
        return;
    }
    // By index: entries are only nulled during the phase, never moved.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].component;
        if (c) (c->*callback)();
    }
}

// Applies to all worlds, and null goes back to direct calls. A phase already running keeps the
// mode it began with.
void SetComponentCallRunner(ComponentCallRunner runner) { callRunner = runner; }

void World::RunPhysicsStep() { RunPhase(&Component::PhysicsStep, Component::kPhysicsStep); }

void World::RunUpdate() { RunPhase(&Component::Update, Component::kUpdateStep); }

void World::RunLateUpdate() { RunPhase(&Component::LateUpdate, Component::kLateUpdateStep); }

// Holes are not counted, nor are components still waiting for their Start.
std::size_t World::UpdatingCount() const {
    return static_cast<std::size_t>(
        std::count_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.component != nullptr; }));
}

// Splits the queue by due time: with now at 12, a request due at 12 is carried out and one due at
// 12.5 stays. The pass limit stops callbacks that keep requesting destroys; the rest waits for the
// next call.
void World::RunDestroys(double now) {
    // Destroys requested by OnDestroy callbacks are carried out in the same pass.
    for (int pass = 0; pass < 100 && !pendingDestroys_.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (const PendingDestroy& d : pendingDestroys_) (d.dueTime <= now ? due : later).push_back(d);
        if (due.empty()) break;
        // The queue holds the later requests before any callback runs, so new ones are added to it
        // and looked at in the next pass.
        pendingDestroys_.swap(later);
        for (const PendingDestroy& d : due)
            if (Object* obj = Object::FindById(d.id)) DestroyImmediate(obj);
    }
}

// Visits loaded scenes in load order, then the kept scene, until visit returns false. Templates
// are left out, so no lookup built on this finds them. The visitor must not change the hierarchy,
// because the live root lists are being iterated.
template <typename F>
void World::ForEachObject(bool includeInactive, F&& visit) const {
    std::vector<const Scene*> order;
    for (const auto& s : scenes_) order.push_back(s.get());
    order.push_back(keptScene_.get());
    for (const Scene* scene : order)
        for (SceneObject* root : scene->roots_) {
            bool keepGoing = root->VisitTree(includeInactive, [&](SceneObject& go) { return visit(go); });
            if (!keepGoing) return;
        }
}

// "/Car/Body" takes a root named "Car" and looks for "Body" below it; "Car/Body" accepts a "Car"
// at any depth. A text without a slash is compared with object names alone.
SceneObject* World::Find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        const bool rootOnly = nameOrPath.front() == '/';
        std::string_view path = rootOnly ? nameOrPath.substr(1) : nameOrPath;
        const auto slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        SceneObject* found = nullptr;
        ForEachObject(false, [&](SceneObject& go) {
            if (go.Name() != first || (rootOnly && go.GetTransform().Parent())) return true;
            Transform* t = rest.empty() ? &go.GetTransform() : go.GetTransform().Find(rest);
            // Transform::Find returns inactive objects too, so the result is checked here. If it
            // fails, the search goes on with the next object of the first name.
            if (t && t->GetSceneObject().ActiveInHierarchy()) found = &t->GetSceneObject();
            return found == nullptr;
        });
        return found;
    }
    SceneObject* found = nullptr;
    ForEachObject(false, [&](SceneObject& go) {
        if (go.Name() == nameOrPath) found = &go;
        return found == nullptr;
    });
    return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    ForEachObject(false, [&](SceneObject& go) {
        if (go.HasTag(tag)) found = &go;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    ForEachObject(false, [&](SceneObject& go) {
        if (go.HasTag(tag)) found.push_back(&go);
        return true;
    });
    return found;
}

// The pointers are raw and hold until a component is destroyed; code that runs callbacks over them
// should collect ids, as SendApplicationPause does.
std::vector<Component*> World::AllComponents(bool includeInactive) const {
    std::vector<Component*> all;
    ForEachObject(includeInactive, [&](SceneObject& go) {
        for (const auto& c : go.components_) all.push_back(c.get());
        return true;
    });
    return all;
}

Component* World::FindFirstComponent(bool includeInactive, bool (*match)(const Component*)) const {
    Component* found = nullptr;
    ForEachObject(includeInactive, [&](SceneObject& go) {
        for (const auto& c : go.components_)
            if (match(c.get())) {
                found = c.get();
                // Ends the visit of all scenes, so the first match in visiting order wins.
                return false;
            }
        return true;
    });
    return found;
}

void World::SendApplicationPause(bool paused) {
    // Ids are collected before the first call, because OnPause may create or destroy objects while
    // the scenes would still be iterated.
    std::vector<ObjectId> ids;
    ForEachObject(false, [&](SceneObject& go) {
        for (const auto& c : go.components_)
            if (c->awake_) ids.push_back(c->InstanceId());
        return true;
    });
    for (ObjectId id : ids)
        if (auto* c = Resolve<Component>(id)) c->OnPause(paused);
}

void World::SendApplicationQuit() {
    std::vector<ObjectId> ids;
    ForEachObject(false, [&](SceneObject& go) {
        for (const auto& c : go.components_)
            if (c->awake_) ids.push_back(c->InstanceId());
        return true;
    });
    for (ObjectId id : ids)
        if (auto* c = Resolve<Component>(id)) c->OnQuit();
}

} // namespace Engine
