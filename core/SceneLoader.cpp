/*
 * Sequences whole scene changes on top of SceneLoadService: it releases content, loads the scenes,
 * records the current level and falls back to the garage when a level fails. Entry points ask
 * TryBegin and then hold a BusyScope on `_busy`, so a second change is refused while one runs; the
 * Core methods and RecoverToGarage expect their caller to hold it already. After a level load the
 * loading screen stays up until FakeGrivoLoading finishes. The garage load that follows the
 * privacy popup also passes the update gate. Coroutines copy `alive_` to notice that the loader
 * was destroyed during a wait.
 */
#include "core/SceneLoader.h"

#include "core/GameSession.h"
#include "core/IWorldStreamingInitializer.h"
#include "core/LoadingUIController.h"
#include "core/MemorySafeSystem.h"
#include "core/SceneLoaderSeams.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"

namespace {
// The first loader created; not owned.
SceneLoader* instance = nullptr;
} // namespace

// Marks a scene change as running for as long as the operation's frame lives.
class SceneLoader::BusyScope {
public:
    // `flag` must be a member of `loader`, since the loader's liveness is what decides whether the
    // flag may still be written.
    BusyScope(SceneLoader& loader, bool& flag) : alive_(loader.alive_), flag_(&flag) { flag = true; }
    ~BusyScope() {
        // The coroutine frame can outlive the loader, and the flag's memory went with the loader.
        if (*alive_) *flag_ = false;
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::shared_ptr<bool> alive_;
    bool* flag_;
};

SceneLoader::SceneLoader() = default;

// Copies the settings only. The services, the busy flags, the listener and `alive_` are left to
// their defaults: with a shared `alive_`, destroying one loader would end the operations of the
// other.
SceneLoader::SceneLoader(const SceneLoader& other)
    : Engine::Component(other),
      _loadingUIController(other._loadingUIController),
      _privacyPolicy(other._privacyPolicy),
      _menuScene(other._menuScene),
      _worldScene(other._worldScene),
      Timeouts(other.Timeouts) {}

SceneLoader::~SceneLoader() {
    *alive_ = false;
    // A further loader may exist beside the registered one, and its end must not unregister the
    // first.
    if (instance == this) instance = nullptr;
}

SceneLoader* SceneLoader::Instance() {
    return instance;
}

// The loading screen has to be settled before the service is built, because the service takes a
// reference to it. `Timeouts` is copied into the service here, so later changes to the field do
// not reach it.
void SceneLoader::OnCreate() {
    if (!instance) instance = this;
    if (!_loadingUIController) {
        Engine::Debug::LogWarning("[SceneLoader] No loading screen set; using a bare one");
        _loadingUIController = &GetSceneObject().AddComponent<LoadingUIController>();
    }
    _memorySafeSystem = std::make_unique<MemorySafeSystem>();
    _sceneLoadService = std::make_unique<SceneLoadService>(*_loadingUIController, kTotalSteps);
    _sceneLoadService->SetTimeouts(Timeouts);
}

LoadingUIController* SceneLoader::LoadingScreen() const {
    return _loadingUIController.Get();
}

IPrivacyPolicyPopUp* SceneLoader::PrivacyPopup() const {
    // Null both when no popup is set and when the component does not implement the interface, so
    // callers test the result each time.
    return dynamic_cast<IPrivacyPolicyPopUp*>(_privacyPolicy.Get());
}

void SceneLoader::OnEnable() {
    if (IPrivacyPolicyPopUp* popup = PrivacyPopup())
        _appliedListener = popup->Applied().AddListener([this] { PrivacyPolicyOnApplied(); });
}

void SceneLoader::OnDisable() {
    if (IPrivacyPolicyPopUp* popup = PrivacyPopup(); popup && _appliedListener)
        popup->Applied().RemoveListener(_appliedListener);
    // Zero stands for no subscription, so a repeated disable removes nothing twice.
    _appliedListener = 0;
}

void SceneLoader::Start() {
    CheckFirstLaunch();
}

// Only asks and does not reserve. A caller that starts the change itself must create its BusyScope
// before its first wait, or two changes could both pass.
bool SceneLoader::TryBegin(const char* what) {
    if (!_busy) return true;
    Engine::Debug::LogWarning(std::string("[SceneLoader] Ignored ") + what + ": a scene change is running");
    return false;
}

// --- content release ---

Engine::Task<void> SceneLoader::UnloadAssets() {
    // The body never suspends, which is why callers go on using members right after awaiting it
    // without a liveness check.
    _memorySafeSystem->ReleaseAllDependencies();
    _memorySafeSystem->ReleaseAllInstances();
    _memorySafeSystem->UnloadUnusedAssets();
    co_return;
}

// --- single scenes ---

Engine::Task<bool> SceneLoader::LoadAddressableCore(std::string scene, const std::string* label) {
    std::shared_ptr<bool> alive = alive_;
    // A null `label` picks the plain load; an empty string still picks the label overload.
    std::string labelCopy = label ? *label : std::string();
    co_await UnloadAssets();
    const bool ok = label ? co_await _sceneLoadService->LoadSceneInternalAsync(scene, labelCopy)
                          : co_await _sceneLoadService->LoadSceneInternalAsync(scene);
    if (!*alive) co_return false;
    // Runs on success and failure alike. The service has already hidden the screen for its own
    // failures and for "Garage", so this can be the second call.
    _loadingUIController->Hide();
    co_return ok;
}

Engine::Task<void> SceneLoader::LoadAddressableScene(std::string scene) {
    if (!TryBegin("a scene load")) co_return;
    BusyScope busy(*this, _busy);
    co_await LoadAddressableCore(std::move(scene), nullptr);
}

Engine::Task<void> SceneLoader::LoadAddressableScene(std::string scene, std::string label) {
    if (!TryBegin("a scene load")) co_return;
    BusyScope busy(*this, _busy);
    // The pointer is to this coroutine's own parameter, which lives until the awaited load has
    // ended.
    co_await LoadAddressableCore(std::move(scene), &label);
}

Engine::Task<void> SceneLoader::LoadWorldScene() {
    if (!TryBegin("the world scene load")) co_return;
    BusyScope busy(*this, _busy);
    co_await LoadAddressableCore(_worldScene, nullptr);
}

// --- levels ---

Engine::Task<bool> SceneLoader::LoadWorldAndLevelCore(std::string levelScene) {
    std::shared_ptr<bool> alive = alive_;
    _loadingUIController->ResetProgress();
    _loadingUIController->Show();
    co_await UnloadAssets();
    // The level goes first because it loads as the only scene; a world scene loaded before it
    // would be removed again.
    const bool loaded = co_await _sceneLoadService->LoadSceneInternalAsync(levelScene);
    if (!*alive) co_return false;
    // A level that did not load is neither recorded nor made active.
    if (!loaded) co_return false;
    // Recorded before the world scene is tried, so the level stays the current one even if the
    // world then fails to load.
    CurrentScene = levelScene;
    if (auto* scenes = Engine::SceneManager::Current()) scenes->SetActiveScene(levelScene);
    if (!_worldScene.empty()) {
        const bool world = co_await _sceneLoadService->LoadSceneAdditive(_worldScene, 0);
        if (!*alive) co_return false;
        if (!world) co_return false;
    }
    // The loading screen stays up: the level's streaming step hides it.
    co_return true;
}

Engine::Task<void> SceneLoader::LoadWorldAndLevelScene(std::string levelScene) {
    if (!TryBegin("a level load")) co_return;
    std::shared_ptr<bool> alive = alive_;
    BusyScope busy(*this, _busy);
    const bool ok = co_await LoadWorldAndLevelCore(std::move(levelScene));
    // `busy` is still held here, so no other change can start between the failed level and the
    // garage.
    if (*alive && !ok) co_await RecoverToGarage();
}

Engine::Task<void> SceneLoader::LoadLevelScene(std::string levelScene) {
    std::shared_ptr<bool> alive = alive_;
    const bool ok = co_await _sceneLoadService->LoadSceneAdditive(levelScene, 0);
    // A failed load leaves both the active scene and `CurrentScene` as they were.
    if (!*alive || !ok) co_return;
    if (auto* scenes = Engine::SceneManager::Current()) scenes->SetActiveScene(levelScene);
    CurrentScene = levelScene;
}

Engine::Task<void> SceneLoader::RestartGameLevel() {
    if (CurrentScene.empty()) {
        Engine::Debug::LogWarning("No current level to restart.");
        co_return;
    }
    if (!TryBegin("a level restart")) co_return;
    std::shared_ptr<bool> alive = alive_;
    BusyScope busy(*this, _busy);
    _loadingUIController->ResetProgress();
    _loadingUIController->Show();
    // A copy, because LoadLevelScene does not ask TryBegin and could change `CurrentScene` during
    // the waits below.
    const std::string level = CurrentScene;
    if (auto* scenes = Engine::SceneManager::Current()) {
        // Only the level is unloaded. The world scene stays loaded, which is why the level comes
        // back additively instead of through LoadWorldAndLevelCore.
        auto unload = scenes->UnloadSceneAsync(level);
        co_await unload.Task();
        if (!*alive) co_return;
    }
    _memorySafeSystem->UnloadUnusedAssets();
    Engine::Debug::Log(level);
    const bool ok = co_await _sceneLoadService->LoadSceneAdditive(level, 0);
    if (!*alive) co_return;
    if (!ok) {
        co_await RecoverToGarage();
        co_return;
    }
    if (auto* scenes = Engine::SceneManager::Current()) scenes->SetActiveScene(level);
    CurrentScene = level;
}

Engine::Task<void> SceneLoader::RecoverToGarage() {
    std::shared_ptr<bool> alive = alive_;
    Engine::Debug::LogError("[SceneLoader] The level did not come up; back to the garage");
    // The Core method, not LoadAddressableScene: the callers hold `_busy`, so the public method
    // would refuse the load and the player would stay without a scene.
    const bool ok = co_await LoadAddressableCore(_menuScene, nullptr);
    if (!*alive) co_return;
    if (!ok) Engine::Debug::LogError("[SceneLoader] The garage could not be loaded either");
    // Shown whether or not the garage loaded, and looked up only after that load has ended.
    if (IGamePopups* popups = IGamePopups::Current()) popups->Show(kLoadFailedPopup, [] {});
}

// --- world streaming ---

void SceneLoader::StartFakeGrivoLoading(IWorldStreamingInitializer* initializer) {
    FakeGrivoLoading(initializer).Forget();
}

// Uses a flag of its own instead of `_busy`, so it can run while a level load still holds that
// one. A second step is refused until the first has ended.
Engine::Task<void> SceneLoader::FakeGrivoLoading(IWorldStreamingInitializer* initializer) {
    if (_streamingStepRunning) {
        Engine::Debug::LogWarning("[SceneLoader] Ignored a second world-streaming step");
        co_return;
    }
    std::shared_ptr<bool> alive = alive_;
    BusyScope running(*this, _streamingStepRunning);
    Engine::Debug::Log("[SceneLoader] Start FakeGRIVOLoading");

    // A component initializer is held by handle: a world scene that went away reads as not ready.
    std::function<bool()> isReady;
    if (auto* component = dynamic_cast<Engine::Component*>(initializer)) {
        Engine::Ref<Engine::Component> ref(component);
        isReady = [ref] {
            auto* init = dynamic_cast<IWorldStreamingInitializer*>(ref.Get());
            return init && init->IsInitialized();
        };
    } else if (initializer) {
        // An initializer that is not a component has no handle to watch it, so it must stay alive
        // until this step ends.
        isReady = [initializer] { return initializer->IsInitialized(); };
    }
    // Without an initializer `isReady` is empty, and the service goes straight to filling the bar.
    const bool ready = co_await _sceneLoadService->FakeGrivoProgressAsync(isReady, kExpectedStreamingSeconds);
    if (!*alive) co_return;
    if (!ready) {
        _loadingUIController->Hide();
        // If another scene change is already running, the fallback is left out and that change
        // goes on.
        if (TryBegin("the way back to the garage")) {
            BusyScope busy(*this, _busy);
            co_await RecoverToGarage();
        }
        co_return;
    }

    IRaceStartGate* gate = IRaceStartGate::Current();
    GameSession* session = GameSession::Instance();
    // Online, the gate reports this player as ready; offline, it raises the ready event locally. A
    // missing gate or a refused report online is logged, and the loading screen still goes away
    // below.
    if (session && session->IsOnlineMode) {
        if (!gate || !gate->SendPlayerReady())
            Engine::Debug::LogError("[SceneLoader] No race manager to report the player ready to");
    } else if (gate) {
        gate->RaiseGrivoIsReady();
    }

    // From here on the active scene is no longer the level, so `CurrentScene` is what restart and
    // reload go by.
    if (auto* scenes = Engine::SceneManager::Current(); scenes && !_worldScene.empty() &&
                                                        scenes->GetSceneByName(_worldScene))
        scenes->SetActiveScene(_worldScene);
    Engine::Debug::Log("[SceneLoader] End FakeGRIVOLoading");
    _loadingUIController->Hide();
}

// --- first launch and the update gate ---

void SceneLoader::CheckFirstLaunch() {
    GameSession* session = GameSession::Instance();
    if (!session || session->IsFirstLaunch() != 1) return;
    if (IPrivacyPolicyPopUp* popup = PrivacyPopup())
        popup->Show();
    else
        Engine::Debug::LogError("[SceneLoader] No privacy popup to show on the first launch");
}

void SceneLoader::PrivacyPolicyOnApplied() {
    if (IPrivacyPolicyPopUp* popup = PrivacyPopup()) popup->Hide();
    // Cleared before the garage load is tried, so the popup does not return on the next start even
    // if the update gate holds the garage back.
    if (GameSession* session = GameSession::Instance()) session->SetIsFirstLaunch(0);
    LoadGarageAfterPrivacy().Forget();
}

Engine::Task<void> SceneLoader::LoadGarageAfterPrivacy() {
    switch (_updateGate) {
    case UpdateGate::Pending:
        Engine::Debug::Log("[SceneLoader] Garage waits for the update check");
        // Remembers the request. With the gate at Pending, a later OnGameUpdateDecided(false) sets
        // it to Allowed and starts the load that ends here.
        _garageWaitingForDecision = true;
        co_return;
    case UpdateGate::Forced:
        Engine::Debug::LogWarning("[SceneLoader] Forced update: the garage stays closed");
        co_return;
    case UpdateGate::Open:
    case UpdateGate::Allowed:
        break;
    }
    co_await LoadAddressableScene(_menuScene, "Garage");
}

void SceneLoader::RequireUpdateDecision() {
    // Changes only an Open gate, so asking again after a decision does not undo it.
    if (_updateGate == UpdateGate::Open) _updateGate = UpdateGate::Pending;
}

void SceneLoader::OnGameUpdateDecided(bool isForcedUpdate) {
    if (isForcedUpdate) {
        _updateGate = UpdateGate::Forced;
        _garageWaitingForDecision = false;
        return;
    }
    // A forced update is final: a later decision that is not forced cannot open the gate.
    if (_updateGate == UpdateGate::Forced) return;
    _updateGate = UpdateGate::Allowed;
    if (_garageWaitingForDecision) {
        // Cleared before the load starts, so a repeated decision does not start the garage twice.
        _garageWaitingForDecision = false;
        LoadAddressableScene(_menuScene, "Garage").Forget();
    }
}

// --- reload and menu ---

void SceneLoader::ReloadScene() {
    ReloadSceneTask().Forget();
}

Engine::Task<void> SceneLoader::ReloadSceneTask() {
    // Asks without taking a BusyScope, because the load awaited below makes its own check and
    // would be refused if the flag were already set here.
    if (!TryBegin("a scene reload")) co_return;
    std::shared_ptr<bool> alive = alive_;
    if (!CurrentScene.empty()) {
        // After streaming the active scene is the world scene: the level is what gets reloaded.
        co_await LoadWorldAndLevelScene(CurrentScene);
    } else {
        auto* scenes = Engine::SceneManager::Current();
        if (!scenes) co_return;
        co_await LoadAddressableScene(scenes->GetActiveScene().Name());
    }
    if (!*alive) co_return;
    // The gate is looked up after the reload, and the points are reverted whether or not the scene
    // loaded.
    if (IRaceStartGate* gate = IRaceStartGate::Current(); gate && gate->HasChampionship())
        gate->RevertChampionshipPoints();
}

void SceneLoader::LoadMenuScene() {
    LoadMenuSceneTask().Forget();
}

Engine::Task<void> SceneLoader::LoadMenuSceneTask() {
    // As in ReloadSceneTask, the flag is left for LoadAddressableScene to take. Checking here as
    // well keeps a refused menu load from reaching DestroyChampionship.
    if (!TryBegin("the menu load")) co_return;
    std::shared_ptr<bool> alive = alive_;
    co_await LoadAddressableScene(_menuScene);
    if (!*alive) co_return;
    if (IRaceStartGate* gate = IRaceStartGate::Current(); gate && gate->HasChampionship())
        gate->DestroyChampionship();
}
