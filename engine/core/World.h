#pragma once
// Everything that lives in the running game: the loaded scenes, the active scene, the scene of
// objects kept across loads, the template store, and the lifecycle of every object and component.
// Owns all game objects; the main loop calls its phases in frame order.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"

namespace Engine {

class World {
public:
    World();
    // Destroys every object (OnDisable, OnDestroy) and every scene.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code reaches through the static helpers (SceneObject::Create, Object::Destroy...).
    // A new world becomes current when there is none; a world that goes away stops being current.
    static World* Current();
    static void SetCurrent(World* world);

    // --- scenes ---
    // A new, empty, loaded scene (not active).
    Scene& CreateScene(std::string name, int buildIndex = -1);
    Scene& ActiveScene() const { return *activeScene_; }
    // False (with an error) for a scene that is not loaded.
    bool SetActiveScene(Scene& scene);
    Scene& PersistentScene() const { return *keptScene_; }
    // Templates are built here: never created, updated or found by searches, only instantiated.
    Scene& TemplateScene() const { return *templateScene_; }
    // Loaded scenes in load order (the kept scene and the template store are not among them).
    std::vector<Scene*> LoadedScenes() const;
    Scene* FindScene(std::string_view name) const;
    Scene* FindScene(SceneHandle handle) const;
    // Destroys the scene's objects at once (OnDisable, OnDestroy) and drops the scene. Unloading the
    // active scene makes the first other loaded scene active, or a new empty one.
    void UnloadScene(Scene& scene);
    // Root objects only; a child logs an error and stays.
    void MoveSceneObjectToScene(SceneObject& go, Scene& scene);

    // --- objects ---
    // A new root object, in `scene` or else the active scene.
    SceneObject& CreateSceneObject(std::string name = "New Game Object", Scene* scene = nullptr);
    // Deep copy of the template's tree with every component's current state; handles between objects of
    // the tree point into the copy. The root is named "<name>(Clone)" and keeps the template's active flag;
    // it goes under `parent` (local pose kept, or world pose with `instantiateInWorldSpace`), or becomes a
    // root of the active scene.
    SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr,
                            bool instantiateInWorldSpace = false);
    SceneObject& Instantiate(const SceneObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    template <typename T>
    T& Instantiate(const T& original, Transform* parent = nullptr, bool instantiateInWorldSpace = false) {
        return static_cast<T&>(InstantiateComponent(original, parent, instantiateInWorldSpace));
    }
    Component& InstantiateComponent(const Component& original, Transform* parent, bool instantiateInWorldSpace);

    // At the end of the frame, or `delay` seconds of scaled time later.
    void Destroy(Object* obj, float delay = 0.0f);
    void DestroyImmediate(Object* obj);
    void KeepAcrossScenes(Object* obj);

    // Active objects only; see SceneObject::Find.
    SceneObject* Find(std::string_view nameOrPath) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // Components of loaded scenes and the kept scene, in scene and hierarchy order.
    std::vector<Component*> AllComponents(bool includeInactive) const;
    Component* FindFirstComponent(bool includeInactive, bool (*match)(const Component*)) const;
    template <typename T>
    T* FindInScene(bool includeInactive = false) const {
        return static_cast<T*>(FindFirstComponent(includeInactive, [](const Component* c) {
            return dynamic_cast<const T*>(c) != nullptr;
        }));
    }
    template <typename T>
    std::vector<T*> FindAllInScene(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : AllComponents(includeInactive))
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        return found;
    }
    std::size_t ObjectCount() const { return objects_.size(); }
    // Changes whenever an object or a component is added, removed or moved in the hierarchy: what a
    // search of the hierarchy found (and in which order) still holds while this stays the same.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }

    // While a batch is open, components are not created: a scene or a tree built in a batch is
    // created (OnCreate, OnEnable) when the outermost batch closes, after all its objects exist.
    class CreationBatch {
    public:
        explicit CreationBatch(World& world) : world_(world) { world_.BeginCreationBatch(); }
        ~CreationBatch() { world_.EndCreationBatch(); }
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;

    private:
        World& world_;
    };
    void BeginCreationBatch();
    void EndCreationBatch();

    // --- frame phases, in the order the main loop calls them ---
    // Start for every component enabled since the last call (repeats until none is left).
    void RunStarts();
    void RunPhysicsStep();
    void RunUpdate();
    void RunLateUpdate();
    // Carries out the destroys that are due at scaled time `now`.
    void RunDestroys(double now);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Number of components taking part in the update phases (for diagnostics and benchmarks).
    std::size_t UpdatingCount() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    struct UpdateEntry {
        Component* component; // null once removed; the world compacts between phases
        int order;
        std::uint64_t sequence;
        std::uint8_t steps; // the component's own steps (Component::StepBits)
    };
    struct PendingDestroy {
        ObjectId id;
        double dueTime;
    };

    void OnComponentAttached(Component& c);
    void OnEnabledChanged(Component& c);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    // Recomputes the in-hierarchy state of `go` and below, then runs the enable or disable callbacks.
    void RefreshActive(SceneObject& go);
    void AddRoot(SceneObject& go, Scene& scene, int index = -1);
    void RemoveRoot(SceneObject& go);
    void DestroySceneObjectNow(SceneObject& go);
    void DestroyComponentNow(Component& c);
    void FreeSceneObject(SceneObject& go);
    void RemoveFromUpdates(Component& c);
    void PreparePhase();
    void RunPhase(void (Component::*callback)(), std::uint8_t step);
    SceneObject& CloneTree(const SceneObject& source, Transform* parentCopy, std::string name);
    Scene& NewScene(std::string name, int buildIndex, bool loaded);
    template <typename F> void ForEachObject(bool includeInactive, F&& visit) const;

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<std::unique_ptr<Scene>> scenes_; // loaded, in load order
    std::unique_ptr<Scene> keptScene_;
    std::unique_ptr<Scene> templateScene_;
    Scene* activeScene_ = nullptr;
    SceneHandle nextSceneHandle_ = 1;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t hierarchyVersion_ = 0;
    std::uint64_t rotationClock_ = 1; // stamps the transforms' rotation and parent changes

    std::vector<UpdateEntry> updates_; // sorted by (order, sequence)
    // The entries of updates_ whose class has that step of its own (Update, PhysicsStep, LateUpdate),
    // in the same order; rebuilt when updates_ changes, nulled along with it.
    static constexpr std::size_t kStepKinds = 3;
    std::vector<UpdateEntry> stepLists_[kStepKinds];
    std::vector<UpdateEntry> staged_;  // started in the current pass, merged at its end
    bool updatesHaveHoles_ = false;
    std::vector<ObjectId> pendingStarts_;
    std::vector<ObjectId> pendingInserts_;
    std::vector<PendingDestroy> pendingDestroys_;
    int batchDepth_ = 0;
    std::vector<ObjectId> batchedComponents_;
    std::vector<ObjectId> activeScratch_; // RefreshActive's lists, kept for their room
    std::vector<ObjectId> insertScratch_; // PreparePhase's turn of pendingInserts_
    bool tearingDown_ = false;
};

} // namespace Engine
