/*
 * Builds a test menu and eleven test scenes in code and runs their buttons. Register hands the
 * content registry one builder for the menu, one template for the props and one builder per key of
 * TestScenes::SceneKeys. A menu press goes through GoToScene to the shared SceneLoader; inside a
 * test scene SceneController spawns props, shows or hides parts and returns by the same loader.
 * Both builders keep the component's object inactive until its fields are set, because OnEnable
 * adds listeners only to buttons present at that moment.
 */
#include "core/TestScenes.h"

#include "core/SceneLoader.h"
#include "engine/content/ContentRegistry.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/format/StringFormat.h"
#include "engine/io/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/io/MemoryUsage.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The single pairing of buttons with scene keys; wiring, SceneKeys and SceneButton all go through
// it. Its order matches TestScenes::SceneKeys, so an index means the same scene in both. A button
// may be null, and its key is still listed.
std::vector<std::pair<Engine::Button*, std::string>> TestMenuController::SceneButtons() const {
    return {{_allWorldButton.Get(), _allWorldScene},
            {_propsAndRoadsButton.Get(), _propsAndRoadsScene},
            {_propsAndTerrainButton.Get(), _propsAndTerrainScene},
            {_propsButton.Get(), _propsScene},
            {_roadsButton.Get(), _roadsScene},
            {_terrainButton.Get(), _terrainScene},
            {_terrainWithLodsButton.Get(), _terrainWithLodsScene},
            {_terrainWithLod0Button.Get(), _terrainWithLod0Scene},
            {_terrainWithLod1Button.Get(), _terrainWithLod1Scene},
            {_terrainWithLod2Button.Get(), _terrainWithLod2Scene},
            {_vantorWorldButton.Get(), _vantorWorldScene}};
}

std::vector<std::string> TestMenuController::SceneKeys() const {
    std::vector<std::string> keys;
    for (const auto& [button, key] : SceneButtons()) keys.push_back(key);
    return keys;
}

// Index 10 gives _vantorWorldButton, the last of eleven; 11 and above give null, as does a button
// that was not set.
Engine::Button* TestMenuController::SceneButton(std::size_t index) const {
    const auto buttons = SceneButtons();
    return index < buttons.size() ? buttons[index].first : nullptr;
}

void TestMenuController::OnEnable() {
    // The list is a temporary that ends with the loop, so each listener takes its own copy of the
    // key instead of a reference into the list.
    for (const auto& [button, key] : SceneButtons())
        if (button) button->OnClick().AddListener([this, key = key] { GoToScene(key).Forget(); });
    if (Engine::Button* check = _checkResourcesButton.Get())
        checkId_ = check->OnClick().AddListener([this] { OnCheckResourcesButtonClick(); });
    if (Engine::Button* unload = _unloadResourcesButton.Get())
        unloadId_ = unload->OnClick().AddListener([this] { OnUnloadResourcesButtonClick(); });
}

void TestMenuController::OnDisable() {
    // No listener ids are kept for the scene buttons, so they are cleared whole, including
    // listeners added from elsewhere. The two resource buttons below are removed by id and keep
    // their other listeners.
    for (const auto& [button, key] : SceneButtons())
        if (button) button->OnClick().RemoveAllListeners();
    if (Engine::Button* check = _checkResourcesButton.Get()) check->OnClick().RemoveListener(checkId_);
    if (Engine::Button* unload = _unloadResourcesButton.Get()) unload->OnClick().RemoveListener(unloadId_);
}

// No value means nothing to open and ends quietly. The loader ignores a request made while another
// scene change runs, so a quick second press has no effect.
Engine::Task<void> TestMenuController::GoToScene(std::optional<std::string> sceneName) {
    if (!sceneName) co_return;
    SceneLoader* loader = SceneLoader::Instance();
    if (loader == nullptr) {
        Engine::Debug::LogError("[TestMenuController] No scene loader for " + *sceneName);
        co_return;
    }
    // The button's listener drops the task, so a loading error has to be caught and logged here.
    try {
        co_await loader->LoadAddressableScene(*sceneName);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[TestMenuController] ") + e.what());
    }
}

