#pragma once
// The start of a run, for the `vantor` boot: makes the long-lived scene loader and screen fader
// from their templates (unless the project container made them already), installs the services
// the boot scene's AppStartup uses, and loads the boot scene. The caller then steps its MainLoop:
// the start-up runs on its frames (first-launch privacy step, forced-update decision, garage).
//
//   Engine::MainLoop loop;
//   Engine::ContentSystem content(loop.GetWorld());
//   Engine::SceneManager scenes(loop.GetWorld(), content, &project);
//   GameScenes::Register(content.Registry(), hooks);
//   Platform::LocalRemoteConfig remote;            // values from the command's file or options
//   GameStartup::Begin({&remote, &servicesCore, &ads});
//   loop.RunFrames(600);
//
// Needs a current ContentSystem and SceneManager. Main thread only.
namespace Platform {
class AdNetwork;
class RemoteConfig;
class ServicesStartup;
} // namespace Platform

class PostProcessEffect;
class SceneLoader;

struct GameStartupServices {
    Platform::RemoteConfig* RemoteConfig = nullptr; // not owned; must outlive the run
    Platform::ServicesStartup* Services = nullptr;     // not owned; must outlive the run
    Platform::AdNetwork* Ads = nullptr;             // not owned; must outlive the run
};

class GameStartup {
public:
    // False (logged) when there is no content system or scene manager, or the boot scene is not
    // registered.
    static bool Begin(const GameStartupServices& services);
    // The loader of the run, made from its template when none exists yet; null when it cannot be.
    static SceneLoader* EnsureSceneLoader();
    static PostProcessEffect* EnsurePostProcessEffect();
};
