#pragma once
// The game-mode window of the garage: one tile per mode of the catalogue and the way to the online
// server window. Choosing a mode opens the level window with that mode's levels.
#include <vector>

#include "core/data/GameMode.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/GameModeWindowView.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class SceneObject;
class Transform;
}
struct GameCategoryData;
class GameCategoryItemView;
class GameSession;
class SideNavigationPanel;
class SubCategoryWindowView;

class CategoryWindowView : public GameModeWindowView {
public:
    CategoryWindowView() = default;
    CategoryWindowView(const CategoryWindowView& other);

    // Raised after the server window has been opened.
    // The online entry's event, shared with the start screen's online button.
    static Engine::UiEvent<>& ServerConnected;

    const GameCategoryData* _gameCategoryData = nullptr; // catalogue; not owned, outlives the window
    Engine::Ref<SideNavigationPanel> _sideNavigationPanel;
    Engine::Ref<Engine::Button> _serverButton;
    Engine::Ref<GameCategoryItemView> _gameCategoryItemViewPrefab;
    Engine::Ref<Engine::Transform> _content;
    Engine::Ref<SubCategoryWindowView> _subCategoryWindowView;
    Engine::Ref<Engine::SceneObject> _backGround;
    Engine::Ref<GameSession> _gameSession; // GameSession::Instance() when empty

    const std::vector<Engine::Ref<GameCategoryItemView>>& Tiles() const { return tiles_; }

    void OnNextButtonClick(Client::GameMode gameMode);
    void OnGameModeChanged(Client::GameMode gameMode) { OnNextButtonClick(gameMode); }
    void OnServerButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Engine::Ref<GameCategoryItemView>> tiles_;
    ListenerBinding backBinding_, serverBinding_, tabBinding_;
};
