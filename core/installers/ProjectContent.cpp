/*
 * Fills the registry with recipes for the long-lived services. The catalogues are loaded during
 * the call, while a template is a function that runs later, when its object is made from an empty
 * root. Services without wiring go through OneComponent; the others build child objects and
 * connect pointers in their own lambdas. The keys are a contract with the project installers,
 * which ask for the same strings.
 */
#include "core/installers/ProjectContent.h"

#include "core/CarInstallerConfig.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/GlobalTimeSystem.h"
#include "core/PostProcessEffect.h"
#include "core/SceneLoader.h"
#include "core/catalog/CatalogLoader.h"
#include "core/catalog/PurchaseData.h"
#include "engine/log/Debug.h"
#include "core/installers/GameSessionPaintLink.h"
#include "engine/content/ContentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/io/Files.h"
#include "meta/AdwellService.h"
#include "meta/CorvuIAPService.h"
#include "meta/MonetizationSystem.h"
#include "meta/tasks/TaskService.h"
#include "online/LobbySystem.h"
#include "paint/PaintingSystem.h"
#include "race/career/LevelSystem.h"
#include "ui/DevDebugConsole.h"
#include "ui/MainSettingSystem.h"
#include "ui/PrivacyPolicyPopUp.h"
#include "ui/stats/StatElementUI.h"
#include "ui/stats/StatMaster.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace {

// Registers a template whose root carries one default-made T. The key is passed apart from the
// type because the two often differ, as with PaintingSystem under "PaintSystem".
template <typename T>
void OneComponent(Engine::ContentRegistry& registry, const char* key) {
    registry.RegisterTemplate(key, [](Engine::SceneObject& root) { root.AddComponent<T>(); });
}

} // namespace

bool ProjectContent::Register(Engine::ContentRegistry& registry, const std::string& contentRoot) {
    // The result is kept for the end instead of returned here, so a failed catalogue does not cost
    // the services their templates.
    const bool catalogues = CatalogLoader::Register(registry, contentRoot);
    // Files shipped as they are (the seed statistics) sit beside the catalogues.
    Engine::Application::SetStreamingAssetsPath(Engine::Files::Combine(contentRoot, StreamingAssetsFolder));
    GameSystem::RegisterTemplate(registry);

    registry.RegisterTemplate("GameSession", [](Engine::SceneObject& root) {
        // The link must share the root with the session, since it looks for GameSession on its own
        // object.
        root.AddComponent<GameSession>();
        root.AddComponent<GameSessionPaintLink>();
        // The developer console lives beside the session for the whole run, hidden.
        auto& tool = root.GetWorld().CreateSceneObject("DebugTool", &root.GetScene());
        tool.GetTransform().SetParent(&root.GetTransform());
        // The console component sits on the root and not on the tool, so the tool can be hidden
        // without switching off the component that controls it.
        auto& console = root.AddComponent<DevDebugConsole>();
        console._debugTool = &tool;
    });
    OneComponent<MainSettingSystem>(registry, "MainSettingSystem");
    // The store service sells the shop catalogue shipped with the content.
    registry.RegisterTemplate("IAPCore", [path = Engine::Files::Combine(contentRoot, "catalog/PurchaseData.json")](
                                             Engine::SceneObject& root) {
        // The path was joined at registration and is owned by the lambda, so contentRoot need not
        // outlive the call. The file itself is read each time the template is built.
        auto& service = root.AddComponent<CorvuIAPService>();
        std::string error;
        // A failed load is logged and leaves _purchaseData at its default; the service is made all
        // the same, so bindings to it still resolve.
        if (auto catalog = CatalogLoader::LoadFile<PurchaseData>(path, &error)) service._purchaseData = std::move(*catalog);
        else Engine::Debug::LogError("[CorvuIAPService] No shop catalogue: " + error);
    });
    OneComponent<AdwellService>(registry, "AdwellSystem");
    OneComponent<MonetizationSystem>(registry, "MonetizationSystem");
    OneComponent<LobbySystem>(registry, "LobbySystem");
    OneComponent<LevelSystem>(registry, "LevelSystem");
    OneComponent<PostProcessEffect>(registry, "PostProcessEffect");
    TaskService::RegisterTemplate(registry, contentRoot);
    // The statistics service carries the task settings asset, whose row template every statistics
    // list instantiates.
    registry.RegisterTemplate("StatMaster", [](Engine::SceneObject& root) {
        auto& master = root.AddComponent<Tallyon::StatMaster>();
        // Makes a named object in the root's scene and hangs it under the given parent. Capturing
        // root by reference is fine because the helper is used only while this template is being
        // built.
        auto child = [&root](Engine::SceneObject& parent, const char* name) -> Engine::SceneObject& {
            auto& go = root.GetWorld().CreateSceneObject(name, &root.GetScene());
            go.GetTransform().SetParent(&parent.GetTransform(), false);
            return go;
        };
        Engine::SceneObject& row = child(root, "StatRowTemplate");
        // Switched off before its component is added: it is a pattern for copies, not a row to
        // show, and its own creation step should not run.
        row.SetActive(false);
        auto& element = row.AddComponent<Tallyon::StatElementUI>();
        element.statTitle = &child(row, "Title").AddComponent<Engine::Text>();
        element.statDescription = &child(row, "Description").AddComponent<Engine::Text>();
        element.valueText = &child(row, "Value").AddComponent<Engine::Text>();
        // The row is a child of the master's root, so the pointer kept here lasts as long as the
        // master.
        master._tallyonTaskSettingsData.statElementUI = &row;
    });
    OneComponent<GlobalTimeSystem>(registry, "TimeSystem");
    registry.RegisterTemplate("SceneLoader", [](Engine::SceneObject& root) {
        auto& loader = root.AddComponent<SceneLoader>();
        // This is the key "Garage", where LoadMenuScene takes the player when the free ride ends.
        loader._menuScene = MenuScene;
        auto& popupObject = root.GetWorld().CreateSceneObject("PrivacyPolicyPopUp", &root.GetScene());
        popupObject.GetTransform().SetParent(&root.GetTransform());
        auto& popup = popupObject.AddComponent<PrivacyPolicyPopUp>();
        // The pop-up starts hidden. It hangs under the loader's root, so the pointer stored below
        // lives as long as the loader.
        popupObject.SetActive(false);
        loader._privacyPolicy = &popup;
    });
    OneComponent<PaintingSystem>(registry, "PaintSystem");
    // Hands out a default configuration under the name that ProjectInstaller later asks for
    // through BindFromResources.
    registry.RegisterDataAssetFactory<CarInstallerConfig>("CarInstallerConfig", [] { return CarInstallerConfig{}; });
    return catalogues;
}
