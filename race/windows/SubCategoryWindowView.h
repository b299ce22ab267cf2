#pragma once
// The level window of the garage: the level tiles of one game mode with their lock state, stars,
// best score and rewards. It creates the level save record on the first visit (and again after the
// file was found damaged) and extends it with levels (and modes) added to the catalogue later; the
// record is the level system's, so both always see the same one. Choosing an open level makes it
// the current level and loads its scenes.
#include <memory>
#include <vector>

#include "core/ObjectPoolSystem.h"
#include "core/data/GameMode.h"
#include "core/data/LevelSaveData.h"
#include "engine/core/Ref.h"
#include "ui/BaseWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class SceneObject;
class Transform;
template <typename T>
class Task;
}
struct GameSubCategoryData;
struct SubCategoryIconData;
class CategoryWindowView;
class GameSubCategoryItemView;
class IRaceScenes;
class LevelSaveStore;
class LevelSystem;
class SideNavigationPanel;

class SubCategoryWindowView : public BaseWindowView {
public:
    SubCategoryWindowView();
    // Copies the settings; a copy makes its own pool when created.
    SubCategoryWindowView(const SubCategoryWindowView& other);
    ~SubCategoryWindowView() override;

    const GameSubCategoryData* _subCategoryData = nullptr;  // catalogue; not owned, outlives the window
    const SubCategoryIconData* _subCategoryIconData = nullptr; // catalogue; not owned
    Engine::Ref<SideNavigationPanel> _sideNavigationPanel;
    Engine::Ref<CategoryWindowView> _categoryWindowView;
    Engine::Ref<GameSubCategoryItemView> _subCategoryItemPrefab;
    Engine::Ref<Engine::Transform> _content;
    Engine::Ref<Engine::SceneObject> _backGround;
    int _initialPoolSize = 20;
    std::vector<Engine::Ref<GameSubCategoryItemView>> _spawnedItems;
    Engine::Ref<LevelSystem> _levelSystem;
    // The scene changes; the scene loader when null. Not owned; must outlive the window.
    IRaceScenes* _scenes = nullptr;

    void Constructor(LevelSystem& levelSystem);
    // The level save record the tiles were built from: the level system's, or the window's own
    // over "levelsave.dat" when it has no level system.
    LevelSaveStore& LevelSave();

    void SpawnIcons(Client::GameMode type);
    void OnSubCategoryButtonClick(GameSubCategoryItemView& item);
    void ActiveSideButton(int index);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateFirstData(LevelSaveStore& save);
    void CheckForNewLevels(LevelSaveStore& save, Client::LevelSaveData& data);
    void ReleaseItems();
    static Engine::Task<void> StartLevel(Engine::Ref<SubCategoryWindowView> self, Engine::Ref<GameSubCategoryItemView> item);

    std::unique_ptr<LevelSaveStore> _ownLevelSave;
    std::unique_ptr<Client::ObjectPoolSystem<GameSubCategoryItemView>> _itemPool;
    ListenerBinding backBinding_, tabBinding_;
};
