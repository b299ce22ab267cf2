#pragma once
// The game's scenes and long-lived templates as content: the boot scene (AppStartup), the garage
// ("Menu", labelled "Garage") and the world scene added beside every level (the streaming
// stand-in), and the templates "SceneLoader" (with its loading screen) and "PostProcessEffect"
// (with its fade image). Scenes are kept minimal; the modules built on this one add their objects
// through the hooks.
//
//   GameScenes::Hooks hooks;
//   hooks.Menu = [](Engine::Scene& scene) { /* the window stacks of the shell */ };
//   GameScenes::Register(content.Registry(), hooks);
#include <functional>

namespace Engine {
class ContentRegistry;
class SceneObject;
class Scene;
} // namespace Engine

class SceneLoader;

class GameScenes {
public:
    static constexpr const char* BootScene = "Boot";
    static constexpr const char* MenuScene = "Menu";
    static constexpr const char* WorldScene = "World";
    static constexpr const char* WorldLabel = "VantorWorld";
    static constexpr const char* GarageLabel = "Garage";
    static constexpr const char* SceneLoaderTemplate = "SceneLoader";
    static constexpr const char* PostProcessEffectTemplate = "PostProcessEffect";

    // Each runs after the scene's own objects were made.
    struct Hooks {
        std::function<void(Engine::Scene&)> Boot;
        std::function<void(Engine::Scene&)> Menu;
        std::function<void(Engine::Scene&)> World;
        // Adds the privacy popup (and anything else) under the loader's template root.
        std::function<void(Engine::SceneObject& root, SceneLoader& loader)> SceneLoader;
    };

    static void Register(Engine::ContentRegistry& registry, Hooks hooks = {});
};
