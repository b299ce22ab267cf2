#pragma once
// A running world with a content system and a scene manager for the loading tests, the game's
// scenes registered, preferences in a temporary folder, and recording stand-ins for the popups,
// the race's start signal and the privacy popup.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AddressablesUpdateChecker.h"
#include "core/GameScenes.h"
#include "core/GameSession.h"
#include "core/SceneLoaderSeams.h"
#include "core/StartupSeams.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/io/Application.h"
#include "engine/io/Permissions.h"
#include "engine/io/Preferences.h"
#include "engine/loc/Localization.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace LoadingTesting {

class RecordingPopups final : public IGamePopups {
public:
    void Show(const std::string& key, std::function<void()> onAccept) override {
        Shown.push_back(key);
        Accepts.push_back(std::move(onAccept));
    }
    void ShowGameUpdatePopup(const std::string& description) override { InfoTexts.push_back(description); }
    std::vector<std::string> Shown;
    std::vector<std::function<void()>> Accepts;
    std::vector<std::string> InfoTexts;
};

class RecordingGate final : public IRaceStartGate {
public:
    void RaiseGrivoIsReady() override { ++ReadySignals; }
    bool SendPlayerReady() override {
        ++PlayerReadyMessages;
        return HasRaceManager;
    }
    bool HasChampionship() const override { return Championship; }
    void RevertChampionshipPoints() override { ++Reverts; }
    void DestroyChampionship() override {
        ++Destroys;
        Championship = false;
    }
    bool HasRaceManager = true;
    bool Championship = false;
    int ReadySignals = 0;
    int PlayerReadyMessages = 0;
    int Reverts = 0;
    int Destroys = 0;
};

class FakePrivacyPopup final : public Engine::Component, public IPrivacyPolicyPopUp {
public:
    void Show() override { Shown = true; }
    void Hide() override { Shown = false; }
    Engine::UiEvent<>& Applied() override { return applied_; }
    void Agree() { applied_.Invoke(); }
    bool Shown = false;

private:
    Engine::UiEvent<> applied_;
};

class LoadingTestWorld {
public:
    explicit LoadingTestWorld(GameScenes::Hooks hooks = {}) : content(world.GetWorld()), scenes(world.GetWorld(), content) {
        Engine::ContentSystem::SetCurrent(&content);
        Engine::SceneManager::SetCurrent(&scenes);
        // A run left behind by an earlier world (its content system gone) must not hold the lock.
        AddressablesUpdateChecker::ResetForTests();
        Engine::Preferences::UseFolder(temp.PersistentDataPath());
        Engine::Permissions::ResetSettings();
        Engine::Application::ClearQuitRequest();
        IGamePopups::SetCurrent(&popups);
        IRaceStartGate::SetCurrent(&gate);
        auto& registry = content.Registry();
        GameScenes::Register(registry, std::move(hooks));
        registry.RegisterScene("Level_01", [](Engine::Scene& scene) {
            scene.GetWorld().CreateSceneObject("Track", &scene);
        });
        registry.RegisterTemplate("Cone", [](Engine::SceneObject&) {});
    }
    ~LoadingTestWorld() {
        if (backend) Platform::CloudBackend::SetDefaultInstance(nullptr);
        IGamePopups::SetCurrent(nullptr);
        IRaceStartGate::SetCurrent(nullptr);
        IStartupTasks::SetCurrent(nullptr);
        IBackendStartupCheck::SetCurrent(nullptr);
        Engine::SceneManager::SetCurrent(nullptr);
        Engine::ContentSystem::SetCurrent(nullptr);
        Engine::Preferences::Reset();
        Engine::Permissions::ResetSettings();
        Engine::Application::ClearQuitRequest();
        Engine::Localization::Reset();
    }

    // The session of the run (first launch unless the preference says otherwise), on a local backend.
    GameSession& CreateSession() {
        store = std::make_unique<Platform::BackendStore>(Platform::BackendStoreOptions{temp.File("backend")});
        backend = std::make_unique<Platform::CloudBackend>(*store);
        Platform::CloudBackend::SetDefaultInstance(backend.get());
        Engine::SceneObject& go = world.CreateObject("GameSession");
        Engine::Object::KeepAcrossScenes(&go); // a project singleton, as in the game
        return go.AddComponent<GameSession>();
    }

    // Frames until `done` holds or `seconds` have passed; whether it holds.
    bool StepUntil(const std::function<bool()>& done, double seconds = 30.0) {
        const int frames = static_cast<int>(seconds / Engine::Testing::TestWorld::kFrame) + 1;
        for (int i = 0; i < frames && !done(); ++i) world.StepFrame();
        return done();
    }
    std::string ActiveScene() const { return scenes.GetActiveScene().Name(); }
    bool IsLoaded(const std::string& name) const { return scenes.GetSceneByName(name) != nullptr; }

    Engine::Testing::TempFolder temp;
    // Declared before the world so that they outlive the session it holds.
    std::unique_ptr<Platform::BackendStore> store;
    std::unique_ptr<Platform::CloudBackend> backend;
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content;
    Engine::SceneManager scenes;
    RecordingPopups popups;
    RecordingGate gate;
};

} // namespace LoadingTesting
