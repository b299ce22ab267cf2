#pragma once
// The boot scene's component: brings the game from launch to the garage. On creation it starts the
// start-up sequence (online services, catalogue check, remote configuration, analytics, content,
// ads, backend check, language, daily check-in, login streak), asks for the device permissions and
// switches the vehicle kit to its mobile controller. The forced-update decision of its
// GameUpdateChecker decides how the boot scene is left: the "GameUpdated" popup (its only action
// quits), the garage, or, on a first launch, the scene loader's privacy step (which the decision
// gates too).
//
// Collaborators come by injection (each optional) or through SetServices before the object is
// activated; none is owned and each must outlive the component. Main thread only.
#include <memory>

#include "core/GameUpdateChecker.h"
#include <string>

#include "engine/content/IInjectable.h"
#include "engine/tasks/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class ContentSystem;
class InjectionContainer;
} // namespace Engine
namespace Platform {
class AdNetwork;
class RemoteConfig;
class ServicesStartup;
} // namespace Platform

class AppStartup : public Engine::Component, public Engine::IInjectable {
public:
    AppStartup();
    AppStartup(const AppStartup& other);
    ~AppStartup() override;

    // The garage (menu) scene key; set on the scene.
    std::string _menu = "Menu";
    // The on-screen performance monitor, switched off at creation.
    Engine::Ref<Engine::SceneObject> _performanceMonitor;
    // Real seconds the remote configuration may take.
    double FetchTimeoutSeconds = 10.0;

    void Constructor(Platform::RemoteConfig* remoteConfig, Platform::ServicesStartup* services,
                     Platform::AdNetwork* ads);
    void InjectDependencies(Engine::InjectionContainer& container) override;
    void SetServices(Platform::RemoteConfig* remoteConfig, Platform::ServicesStartup* services,
                     Platform::AdNetwork* ads) {
        Constructor(remoteConfig, services, ads);
    }
    // What a start-up that received nothing by injection uses (the boot scene has no installer).
    // Not owned; each must outlive the start-up, or be replaced (nulls clear) before it goes.
    static void SetDefaultServices(Platform::RemoteConfig* remoteConfig, Platform::ServicesStartup* services,
                                   Platform::AdNetwork* ads);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnGameUpdated(bool isGameUpdate, bool isShowGameUpdateInfo, const std::string& description);
    Engine::Task<void> CheckFirstLaunch();
    static void TrackLoginStreak();
    static void CheckUserPermission();

    GameUpdateChecker* UpdateChecker() const { return _state ? _state->Checker.get() : nullptr; }
    // Finished (successfully or not) once the last step ran or one threw.
    bool IsSequenceDone() const { return _state && _state->Done; }

private:
    // Shared with the running sequence: the garage load replaces the boot scene (and this
    // component) while the later steps still have to run.
    struct SequenceState {
        std::unique_ptr<GameUpdateChecker> Checker;
        Platform::AdNetwork* Ads = nullptr;
        bool Done = false;
    };
    static Engine::Task<void> RunStartupSequence(std::shared_ptr<SequenceState> state);
    static void SelectLanguage();

    Platform::RemoteConfig* _remoteConfig = nullptr; // does not own
    Platform::ServicesStartup* _services = nullptr;     // does not own
    Platform::AdNetwork* _ads = nullptr;             // does not own
    std::shared_ptr<SequenceState> _state;
    Engine::ListenerId _updateListener = 0;
    bool _decisionHandled = false;
};
