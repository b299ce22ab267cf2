#pragma once
// One game-mode tile of the mode window: the mode's name, texts and icon; a tap names the mode.
#include "core/catalog/GameCategoryData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class Text;
}

class GameCategoryItemView : public Engine::Component {
public:
    GameCategoryItemView() = default;
    GameCategoryItemView(const GameCategoryItemView& other);

    Engine::Ref<Engine::Text> _name, _description, _progressText, _collectablesProgress, _activitiesProgress;
    Engine::Ref<Engine::Image> _icon, _progressImage, _footerImage;
    GameCategoryItem _gameCategoryItem;
    bool _isFirstClick = true;
    Engine::Ref<Engine::Button> _button; // the tile's own button, taken at creation
    Client::GameMode GameMode = Client::GameMode::Circuit;

    // Raised with the tile's mode when it is tapped.
    Engine::UiEvent<Client::GameMode> GameModeChanged;

    void UpdateValues(const GameCategoryItem& item);
    void OnButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding clickBinding_;
};