// Downloads everything under a label in two steps: the size query decides whether there is
// anything to fetch, then the download is polled once per frame to update the progress text.
Engine::Task<void> TestMenuController::StartLoadingGrivo(std::string label) {
    if (label.empty()) {
        Engine::Debug::LogError("Метка для загрузки группы не задана. Пожалуйста, укажите корректную метку.");
        co_return;
    }
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (content == nullptr) co_return;
    Engine::Debug::Log("Загрузка всех объектов с меткой: " + label);
    auto sizeHandle = content->GetDownloadSizeAsync(label);
    co_await sizeHandle.Task();
    if (sizeHandle.Status() != Engine::OperationStatus::Succeeded) {
        // Not "already loaded": the size is unknown.
        Engine::Debug::LogError("Не удалось загрузить объекты группы.");
        co_return;
    }
    const std::int64_t size = sizeHandle.Result();
    // Zero bytes means the content is already on the device, so no download is started.
    if (size < 1) {
        Engine::Debug::Log("Все объекты уже загружены локально.");
        co_return;
    }
    Engine::Debug::Log(Engine::StringFormat::Format("Доступно {0} байт для загрузки.", size));
    download_ = content->DownloadDependenciesAsync(label);
    // The loop follows this copy, so a second call that overwrites download_ does not switch the
    // first one to another download.
    const Engine::ContentHandle<void> download = download_;
    while (!download.IsDone()) {
        // The label is looked up again each frame, as it may be missing or destroyed while the
        // download runs. A completion of 0.375 is shown as 37.50%.
        if (Engine::Text* progress = _progressLabel.Get())
            progress->SetText(Engine::StringFormat::Format("Grivo download progress is {0:F2}%",
                                                           download.PercentComplete() * 100.0f));
        // Losing the network ends the wait at once, with no closing log line; the handle remains
        // in download_.
        if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) co_return;
        co_await Engine::Wait::NextFrame();
    }
    if (download.Status() == Engine::OperationStatus::Succeeded)
        Engine::Debug::Log("Все объекты группы успешно загружены.");
    else
        Engine::Debug::LogError("Не удалось загрузить объекты группы.");
}

void TestMenuController::OnCheckResourcesButtonClick() { ReportMemory(); }

void TestMenuController::ReportMemory() {
    // 1048576 is 1024 * 1024, so 157286400 bytes are logged as 150 MB.
    Engine::Debug::Log(Engine::StringFormat::Format("Используется памяти: {0} MB",
                                                    Engine::MemoryUsage::TotalAllocatedBytes() / 1048576));
}

void TestMenuController::OnUnloadResourcesButtonClick() {
    if (Engine::ContentSystem* content = Engine::ContentSystem::Current()) content->UnloadUnusedAssets();
    // Logged whether or not a content system was there to ask; it reports the attempt, not memory
    // freed.
    Engine::Debug::Log("Попытка очистки памяти...");
}

void SceneController::OnEnable() {
    if (Engine::Button* show = _showPropsButton.Get()) showId_ = show->OnClick().AddListener([this] { SpawnProps(); });
    if (Engine::Button* hide = _hidePropsButton.Get()) hideId_ = hide->OnClick().AddListener([this] { DespawnProps(); });
    if (Engine::Button* back = _backButton.Get()) backId_ = back->OnClick().AddListener([this] { OnBackButtonClick(); });
}

void SceneController::OnDisable() {
    if (Engine::Button* show = _showPropsButton.Get()) show->OnClick().RemoveListener(showId_);
    if (Engine::Button* hide = _hidePropsButton.Get()) hide->OnClick().RemoveListener(hideId_);
    if (Engine::Button* back = _backButton.Get()) back->OnClick().RemoveListener(backId_);
    // These five get their listeners from the scene's builder in Register, which keeps no ids, so
    // they can only be cleared whole.
    for (Engine::Button* button : {_showRoadButton.Get(), _hideRoadButton.Get(), _showTerrainButton.Get(),
                                   _hideTerrainButton.Get(), _showCarButton.Get()})
        if (button) button->OnClick().RemoveAllListeners();
}

void SceneController::SpawnProps() { Spawn().Forget(); }

Engine::Task<void> SceneController::Spawn() {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (content == nullptr) co_return;
    // Without a spawn point the props appear at the world origin.
    const Engine::Vector3 position = _transform ? _transform->Position() : Engine::Vector3{};
    auto handle = content->InstantiateAsync(_propObject, position, Engine::Quaternion::identity);
    co_await handle.Task();
    if (handle.Status() == Engine::OperationStatus::Succeeded) {
        // A second spawn takes the place of the first, which stays in the scene.
        _spawnHandle = handle;
    } else {
        Engine::Debug::LogError(Engine::StringFormat::Format("[SceneController] Failed to instantiate prefab: {0}", _propObject));
        // A failed handle is not stored, so DespawnProps could never release it; it is given back
        // here.
        if (handle.IsValid()) content->Release(handle);
    }
}

