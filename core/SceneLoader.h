#pragma once
// Owns every scene change: the garage (menu) scene, a level with the world scene beside it, the
// restart and reload of a level and the way back to the menu, with the loading screen counting 10
// steps. Before a change it gives back the content its MemorySafeSystem tracked and asks the
// engine to drop what nothing references. It also shows the privacy popup on the first launch and
// runs the world-streaming readiness step that gives a level its start signal.
//
// Safety rules of its own:
// - one scene change at a time: a change asked for while one runs is ignored (logged);
// - when the start-up asks for it (RequireUpdateDecision), the garage is not entered from the
//   privacy popup before the forced-update decision, and never under a forced update;
// - a level whose scenes or world streaming fail or time out brings the player back to the garage
//   with the popup "SceneLoadFailed".
//
// Made from the template "SceneLoader" by the project container and kept for the whole run.
// Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "core/SceneLoadService.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

class IPrivacyPolicyPopUp;
class IWorldStreamingInitializer;
class LoadingUIController;
class MemorySafeSystem;

class SceneLoader : public Engine::Component {
public:
    static constexpr int kTotalSteps = 10;
    static constexpr float kExpectedStreamingSeconds = 15.0f;
    static constexpr const char* kLoadFailedPopup = "SceneLoadFailed";

    SceneLoader();
    // Copies the settings only (a template holds no running state).
    SceneLoader(const SceneLoader& other);
    ~SceneLoader() override;

    // The first loader created; cleared when it is destroyed.
    static SceneLoader* Instance();

    // --- set on the template ---
    Engine::Ref<LoadingUIController> _loadingUIController;
    // A component that implements IPrivacyPolicyPopUp.
    Engine::Ref<Engine::Component> _privacyPolicy;
    std::string _menuScene;
    // Added beside every level; may be empty.
    std::string _worldScene;
    SceneLoadTimeouts Timeouts;

    // The level scene loaded last; empty until the first level load.
    std::string CurrentScene;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    Engine::Task<void> LoadAddressableScene(std::string scene);
    Engine::Task<void> LoadAddressableScene(std::string scene, std::string label);
    Engine::Task<void> LoadWorldAndLevelScene(std::string levelScene);
    // The readiness step a level starts once the player's car exists: fake progress until the
    // world is streamed in, the start signal, the world scene active, the screen hidden.
    void StartFakeGrivoLoading(IWorldStreamingInitializer* initializer);
    Engine::Task<void> FakeGrivoLoading(IWorldStreamingInitializer* initializer);
    Engine::Task<void> RestartGameLevel();
    Engine::Task<void> LoadWorldScene();
    Engine::Task<void> LoadLevelScene(std::string levelScene);
    void CheckFirstLaunch();
    void PrivacyPolicyOnApplied();
    Engine::Task<void> UnloadAssets();
    // Reloads the current level (level and world) when there is one, else the active scene.
    void ReloadScene();
    void LoadMenuScene();

    // --- the forced-update gate ---
    void RequireUpdateDecision();
    void OnGameUpdateDecided(bool isForcedUpdate);

    bool IsChangingScene() const { return _busy; }
    MemorySafeSystem& Memory() { return *_memorySafeSystem; }
    SceneLoadService& LoadService() { return *_sceneLoadService; }
    LoadingUIController* LoadingScreen() const;

private:
    enum class UpdateGate { Open, Pending, Allowed, Forced };
    class BusyScope;

    // False (logged) when a change is running.
    bool TryBegin(const char* what);
    Engine::Task<bool> LoadAddressableCore(std::string scene, const std::string* label);
    Engine::Task<bool> LoadWorldAndLevelCore(std::string levelScene);
    Engine::Task<void> LoadGarageAfterPrivacy();
    Engine::Task<void> ReloadSceneTask();
    Engine::Task<void> LoadMenuSceneTask();
    // Back to the garage with the failure popup, after a level that did not come up.
    Engine::Task<void> RecoverToGarage();
    IPrivacyPolicyPopUp* PrivacyPopup() const;

    std::unique_ptr<MemorySafeSystem> _memorySafeSystem;
    std::unique_ptr<SceneLoadService> _sceneLoadService;
    Engine::ListenerId _appliedListener = 0;
    bool _busy = false;
    bool _streamingStepRunning = false;
    UpdateGate _updateGate = UpdateGate::Open;
    bool _garageWaitingForDecision = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
