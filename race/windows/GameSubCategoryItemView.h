#pragma once
// One level tile of the level window: title, best score, rewards, up to three stars and the lock.
// It reads the level's progress from the level save record by level id.
#include <memory>
#include <string>
#include <vector>

#include "core/data/GameMode.h"
#include "core/data/LevelData.h"
#include "core/data/LevelSaveData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Image;
class Text;
struct Sprite;
}

class GameSubCategoryItemView : public Engine::Component {
public:
    GameSubCategoryItemView() = default;
    GameSubCategoryItemView(const GameSubCategoryItemView&) = default;

    Engine::Ref<Engine::Image> _icon, _lockIcon, _firstStar, _secondStar, _thirdStar;
    Engine::Ref<Engine::Text> _lvlTitle, _lvlCount, _bestScore, _reputationGain, _award;
    // The record's levels per mode, as the window last loaded it.
    Client::LevelSaveData _levelDatasByMode;
    Client::GameMode _currentGameMode = Client::GameMode::Circuit;
    int LevelId = 0;
    std::string Scene;       // the level's scene key
    bool _isComplete = false; // the tile is open

    Client::GameMode CurrentGameMode() const { return _currentGameMode; }
    Engine::Button* Button() const { return _button.Get(); }
    Engine::Image* Icon() const;
    void SetIcon(const std::shared_ptr<const Engine::Sprite>& sprite);

    void SetData(const Client::LevelSaveData& newData, Client::GameMode gameMode);
    void UpdateValues(const Client::LevelData& subCategoryItem, Client::GameMode gameMode);
    void UpdateView();

    void OnCreate() override;

private:
    // The record's entry of this tile's level; the mode's first entry when the id is not there.
    const Client::LevelData* StoredLevel() const;

    Engine::Ref<Engine::Button> _button; // the tile's own button, taken at creation
};
