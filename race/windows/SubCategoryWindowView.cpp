/*
 * Lists the levels of one game mode as clickable tiles and starts the level that is picked.
 * SpawnIcons first brings the saved record in line with the catalogue, creating it if there is
 * none, and then fills the list with tiles from a pool. A click goes through
 * OnSubCategoryButtonClick to the StartLevel coroutine, which sets the level and loads its scene.
 * OnCreate must have run before SpawnIcons, as it makes the pool.
 */
#include "race/windows/SubCategoryWindowView.h"

#include <exception>
#include <string>

#include "core/AnalyticsService.h"
#include "core/SceneLoader.h"
#include "core/catalog/GameCategoryData.h"
#include "core/save/LevelSaveStore.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "race/career/LevelSystem.h"
#include "race/windows/CategoryWindowView.h"
#include "race/windows/GameSubCategoryItemView.h"
#include "race/windows/RaceTypeName.h"
#include "race/windows/RaceWindowSeams.h"
#include "ui/SideNavigationPanel.h"
#include "ui/WindowsManager.h"

using Engine::Debug;

SubCategoryWindowView::SubCategoryWindowView() = default;

// The tile pool, the spawned tiles, the window's own save store and the listener bindings are not
// copied; a copy builds these for itself.
SubCategoryWindowView::SubCategoryWindowView(const SubCategoryWindowView& other)
    : BaseWindowView(other), _subCategoryData(other._subCategoryData),
      _subCategoryIconData(other._subCategoryIconData), _sideNavigationPanel(other._sideNavigationPanel),
      _categoryWindowView(other._categoryWindowView), _subCategoryItemPrefab(other._subCategoryItemPrefab),
      _content(other._content), _backGround(other._backGround), _initialPoolSize(other._initialPoolSize),
      _levelSystem(other._levelSystem), _scenes(other._scenes) {}

SubCategoryWindowView::~SubCategoryWindowView() = default;

void SubCategoryWindowView::Constructor(LevelSystem& levelSystem) { _levelSystem = &levelSystem; }

// Prefers the level system's store, so that both work on one record. The window's own store is
// made at the first call that finds no level system, and is then kept for later calls.
LevelSaveStore& SubCategoryWindowView::LevelSave() {
    if (LevelSystem* levels = _levelSystem.Get()) return levels->LevelSave();
    if (!_ownLevelSave) _ownLevelSave = std::make_unique<LevelSaveStore>();
    return *_ownLevelSave;
}

void SubCategoryWindowView::OnCreate() {
    if (_levelSystem.Get() == nullptr) _levelSystem = Engine::Object::FindInScene<LevelSystem>(true);
    _spawnedItems.clear();
    // The prefab and pool size are read here once; changing either field later does not affect
    // this pool.
    _itemPool = std::make_unique<Client::ObjectPoolSystem<GameSubCategoryItemView>>(_subCategoryItemPrefab.Get(),
                                                                                   _initialPoolSize);
}

void SubCategoryWindowView::OnEnable() {
    // Captures nothing and looks the garage windows up at click time, so it does not depend on
    // this window's lifetime.
    backBinding_.BindClick(_backButton.Get(), [] {
        if (WindowsManager* garage = WindowsManager::Instance()) garage->OpenWindow<CategoryWindowView>();
    });
    if (auto* background = _backGround.Get()) background->SetActive(true);
    if (SideNavigationPanel* tabs = _sideNavigationPanel.Get()) {
        // The handler holds a reference to the category window instead of `this`, and checks it
        // when a tab is chosen, as that window may be gone by then.
        Engine::Ref<CategoryWindowView> modes = _categoryWindowView;
        // The tab strip's indexes follow the game mode numbers.
        tabBinding_.Bind(tabs, tabs->SideNavigationChanged, [modes](std::int32_t index) {
            if (CategoryWindowView* window = modes.Get()) window->OnNextButtonClick(static_cast<Client::GameMode>(index));
        });
    }
}

void SubCategoryWindowView::OnDisable() {
    // Both bindings are made anew in OnEnable, so they are dropped here to leave a hidden window
    // without reactions.
    backBinding_.Unbind();
    tabBinding_.Unbind();
    if (auto* background = _backGround.Get()) background->SetActive(false);
}

