/*
 * Loads and unloads scenes in coroutines that share an operation state with the returned handle. A
 * load waits, makes the scene, in Single mode unloads the others, then has BuildScene fill the
 * scene and its container before handlers run and the handle succeeds. An unload waits a frame,
 * finds the scene again and tears it down in UnloadNow, which Single loads and failed builds also
 * use. loaded_ ties a scene handle to its key and container; running_ and alive_ let the
 * destructor cut off coroutines that are still waiting.
 */
#include "engine/content/SceneManager.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/InjectionContainer.h"
#include "engine/content/SceneInstaller.h"
#include "engine/content/ProjectContainer.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Engine {

namespace {
SceneManager* currentManager = nullptr;
}

SceneManager::SceneManager(World& world, ContentSystem& content, ProjectContainer* project)
    : world_(&world), content_(&content), project_(project) {
    // The first manager made becomes the current one; a later one does not replace it unless
    // SetCurrent is called.
    if (!currentManager) currentManager = this;
}

SceneManager::~SceneManager() {
    // Loads and unloads still running can no longer finish: the frames awaiting them go now.
    while (!running_.empty()) {
        // Moved out before the walk, so code run by Abandon cannot change the map being iterated;
        // the outer loop picks up whatever was added to running_ meanwhile.
        auto pending = std::move(running_);
        running_.clear();
        for (auto& [id, weak] : pending)
            if (auto op = weak.lock())
                op->Abandon("[SceneManager] The scene manager was destroyed before '" + op->Key + "' finished");
    }
    // Expires the weak copies held by the coroutines, which is how a frame resumed later learns
    // that it must not touch this manager.
    alive_.reset();
    if (currentManager == this) currentManager = nullptr;
}

SceneManager* SceneManager::Current() { return currentManager; }

void SceneManager::SetCurrent(SceneManager* manager) { currentManager = manager; }

// --- loading ------------------------------------------------------------------------------------------

SceneLoadOperation SceneManager::LoadSceneAsync(const std::string& key, LoadSceneMode mode) {
    // Shared by the coroutine and the returned handle. For an unknown key the handle comes back
    // already failed and no coroutine is started.
    auto op = std::make_shared<Detail::OperationState<SceneHandle>>();
    op->Id = nextOperationId_++;
    op->Key = key;
    if (!content_->Registry().FindScene(key)) {
        const std::string error = "[SceneManager] Scene '" + key + "' cannot be loaded: no scene is registered under that key";
        Debug::LogError(error);
        op->Fail(error);
        return SceneLoadOperation(std::move(op));
    }
    RunLoad(op, mode).Forget();
    return SceneLoadOperation(std::move(op));
}

Task<void> SceneManager::RunLoad(std::shared_ptr<Detail::OperationState<SceneHandle>> op, LoadSceneMode mode) {
    // Taken before the first wait and kept in the coroutine's own frame, so it can still be tested
    // when the manager is gone. Test it after every co_await, before using a member.
    std::weak_ptr<bool> alive = alive_;
    const Detail::AbandonUnlessDone abandonUnlessDone(op);
    running_[op->Id] = op;
    const bool goOn = co_await content_->SimulateDelay(op, ContentOperation::LoadScene, 0.9f, 1);
    if (alive.expired()) co_return;
    if (!goOn) {
        running_.erase(op->Id);
        const std::string error = "[SceneManager] Loading the scene '" + op->Key + "' failed";
        Debug::LogError(error);
        op->Fail(error);
        co_return;
    }
    op->Percent = 0.9f;
    if (!op->AllowActivation) {
        // The raw pointer stays valid during the wait because op, a parameter of this coroutine,
        // keeps the state alive in its frame.
        auto* raw = op.get();
        co_await Wait::Until([raw] { return raw->AllowActivation; });
        if (alive.expired()) co_return;
    }
    // Nothing below waits, so from here the load runs to its end in one go and the destructor has
    // no need to abandon it.
    running_.erase(op->Id);

    const std::string key = op->Key;
    Scene& scene = world_->CreateScene(key);
    if (mode == LoadSceneMode::Single) {
        // The new scene becomes active first, so unloading the others never makes a stand-in.
        world_->SetActiveScene(scene);
        for (Scene* other : world_->LoadedScenes())
            if (other != &scene) UnloadNow(*other);
    }
    std::string error;
    // In Single mode the other scenes are already unloaded by now, and a failed build does not
    // bring them back.
    if (!BuildScene(scene, key, error)) {
        Debug::LogError(error);
        UnloadNow(scene);
        op->Fail(error);
        co_return;
    }
    content_->Retain(key);
    // Read before the handlers run: one of them may unload the scene, and the reference could not
    // be used afterwards. The operation succeeds only after the handlers return.
    const SceneHandle handle = scene.Handle();
    RaiseLoaded(scene, mode);
    op->Succeed(handle);
}

