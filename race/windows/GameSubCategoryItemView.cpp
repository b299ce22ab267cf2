/*
 * Combines two sources on one tile: the level passed to UpdateValues gives the title, rewards and
 * target score, and the save record gives the score reached and whether the tile is open. SetData
 * must come first, because UpdateValues looks the level up in that record. UpdateView then applies
 * the open state to the lock and button.
 */
#include "race/windows/GameSubCategoryItemView.h"

#include "engine/core/SceneObject.h"
#include "engine/format/NumberFormat.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using Engine::Debug;

void GameSubCategoryItemView::OnCreate() {
    if (auto* own = GetComponent<Engine::Button>()) _button = own;
}

Engine::Image* GameSubCategoryItemView::Icon() const { return _icon.Get(); }

void GameSubCategoryItemView::SetIcon(const std::shared_ptr<const Engine::Sprite>& sprite) {
    if (Engine::Image* icon = _icon.Get()) icon->SetSprite(sprite);
}

// Only stores the record; nothing on the tile changes until UpdateValues runs.
void GameSubCategoryItemView::SetData(const Client::LevelSaveData& newData, Client::GameMode gameMode) {
    _levelDatasByMode = newData;
    _currentGameMode = gameMode;
}

// Searches by the current mode and LevelId, so both must be set before the call. The result points
// into the tile's own record and is good only until SetData replaces it; null means the mode has
// no levels.
const Client::LevelData* GameSubCategoryItemView::StoredLevel() const {
    const auto* levels = _levelDatasByMode.LevelDatasByMode.Find(_currentGameMode);
    if (levels == nullptr || levels->empty()) return nullptr;
    for (const Client::LevelData& level : *levels)
        if (level.LevelId == LevelId) return &level;
    Debug::LogWarning("[Data] Level " + std::to_string(LevelId) + " is not in the level save, showing the first level",
                      this);
    return &levels->front();
}

void GameSubCategoryItemView::UpdateValues(const Client::LevelData& subCategoryItem, Client::GameMode gameMode) {
    _currentGameMode = gameMode;
    LevelId = subCategoryItem.LevelId;
    // Ids count from 0, so id 0 reads "Level 1".
    const std::string title = "Level " + std::to_string(LevelId + 1);
    if (auto* t = _lvlTitle.Get()) t->SetText(title);
    if (auto* t = _lvlCount.Get()) t->SetText(title);

    const Client::LevelInformation info = subCategoryItem.LevelInformation.value_or(Client::LevelInformation{});
    const Client::LevelData* stored = StoredLevel();
    const Client::LevelInformation storedInfo =
        stored != nullptr ? stored->LevelInformation.value_or(Client::LevelInformation{}) : Client::LevelInformation{};
    if (auto* t = _bestScore.Get())
        t->SetText(Engine::NumberFormat::Format(storedInfo.Score) + "/" + std::to_string(info.RecommendedScore) + "+");
    if (auto* t = _reputationGain.Get()) t->SetText(std::to_string(info.HowMaxReputationWeGiveFromThisLevel));
    if (auto* t = _award.Get()) t->SetText(std::to_string(info.Cost));

    // With a recommended score of 10 the target is 10000: the first star needs 3333 (integer
    // division), the second about 6666.7 and the third 10000.
    const int target = info.RecommendedScore * 1000;
    const float score = storedInfo.Score;
    if (auto* star = _firstStar.Get()) star->GetSceneObject().SetActive(score >= static_cast<float>(target / 3));
    if (auto* star = _secondStar.Get()) star->GetSceneObject().SetActive(score >= static_cast<float>(target) / 1.5f);
    if (auto* star = _thirdStar.Get()) star->GetSceneObject().SetActive(score >= static_cast<float>(target));

    Scene = subCategoryItem.GameScene.value_or("");
    // A mode with no saved levels leaves the tile locked.
    _isComplete = stored != nullptr && stored->IsComplete;
    // Parking levels are played from the garage, never from this list.
    if (gameMode == Client::GameMode::Parking) _isComplete = false;
    if (stored != nullptr)
        Debug::Log(std::to_string(stored->LevelId) + " " + (stored->IsComplete ? "True" : "False"), this);
    UpdateView();
}

void GameSubCategoryItemView::UpdateView() {
    // Lock and button follow the same flag, so a tile showing its lock cannot be pressed.
    if (auto* lock = _lockIcon.Get()) lock->GetSceneObject().SetActive(!_isComplete);
    if (auto* button = _button.Get()) button->SetInteractable(_isComplete);
}