// Releases the props of the last successful spawn. The stored handle is emptied in any case, so a
// second press finds nothing to release.
void SceneController::DespawnProps() {
    if (_spawnHandle && _spawnHandle->IsValid())
        if (Engine::ContentSystem* content = Engine::ContentSystem::Current()) content->Release(*_spawnHandle);
    _spawnHandle.reset();
}

void SceneController::OnBackButtonClick() { Back().Forget(); }

// Leaves for the menu scene through the same loader as the menu's own buttons. With no loader it
// does nothing, and a loading error is only logged, so the player stays where they are.
Engine::Task<void> SceneController::Back() {
    SceneLoader* loader = SceneLoader::Instance();
    if (loader == nullptr) co_return;
    try {
        co_await loader->LoadAddressableScene(_menuScene);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[SceneController] ") + e.what());
    }
}

// Null is accepted because a part can be gone by the time its button is pressed.
void SceneController::ShowObject(Engine::SceneObject* object) {
    if (object) object->SetActive(true);
}
void SceneController::HideObject(Engine::SceneObject* object) {
    if (object) object->SetActive(false);
}
void SceneController::OnLowQualityButtonClick() { Engine::QualitySettings::SetQualityLevel(0); }
void SceneController::OnMediumQualityButtonClick() { Engine::QualitySettings::SetQualityLevel(1); }
void SceneController::OnHighQualityButtonClick() { Engine::QualitySettings::SetQualityLevel(2); }
// Selects level 4; the handlers above use 0, 1 and 2, and none here selects 3.
void SceneController::OnVantorQualityButtonClick() { Engine::QualitySettings::SetQualityLevel(4); }

