#pragma once
// Developer scenes that exercise content loading outside the game's flow: a menu whose buttons
// load test scenes by key and report memory, and a controller inside a test scene that spawns a
// props object, switches quality, shows or hides objects and goes back to the menu.
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class ContentRegistry;
class Button;
class SceneObject;
class Text;
class Transform;
} // namespace Engine

class TestMenuController : public Engine::Component {
public:
    std::string _allWorldScene, _propsAndRoadsScene, _propsAndTerrainScene, _propsScene, _roadsScene, _terrainScene,
        _terrainWithLodsScene, _terrainWithLod0Scene, _terrainWithLod1Scene, _terrainWithLod2Scene, _vantorWorldScene;
    Engine::Ref<Engine::Button> _allWorldButton, _propsAndRoadsButton, _propsAndTerrainButton, _propsButton, _roadsButton,
        _terrainButton, _terrainWithLodsButton, _terrainWithLod0Button, _terrainWithLod1Button, _terrainWithLod2Button,
        _vantorWorldButton;
    Engine::Ref<Engine::Text> _progressLabel;
    Engine::Ref<Engine::Button> _checkResourcesButton, _unloadResourcesButton;

    void OnEnable() override;
    void OnDisable() override;

    // An absent key does nothing; any other (empty included) goes to the scene loader.
    Engine::Task<void> GoToScene(std::optional<std::string> sceneName);
    Engine::Task<void> StartLoadingGrivo(std::string label);
    void OnCheckResourcesButtonClick();
    void OnUnloadResourcesButtonClick();
    // The memory report, in whole megabytes.
    static void ReportMemory();

    // The eleven keys in button order.
    std::vector<std::string> SceneKeys() const;
    // The button of key `index`, null past them.
    Engine::Button* SceneButton(std::size_t index) const;

private:
    std::vector<std::pair<Engine::Button*, std::string>> SceneButtons() const;
    Engine::ListenerId checkId_ = 0, unloadId_ = 0;
    Engine::ContentHandle<void> download_; // held on purpose: the download is not released by itself
};


class SceneController : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _showPropsButton, _hidePropsButton, _showRoadButton, _hideRoadButton, _showTerrainButton,
        _hideTerrainButton, _showCarButton, _backButton;
    Engine::Ref<Engine::Transform> _transform; // where the props appear
    std::string _menuScene;                    // content key of the menu scene
    std::string _propObject;                   // content key of the props object
    // The spawned props; empty when none.
    std::optional<Engine::ContentHandle<Engine::SceneObject*>> _spawnHandle;

    void OnEnable() override;
    void OnDisable() override;

    void SpawnProps();
    void DespawnProps();
    void OnBackButtonClick();
    void ShowObject(Engine::SceneObject* object);
    void HideObject(Engine::SceneObject* object);
    void OnLowQualityButtonClick();
    void OnMediumQualityButtonClick();
    void OnHighQualityButtonClick();
    void OnVantorQualityButtonClick();

private:
    Engine::Task<void> Spawn();
    Engine::Task<void> Back();
    Engine::ListenerId showId_ = 0, hideId_ = 0, backId_ = 0;
};

// The test menu and its eleven scenes as content.
namespace TestScenes {
inline constexpr const char* MenuScene = "TestMenu";
// The props object the test scenes spawn.
inline constexpr const char* PropsObject = "TestSceneProps";
const std::vector<std::string>& SceneKeys();
void Register(Engine::ContentRegistry& registry);
} // namespace TestScenes