void SubCategoryWindowView::ActiveSideButton(int index) {
    if (SideNavigationPanel* tabs = _sideNavigationPanel.Get()) tabs->ActiveButton(index);
}

// Builds a record from the catalogue and puts it in place of whatever the store holds. Ids are
// list positions, and the first level of each mode is marked complete: three levels become 0, 1
// and 2, with only 0 marked. Without a catalogue an empty record is stored.
void SubCategoryWindowView::CreateFirstData(LevelSaveStore& save) {
    Client::LevelSaveData first;
    if (_subCategoryData != nullptr) {
        for (const GameSubCategoryContainer& container : _subCategoryData->GameSubCategoryContainer) {
            std::vector<Client::LevelData> levels;
            for (std::size_t i = 0; i < container.LevelDatas.size(); ++i) {
                Client::LevelData level;
                level.LevelId = static_cast<int>(i);
                level.LevelInformation = container.LevelDatas[i].LevelInformation;
                level.GameScene = container.LevelDatas[i].GameScene;
                level.IsComplete = i == 0;
                levels.push_back(std::move(level));
            }
            first.LevelDatasByMode.Set(container.GameMode, std::move(levels));
        }
    }
    save.Replace(std::move(first));
}

// Adds catalogue levels that the record lacks and leaves stored ones as they are, so progress is
// kept. With 0 and 1 stored and 0, 1 and 2 in the catalogue, only 2 is added, not complete. Levels
// gone from the catalogue stay in the record. `data` must be the record obtained from `save`,
// since Write is given no other.
void SubCategoryWindowView::CheckForNewLevels(LevelSaveStore& save, Client::LevelSaveData& data) {
    bool changed = false;
    if (_subCategoryData != nullptr) {
        for (const GameSubCategoryContainer& container : _subCategoryData->GameSubCategoryContainer) {
            // Noted before the empty list is added, because afterwards the mode would look known.
            const bool newMode = !data.LevelDatasByMode.Contains(container.GameMode);
            if (newMode) {
                data.LevelDatasByMode.Set(container.GameMode, {});
                changed = true;
            }
            // Find cannot fail here: a missing mode was added just above.
            std::vector<Client::LevelData>& levels = *data.LevelDatasByMode.Find(container.GameMode);
            for (const Client::LevelData& catalogued : container.LevelDatas) {
                bool known = false;
                // Ids are compared, not positions, so a reordered catalogue adds nothing twice.
                for (const Client::LevelData& stored : levels) known = known || stored.LevelId == catalogued.LevelId;
                if (known) continue;
                Client::LevelData level;
                level.LevelId = catalogued.LevelId;
                level.LevelInformation = catalogued.LevelInformation;
                level.GameScene = catalogued.GameScene;
                // A mode new to the record starts like every mode of a first record: its first level open.
                level.IsComplete = newMode && levels.empty();
                levels.push_back(std::move(level));
                changed = true;
            }
        }
    }
    // The store writes only when something was added; a record that is up to date costs no write.
    if (changed) {
        Debug::Log("[Data] Saving updated data", this);
        save.Write();
    } else {
        Debug::Log("[Data] No new levels to add", this);
    }
}

// Gives the shown tiles back to the pool and forgets them. Tiles destroyed in the meantime are
// skipped.
void SubCategoryWindowView::ReleaseItems() {
    for (const auto& ref : _spawnedItems) {
        GameSubCategoryItemView* item = ref.Get();
        if (item == nullptr) continue;
        if (_itemPool) _itemPool->Release(item);
        // The pool may hand this tile out again. With the old listener left on it, one click would
        // start the level more than once.
        if (Engine::Button* button = item->Button()) button->OnClick().RemoveAllListeners();
    }
    _spawnedItems.clear();
}