namespace TestScenes {

// The keys do three jobs: they are the registered scene names, they fill the menu by position, and
// their wording decides what each scene contains. Renaming or reordering one therefore affects
// Register too. The list is built on first use and lives for the rest of the run, so the returned
// reference stays good.
const std::vector<std::string>& SceneKeys() {
    static const std::vector<std::string> keys{"TestAllWorld",        "TestPropsAndRoads",   "TestPropsAndTerrain",
                                               "TestProps",           "TestRoads",           "TestTerrain",
                                               "TestTerrainWithLods", "TestTerrainWithLod0", "TestTerrainWithLod1",
                                               "TestTerrainWithLod2", "TestVantorWorld"};
    return keys;
}

// Only stores builders; the scenes and the props come into being when a builder is run. Each
// builder therefore works from the scene or root it receives and captures nothing local by
// reference.
void Register(Engine::ContentRegistry& registry) {
    registry.RegisterScene(MenuScene, [](Engine::Scene& scene) {
        Engine::World& world = scene.GetWorld();
        auto& menuObject = world.CreateSceneObject("TestMenu", &scene);
        // Inactive while it is filled in, so its buttons are wired with the keys set.
        menuObject.SetActive(false);
        auto& menu = menuObject.AddComponent<TestMenuController>();
        // This array and the one of buttons below run in step with SceneKeys. A key added there
        // needs an entry at the same place in both, or the loop reads past their ends.
        std::string* keys[] = {&menu._allWorldScene,        &menu._propsAndRoadsScene,   &menu._propsAndTerrainScene,
                               &menu._propsScene,           &menu._roadsScene,           &menu._terrainScene,
                               &menu._terrainWithLodsScene, &menu._terrainWithLod0Scene, &menu._terrainWithLod1Scene,
                               &menu._terrainWithLod2Scene, &menu._vantorWorldScene};
        Engine::Ref<Engine::Button>* buttons[] = {
            &menu._allWorldButton,        &menu._propsAndRoadsButton,   &menu._propsAndTerrainButton,
            &menu._propsButton,           &menu._roadsButton,           &menu._terrainButton,
            &menu._terrainWithLodsButton, &menu._terrainWithLod0Button, &menu._terrainWithLod1Button,
            &menu._terrainWithLod2Button, &menu._vantorWorldButton};
        // At i = 3 the key "TestProps" goes to _propsScene, and a new object "TestPropsButton"
        // supplies _propsButton.
        for (std::size_t i = 0; i < SceneKeys().size(); ++i) {
            *keys[i] = SceneKeys()[i];
            *buttons[i] = &world.CreateSceneObject(SceneKeys()[i] + "Button", &scene).AddComponent<Engine::Button>();
        }
        menu._checkResourcesButton = &world.CreateSceneObject("CheckResources", &scene).AddComponent<Engine::Button>();
        menu._unloadResourcesButton = &world.CreateSceneObject("UnloadResources", &scene).AddComponent<Engine::Button>();
        menu._progressLabel = &world.CreateSceneObject("Progress", &scene).AddComponent<Engine::Text>();
        menuObject.SetActive(true);
    });
    // The props object the scenes' show-props button spawns: a few pieces of street furniture.
    registry.RegisterTemplate(PropsObject, [](Engine::SceneObject& root) {
        Engine::World& world = root.GetWorld();
        // The pieces stand in a row two units apart, at x = -2, 0 and 2, centred on the root.
        float x = -2.0f;
        for (const char* piece : {"Crate", "Barrel", "Cone"}) {
            auto& go = world.CreateSceneObject(piece, &root.GetScene());
            go.GetTransform().SetParent(&root.GetTransform(), false);
            go.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
            x += 2.0f;
        }
    });
    for (const std::string& key : SceneKeys()) {
        // The key is captured by copy, since the builder runs after this loop has ended.
        registry.RegisterScene(key, [key](Engine::Scene& scene) {
            // What each test scene holds follows its name; every one has a car to show.
            Engine::World& world = scene.GetWorld();
            auto& root = world.CreateSceneObject(key, &scene);
            // Neither of these names contains "Props", "Roads" or "Terrain", so the searches below
            // would leave both scenes empty; this flag gives them all three parts.
            const bool all = key == "TestAllWorld" || key == "TestVantorWorld";
            auto part = [&](const char* name) -> Engine::SceneObject* {
                auto& go = world.CreateSceneObject(name, &scene);
                go.GetTransform().SetParent(&root.GetTransform());
                return &go;
            };
            // The search is case-sensitive and matches anywhere in the key: "TestPropsAndRoads"
            // gets props and roads but no terrain, and "TestTerrainWithLod1" gets terrain only. A
            // part left out stays null, which the code below has to allow for.
            Engine::SceneObject* props = all || key.find("Props") != std::string::npos ? part("Props") : nullptr;
            Engine::SceneObject* roads = all || key.find("Roads") != std::string::npos ? part("Roads") : nullptr;
            Engine::SceneObject* terrain = all || key.find("Terrain") != std::string::npos ? part("Terrain") : nullptr;
            Engine::SceneObject* car = part("Car");
            // The car starts hidden, so the show-car button has something to do.
            car->SetActive(false);
            auto& spawn = world.CreateSceneObject("PropsSpawn", &scene);
            // The spawn point hangs under the props part if the scene has one, otherwise under the
            // root; SpawnProps reads its position.
            spawn.GetTransform().SetParent(props ? &props->GetTransform() : &root.GetTransform(), false);

            auto& controllerObject = world.CreateSceneObject("SceneController", &scene);
            controllerObject.SetActive(false);
            auto& controller = controllerObject.AddComponent<SceneController>();
            controller._menuScene = MenuScene;
            controller._propObject = PropsObject;
            controller._transform = &spawn.GetTransform();
            auto button = [&](const char* name) {
                return &world.CreateSceneObject(name, &scene).AddComponent<Engine::Button>();
            };
            controller._showPropsButton = button("ShowPropsButton");
            controller._hidePropsButton = button("HidePropsButton");
            controller._showRoadButton = button("ShowRoadButton");
            controller._hideRoadButton = button("HideRoadButton");
            controller._showTerrainButton = button("ShowTerrainButton");
            controller._hideTerrainButton = button("HideTerrainButton");
            controller._showCarButton = button("ShowCarButton");
            controller._backButton = button("BackButton");
            // The scene's own bindings of the road, terrain and car buttons: they show and hide its parts.
            Engine::Ref<SceneController> self(&controller);
            // Adds a listener only if the part exists. In "TestRoads" terrain is null, so both
            // terrain buttons are created but do nothing when pressed.
            auto bind = [self](Engine::Button* b, Engine::SceneObject* target, bool show) {
                if (!b || !target) return;
                // Controller and part are held as Refs, not raw pointers, because either may be
                // destroyed before a press; the listener then stops at the test or passes null,
                // which ShowObject and HideObject ignore.
                b->OnClick().AddListener([self, target = Engine::Ref<Engine::SceneObject>(target), show] {
                    if (!self) return;
                    if (show) self->ShowObject(target.Get());
                    else self->HideObject(target.Get());
                });
            };
            bind(controller._showRoadButton.Get(), roads, true);
            bind(controller._hideRoadButton.Get(), roads, false);
            bind(controller._showTerrainButton.Get(), terrain, true);
            bind(controller._hideTerrainButton.Get(), terrain, false);
            bind(controller._showCarButton.Get(), car, true);
            // Must come after the button fields are set: activation runs OnEnable, which wires the
            // show-props, hide-props and back buttons and skips those still null.
            controllerObject.SetActive(true);
        });
    }
}

} // namespace TestScenes