// Reports a failure through error and leaves the logging and the removal of the half-built scene
// to RunLoad.
bool SceneManager::BuildScene(Scene& scene, const std::string& key, std::string& error) {
    const auto* builder = content_->Registry().FindScene(key);
    // A reference into a std::map stays valid when other scenes are inserted, but not once this
    // scene's own entry is erased.
    Loaded& entry = loaded_[scene.Handle()];
    entry.Key = key;
    try {
        // The project's services exist, created and started, before any scene object does.
        if (project_) project_->EnsureInstalled();
    } catch (const std::exception& e) {
        error = "[SceneManager] The project container of scene '" + key + "' could not be built: " + e.what();
        return false;
    }
    // Declared outside the batch's block, because the batch has to end before the result is acted
    // on.
    bool built = true;
    {
        World::CreationBatch batch(*world_);
        try {
            (*builder)(scene);
            // Gathered into one list first, root by root and with inactive objects included, since
            // whether there are any decides if the scene gets a container at all. Without
            // installers entry.Container stays null and nothing in the scene is injected.
            std::vector<SceneInstaller*> installers;
            const std::vector<SceneObject*> roots = scene.GetRootSceneObjects();
            for (SceneObject* root : roots)
                for (SceneInstaller* installer : root->GetComponentsInChildren<SceneInstaller>(true))
                    installers.push_back(installer);
            if (!installers.empty()) {
                entry.Container = std::make_unique<InjectionContainer>(*world_, content_,
                                                                project_ ? &project_->Container() : nullptr);
                entry.Container->SetScene(&scene);
                // All installers run before the first singleton is made, so a singleton may depend
                // on a binding from a later installer. Scene objects are injected last, while the
                // batch still holds back their creation.
                for (SceneInstaller* installer : installers) entry.Container->Install(*installer);
                entry.Container->CreateEagerSingletons();
                entry.Container->InjectScene(scene);
            }
        } catch (const std::exception& e) {
            error = "[SceneManager] Building the scene '" + key + "' failed: " + e.what();
            built = false;
        }
    } // the scene's objects are created here, injected already
    if (!built) return false;
    if (entry.Container) {
        try {
            // Runs after the batch has closed, so initialisations meet scene objects that are
            // already created. An exception here is only logged and the load still counts as
            // successful.
            entry.Container->RunInitializations();
        } catch (const std::exception& e) {
            // The scene stays: its objects exist and run; the failure is the installer's to fix.
            Debug::LogError("[SceneManager] Starting the container of scene '" + key + "' failed: " + e.what());
        }
    }
    return true;
}

// --- unloading ----------------------------------------------------------------------------------------

SceneLoadOperation SceneManager::UnloadSceneAsync(const std::string& name) {
    if (Scene* scene = world_->FindScene(name)) return UnloadSceneAsync(*scene);
    auto op = std::make_shared<Detail::OperationState<SceneHandle>>();
    op->Id = nextOperationId_++;
    op->Key = name;
    const std::string error = "[SceneManager] Scene '" + name + "' cannot be unloaded: it is not loaded";
    Debug::LogError(error);
    op->Fail(error);
    return SceneLoadOperation(std::move(op));
}

SceneLoadOperation SceneManager::UnloadSceneAsync(Scene& scene) {
    auto op = std::make_shared<Detail::OperationState<SceneHandle>>();
    op->Id = nextOperationId_++;
    op->Key = scene.Name();
    // Passes the handle and not the scene, which may be gone by the time the wait is over.
    RunUnload(op, scene.Handle()).Forget();
    return SceneLoadOperation(std::move(op));
}