void SubCategoryWindowView::SpawnIcons(Client::GameMode type) {
    LevelSaveStore& save = LevelSave();
    // A file that cannot be read is logged by the store and counts as none: the catalogue's first
    // record replaces it, and the damaged file is kept aside as it is written.
    Client::LevelSaveData* data = save.Get();
    if (data) {
        Debug::Log("[Data] Check data for new levels", this);
        CheckForNewLevels(save, *data);
    } else {
        Debug::Log("[Data] Data is null, creating first data", this);
        CreateFirstData(save);
        // Asked for again because the record was replaced, and the pointer from before was null.
        data = save.Get();
    }

    // Done before the mode is looked up, so that a mode without data leaves an empty list instead
    // of the previous mode's tiles.
    ReleaseItems();
    const std::vector<Client::LevelData>* levels = data ? data->LevelDatasByMode.Find(type) : nullptr;
    if (levels == nullptr) {
        Debug::LogError("[Data] No data found for the selected game mode", this);
        return;
    }
    std::shared_ptr<const Engine::Sprite> icon;
    if (_subCategoryIconData != nullptr) {
        // The first entry for the mode wins. One icon serves all its tiles; without an entry the
        // tiles keep the icon they have.
        for (const SubCategoryIconItem& entry : _subCategoryIconData->IconDatas)
            if (entry.GameMode == type) {
                icon = Engine::Sprite::Create(entry.LevelIcon);
                break;
            }
    }
    for (const Client::LevelData& level : *levels) {
        GameSubCategoryItemView* item = _itemPool ? _itemPool->Get() : nullptr;
        // No pool, or a pool that gives no tile, ends the list early; tiles already placed stay.
        if (item == nullptr) break;
        item->GetTransform().SetParent(_content.Get(), false);
        item->SetData(*data, type);
        item->UpdateValues(level, type);
        Debug::Log(level.GameScene.value_or(""), this);
        if (icon) item->SetIcon(icon);
        if (Engine::Button* button = item->Button()) {
            // References instead of raw pointers: the click comes later, when the window or the
            // tile may have been destroyed.
            Engine::Ref<SubCategoryWindowView> self(this);
            Engine::Ref<GameSubCategoryItemView> tile(item);
            button->OnClick().AddListener([self, tile] {
                SubCategoryWindowView* window = self.Get();
                GameSubCategoryItemView* chosen = tile.Get();
                if (window != nullptr && chosen != nullptr) window->OnSubCategoryButtonClick(*chosen);
            });
        }
        // Remembered so that the next ReleaseItems can return it.
        _spawnedItems.emplace_back(item);
    }
}

void SubCategoryWindowView::OnSubCategoryButtonClick(GameSubCategoryItemView& item) {
    // The task is not awaited, so StartLevel has to deal with its own failures.
    StartLevel(Engine::Ref<SubCategoryWindowView>(this), Engine::Ref<GameSubCategoryItemView>(&item)).Forget();
}

// Static and given references, so it does not rely on `this` across a wait. Both objects are
// checked once at the start and not used after the load has begun.
Engine::Task<void> SubCategoryWindowView::StartLevel(Engine::Ref<SubCategoryWindowView> self,
                                                     Engine::Ref<GameSubCategoryItemView> item) {
    SubCategoryWindowView* window = self.Get();
    GameSubCategoryItemView* tile = item.Get();
    if (window == nullptr || tile == nullptr) co_return;
    // Copied because the tile may be reused or destroyed while the scene loads; the string lives
    // as long as the coroutine.
    const std::string scene = tile->Scene;
    try {
        AnalyticsService::LogDesign("ui:subcategory:select_" + GameModeName(tile->CurrentGameMode()) + "_" +
                                    std::to_string(tile->LevelId));
        // Set before loading starts, so the chosen level is already known while the new scene
        // comes up.
        if (LevelSystem* levels = window->_levelSystem.Get()) levels->SetLevel(tile->LevelId, tile->CurrentGameMode());
        // A loader set on the window goes before the global one.
        if (IRaceScenes* scenes = window->_scenes) {
            co_await scenes->LoadWorldAndLevelScene(scene);
        } else if (SceneLoader* loader = SceneLoader::Instance()) {
            co_await loader->LoadWorldAndLevelScene(scene);
        } else {
            Debug::LogError("[Data] No scene loader to start the level");
        }
    } catch (const std::exception& e) {
        // Exceptions stop here, since nobody awaits the task. This covers the analytics and level
        // calls as well as the load.
        Debug::LogDebug(std::string("[Data] Level start ended: ") + e.what());
    }
}
