#pragma once
// Scenes by key: the registry's scene builders make their objects, loaded as the single scene
// (every other loaded scene is unloaded; objects kept with KeepAcrossScenes stay) or added beside
// the others, always asynchronously (at least one frame, so a scene change never runs inside the
// caller's own callback). A loaded scene holds a reference to its content key until unloaded.
//
// When a scene has installers (SceneInstaller components), its container is built as a child of
// the project container and every object of the scene is injected before anything of the scene
// is created (OnCreate); the initialisations run after OnCreate and before Start.
//
// Events are raised after the scene's objects were created: SceneLoaded(scene, mode) and
// SceneUnloaded(name, handle) once the scene and its objects are gone. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SceneLoadOperation.h"
#include "engine/tasks/Task.h"

namespace Engine {

class ContentSystem;
class InjectionContainer;
class ProjectContainer;
class Scene;
class World;

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
public:
    using SceneLoadedHandler = std::function<void(Scene& scene, LoadSceneMode mode)>;
    // The scene object is gone by then: its name and handle are what is left.
    using SceneUnloadedHandler = std::function<void(const std::string& sceneName, SceneHandle handle)>;
    using SubscriptionId = std::uint64_t;

    // Does not own the world, the content system or the project context (may be null: scenes get
    // containers without a parent); each must outlive the manager.
    SceneManager(World& world, ContentSystem& content, ProjectContainer* project = nullptr);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager* Current();
    static void SetCurrent(SceneManager* manager);

    void SetProjectContainer(ProjectContainer* project) { project_ = project; }

    // Fails (logged, status Failed) for a key that has no scene.
    SceneLoadOperation LoadSceneAsync(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single);
    // Fails for a scene that is not loaded.
    SceneLoadOperation UnloadSceneAsync(const std::string& name);
    SceneLoadOperation UnloadSceneAsync(Scene& scene);

    Scene& GetActiveScene() const;
    // False (logged) for a scene that is not loaded.
    bool SetActiveScene(Scene& scene);
    bool SetActiveScene(const std::string& name);
    Scene* GetSceneByName(const std::string& name) const;
    int SceneCount() const;

    // The container built for the scene, or null when it has no installer.
    InjectionContainer* SceneContainer(const Scene& scene) const;

    // Drops the content nothing references any more.
    void UnloadUnusedAssets();

    SubscriptionId AddSceneLoaded(SceneLoadedHandler handler);
    SubscriptionId AddSceneUnloaded(SceneUnloadedHandler handler);
    void RemoveHandler(SubscriptionId id);

private:
    struct Loaded {
        std::string Key;
        std::unique_ptr<InjectionContainer> Container;
    };
    Task<void> RunLoad(std::shared_ptr<Detail::OperationState<SceneHandle>> op, LoadSceneMode mode);
    Task<void> RunUnload(std::shared_ptr<Detail::OperationState<SceneHandle>> op, SceneHandle handle);
    // Builds the scene, its container and its injection; false (logged) when the builder threw.
    bool BuildScene(Scene& scene, const std::string& key, std::string& error);
    void UnloadNow(Scene& scene);
    void RaiseLoaded(Scene& scene, LoadSceneMode mode);
    void RaiseUnloaded(const std::string& name, SceneHandle handle);

    World* world_;             // does not own
    ContentSystem* content_;   // does not own
    ProjectContainer* project_;  // does not own; may be null
    std::map<SceneHandle, Loaded> loaded_;
    std::vector<std::pair<SubscriptionId, SceneLoadedHandler>> loadedHandlers_;
    std::vector<std::pair<SubscriptionId, SceneUnloadedHandler>> unloadedHandlers_;
    SubscriptionId nextSubscription_ = 1;
    std::uint64_t nextOperationId_ = 1;
    // Loads and unloads not past their wait yet; their driving frames own them.
    std::map<std::uint64_t, std::weak_ptr<Detail::OperationStateBase>> running_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Engine