Task<void> SceneManager::RunUnload(std::shared_ptr<Detail::OperationState<SceneHandle>> op, SceneHandle handle) {
    std::weak_ptr<bool> alive = alive_;
    const Detail::AbandonUnlessDone abandonUnlessDone(op);
    running_[op->Id] = op;
    co_await Wait::NextFrame();
    if (alive.expired()) co_return;
    running_.erase(op->Id);
    // Looked up again because a Single load or another unload may have removed the scene during
    // the wait. With two unloads of one scene, the first succeeds and the second fails here. The
    // persistent scene is refused in the same way.
    Scene* scene = world_->FindScene(handle);
    if (!scene || scene == &world_->PersistentScene()) {
        const std::string error = "[SceneManager] Scene '" + op->Key + "' cannot be unloaded: it is not loaded";
        Debug::LogError(error);
        op->Fail(error);
        co_return;
    }
    UnloadNow(*scene);
    op->Succeed(handle);
}

void SceneManager::UnloadNow(Scene& scene) {
    // Handle and name are copied now because the unloaded event needs them after the scene is
    // gone.
    const SceneHandle handle = scene.Handle();
    const std::string name = scene.Name();
    Loaded entry;
    if (auto it = loaded_.find(handle); it != loaded_.end()) {
        // The entry leaves loaded_ before the objects are destroyed, so SceneContainer already
        // returns null for this scene while the container itself lives on in the local entry. A
        // scene without an entry keeps the empty one and still raises the event.
        entry = std::move(it->second);
        loaded_.erase(it);
    }
    world_->UnloadScene(scene);
    // After the objects: their OnDestroy may still use what the container made.
    entry.Container.reset();
    if (!entry.Key.empty()) content_->ReleaseKey(entry.Key);
    RaiseUnloaded(name, handle);
}

// --- active scene and queries -------------------------------------------------------------------------

Scene& SceneManager::GetActiveScene() const { return world_->ActiveScene(); }

bool SceneManager::SetActiveScene(Scene& scene) { return world_->SetActiveScene(scene); }

bool SceneManager::SetActiveScene(const std::string& name) {
    Scene* scene = world_->FindScene(name);
    if (!scene) {
        Debug::LogError("[SceneManager] SetActiveScene failed: scene '" + name + "' is not loaded");
        return false;
    }
    return world_->SetActiveScene(*scene);
}

Scene* SceneManager::GetSceneByName(const std::string& name) const { return world_->FindScene(name); }

int SceneManager::SceneCount() const { return static_cast<int>(world_->LoadedScenes().size()); }

InjectionContainer* SceneManager::SceneContainer(const Scene& scene) const {
    auto it = loaded_.find(scene.Handle());
    // Null also for a scene that has no entry here, not just for one without installers.
    return it == loaded_.end() ? nullptr : it->second.Container.get();
}

void SceneManager::UnloadUnusedAssets() { content_->UnloadUnusedAssets(); }

// --- events -------------------------------------------------------------------------------------------

SceneManager::SubscriptionId SceneManager::AddSceneLoaded(SceneLoadedHandler handler) {
    // Both kinds of handler draw ids from one counter, so an id is unique across the two lists. If
    // the first AddSceneLoaded returns 1, an AddSceneUnloaded after it returns 2.
    loadedHandlers_.emplace_back(nextSubscription_, std::move(handler));
    return nextSubscription_++;
}

SceneManager::SubscriptionId SceneManager::AddSceneUnloaded(SceneUnloadedHandler handler) {
    unloadedHandlers_.emplace_back(nextSubscription_, std::move(handler));
    return nextSubscription_++;
}

void SceneManager::RemoveHandler(SubscriptionId id) {
    // The caller need not say which list the id belongs to; an id found in neither removes
    // nothing.
    std::erase_if(loadedHandlers_, [id](const auto& h) { return h.first == id; });
    std::erase_if(unloadedHandlers_, [id](const auto& h) { return h.first == id; });
}

void SceneManager::RaiseLoaded(Scene& scene, LoadSceneMode mode) {
    // A copy: a handler may subscribe or unsubscribe.
    const auto handlers = loadedHandlers_;
    const SceneHandle handle = scene.Handle();
    for (const auto& [id, handler] : handlers) {
        // Checked before each call, because scene would be a dead reference for the remaining
        // handlers. A handler removed during this round is still called from the copy; one added
        // waits for the next event.
        if (!world_->FindScene(handle)) return; // a handler unloaded it
        handler(scene, mode);
    }
}

void SceneManager::RaiseUnloaded(const std::string& name, SceneHandle handle) {
    // Copied for the same reason as in RaiseLoaded. No lookup is needed between calls, since the
    // handlers get only the name and handle.
    const auto handlers = unloadedHandlers_;
    for (const auto& [id, handler] : handlers) handler(name, handle);
}

} // namespace Engine
