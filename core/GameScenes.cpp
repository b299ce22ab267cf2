/*
 * Registers builders for the boot, menu and world scenes and for two templates with the content
 * registry. A builder makes its objects in code and wires the references between them; all but the
 * fade template then call the matching hook, if one was given. The boot scene hands the menu's
 * name to AppStartup, and the loader template hands the menu and world names to SceneLoader.
 */
#include "core/GameScenes.h"

#include <string>
#include <utility>

#include "core/AppStartup.h"
#include "core/LoadingUIController.h"
#include "core/PostProcessEffect.h"
#include "core/SceneLoader.h"
#include "core/WorldStreamer.h"
#include "engine/content/ContentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The object is created in the parent's own scene and then attached, so parent and child share one
// scene.
Engine::SceneObject& Child(Engine::SceneObject& parent, std::string name) {
    Engine::SceneObject& go = parent.GetWorld().CreateSceneObject(std::move(name), &parent.GetScene());
    go.GetTransform().SetParent(&parent.GetTransform(), false);
    return go;
}

// Returns the new component, not its object; GetSceneObject() leads from there to the object when
// children have to go below it.
template <typename T>
T& ChildWith(Engine::SceneObject& parent, std::string name) {
    return Child(parent, std::move(name)).AddComponent<T>();
}

// `root` is the object that carries `screen`. The widgets go on a canvas below it, and their
// addresses are stored in the controller's fields, which is how it reaches them.
void BuildLoadingScreen(Engine::SceneObject& root, LoadingUIController& screen) {
    Engine::SceneObject& canvas = Child(root, "LoadingScreenCanvas");
    // 100 is below the 200 of the fade canvas, so a fade also covers the loading screen.
    canvas.AddComponent<Engine::Canvas>().SetSortingOrder(100);
    screen._loadingScreenCanvas = &canvas;

    auto& resourceBar = ChildWith<Engine::Image>(canvas, "ResourceBar");
    resourceBar.SetType(Engine::Image::Type::Filled);
    resourceBar.SetFillAmount(0.0f);
    screen._loadingResourceImage = &resourceBar;

    // The content bar and its tip share a group of their own, so the controller can treat them as
    // one through the group's object.
    Engine::SceneObject& contentGroup = Child(canvas, "ContentBar");
    screen._loadingBarForAddressable = &contentGroup;
    auto& contentBar = ChildWith<Engine::Image>(contentGroup, "Fill");
    contentBar.SetType(Engine::Image::Type::Filled);
    contentBar.SetFillAmount(0.0f);
    screen._loadingAddressableImage = &contentBar;
    screen._loadingTextLabelForAddressable = &ChildWith<Engine::Text>(contentGroup, "Tip");

    screen._loadingTextLabel = &ChildWith<Engine::Text>(canvas, "Tip");
    screen._progressStepsLabel = &ChildWith<Engine::Text>(canvas, "Steps");
    screen._versionLabel = &ChildWith<Engine::Text>(canvas, "Version");
    screen._worldVersionLabel = &ChildWith<Engine::Text>(canvas, "WorldVersion");
    screen._userNicknameLabel = &ChildWith<Engine::Text>(canvas, "Nickname");
    screen._loadingProgress = &ChildWith<Engine::Text>(canvas, "Progress");

    screen._loadingBarTextsDataForAddressable.Texts = {
        "Downloading new cars and tracks...",
        "Fresh parts are on their way to your garage.",
        "Content is cached after the first download.",
    };
    screen._loadingBarTextsData.Texts = {
        "Tip: nitro is strongest on a straight.",
        "Tip: brake before the corner, not in it.",
        "Tip: tuning levels change how your car handles.",
        "Tip: daily check-ins build your login streak.",
    };
}

} // namespace

// The hooks are copied into the builders, so the caller's struct may go away after this call.
// Whatever a hook captures by reference must live as long as the registry can still run it.
void GameScenes::Register(Engine::ContentRegistry& registry, Hooks hooks) {
    registry.RegisterTemplate(SceneLoaderTemplate, [hook = hooks.SceneLoader](Engine::SceneObject& root) {
        auto& loader = root.AddComponent<SceneLoader>();
        auto& screen = ChildWith<LoadingUIController>(root, "LoadingScreen");
        BuildLoadingScreen(screen.GetSceneObject(), screen);
        loader._loadingUIController = &screen;
        loader._menuScene = MenuScene;
        loader._worldScene = WorldScene;
        // The hook runs last, so it finds the loader with its screen and both scene names already
        // set.
        if (hook) hook(root, loader);
    });

    registry.RegisterTemplate(PostProcessEffectTemplate, [](Engine::SceneObject& root) {
        auto& effect = root.AddComponent<PostProcessEffect>();
        auto& canvas = ChildWith<Engine::Canvas>(root, "FadeCanvas");
        canvas.SetSortingOrder(200);
        auto& image = ChildWith<Engine::Image>(canvas.GetSceneObject(), "Fade");
        // Black with alpha 0 is the cleared state: the image starts invisible, and the fade
        // changes only its alpha.
        image.SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        effect.Fader().Image = &image;
        effect.Fader()._duration = 0.35f;
    });

    registry.RegisterScene(BootScene, [hook = hooks.Boot](Engine::Scene& scene) {
        Engine::World& world = scene.GetWorld();
        Engine::SceneObject& monitor = world.CreateSceneObject("PerformanceMonitor", &scene);
        auto& startup = world.CreateSceneObject("AppStartup", &scene).AddComponent<AppStartup>();
        startup._menu = MenuScene;
        startup._performanceMonitor = &monitor;
        if (hook) hook(scene);
    });

    registry.RegisterScene(MenuScene, [hook = hooks.Menu](Engine::Scene& scene) {
        scene.GetWorld().CreateSceneObject("Garage", &scene);
        if (hook) hook(scene);
    });
    // A label is a second key for a scene: "Menu" is also listed under "Garage", and "World" under
    // "VantorWorld".
    registry.AddLabel(MenuScene, GarageLabel);
    registry.AddLabel(WorldScene, WorldLabel);

    registry.RegisterScene(WorldScene, [hook = hooks.World](Engine::Scene& scene) {
        scene.GetWorld().CreateSceneObject("WorldStreamer", &scene).AddComponent<WorldStreamer>();
        if (hook) hook(scene);
    });
}
