/*
 * Builds one tile per catalogue entry at creation and routes a tile's tap into opening the level
 * window for its mode. Button and tab listeners live only between enable and disable, together
 * with the background object; the tile listeners stay for the tile's life. The server button opens
 * its window and then raises the shared online event.
 */
#include "race/windows/CategoryWindowView.h"

#include "core/GameSession.h"
#include "core/catalog/GameCategoryData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "race/windows/GameCategoryItemView.h"
#include "race/windows/SubCategoryWindowView.h"
#include "ui/ServerStartup.h"
#include "ui/ServerWindowView.h"
#include "ui/SideNavigationPanel.h"
#include "ui/WindowsManager.h"

Engine::UiEvent<>& CategoryWindowView::ServerConnected = ServerStartup::EntryRequested;

// Tiles and bindings are not copied: a copy builds its own tiles in OnCreate and binds its own
// buttons in OnEnable.
CategoryWindowView::CategoryWindowView(const CategoryWindowView& other)
    : GameModeWindowView(other), _gameCategoryData(other._gameCategoryData),
      _sideNavigationPanel(other._sideNavigationPanel), _serverButton(other._serverButton),
      _gameCategoryItemViewPrefab(other._gameCategoryItemViewPrefab), _content(other._content),
      _subCategoryWindowView(other._subCategoryWindowView), _backGround(other._backGround),
      _gameSession(other._gameSession) {}

void CategoryWindowView::OnCreate() {
    GameCategoryItemView* prefab = _gameCategoryItemViewPrefab.Get();
    // Without a catalogue or a prefab the window simply has no tiles.
    if (_gameCategoryData == nullptr || prefab == nullptr) return;
    for (const GameCategoryItem& entry : _gameCategoryData->CategoryItems) {
        auto& tile = Engine::Object::Instantiate(*prefab, _content.Get());
        // The prefab may be kept inactive in the scene, so the clone is switched on explicitly.
        tile.GetSceneObject().SetActive(true);
        tile.UpdateValues(entry);
        // The tile's listener checks this reference at each tap, so a tile that outlives the
        // window does nothing.
        Engine::Ref<CategoryWindowView> self(this);
        tile.GameModeChanged.AddListener([self](Client::GameMode mode) {
            if (CategoryWindowView* window = self.Get()) window->OnGameModeChanged(mode);
        });
        tiles_.emplace_back(&tile);
    }
}

void CategoryWindowView::OnEnable() {
    backBinding_.BindClick(_backButton.Get(), [] {
        if (WindowsManager* garage = WindowsManager::Instance()) garage->BackWindow();
    });
    serverBinding_.BindClick(_serverButton.Get(), [this] { OnServerButtonClick(); });
    if (auto* background = _backGround.Get()) background->SetActive(true);
    if (SideNavigationPanel* tabs = _sideNavigationPanel.Get()) {
        Engine::Ref<SideNavigationPanel> strip(tabs);
        tabBinding_.Bind(tabs, tabs->SideNavigationChanged, [strip](std::int32_t index) {
            if (SideNavigationPanel* panel = strip.Get()) panel->ActiveButton(index);
        });
        // Each enable selects index 1 again, whatever tab was active before.
        tabs->ActiveButton(1);
    }
}

void CategoryWindowView::OnDisable() {
    backBinding_.Unbind();
    serverBinding_.Unbind();
    tabBinding_.Unbind();
    if (auto* background = _backGround.Get()) background->SetActive(false);
}

void CategoryWindowView::OnNextButtonClick(Client::GameMode gameMode) {
    // The level window is opened before its icons are spawned; with no windows manager the icons
    // and the parking flag are still set.
    if (WindowsManager* garage = WindowsManager::Instance()) garage->OpenWindow<SubCategoryWindowView>();
    SubCategoryWindowView* levels = _subCategoryWindowView.Get();
    if (levels != nullptr) levels->SpawnIcons(gameMode);
    GameSession* session = _gameSession.Get() != nullptr ? _gameSession.Get() : GameSession::Instance();
    // The flag follows the latest choice: a race chosen after parking must not keep parking rules.
    if (session != nullptr) session->IsParkingMode = gameMode == Client::GameMode::Parking;
    // The mode's numeric value serves as the side button index, so reordering GameMode would
    // select different buttons.
    if (levels != nullptr) levels->ActiveSideButton(static_cast<int>(gameMode));
}

void CategoryWindowView::OnServerButtonClick() {
    if (WindowsManager* garage = WindowsManager::Instance()) garage->OpenWindow<ServerWindowView>();
    // Raised last, so listeners run after the open request; it is raised even without a windows
    // manager.
    ServerConnected.Invoke();
}
