/*
 * Fills an award tile's icon and amount label from level rewards, from a type and value, or from a
 * catalogue item. Each widget is optional and skipped when its reference is empty.
 */
#include "race/windows/AwardItemPrefab.h"

#include "core/catalog/AwardItemsData.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

void AwardItemPrefab::Show(AwardType type, const std::shared_ptr<const Engine::Sprite>& sprite, int amount) {
    _awardType = type;
    _cost = amount;
    if (Engine::Image* icon = _awardIcon.Get()) icon->SetSprite(sprite);
}

// The index is zero-based: with 0 coins and 5 gems, index 1 shows the gem icon and 5, while index
// 2 changes neither icon nor amount.
void AwardItemPrefab::UpdateValuesFromRewards(const RaceLevelRewards& rewards, int starIndex) {
    if (starIndex == 0 || starIndex == 1) {
        if (rewards.Coins > 0) Show(AwardType::Coin, _coinIcon, rewards.Coins);
        else if (rewards.Gems > 0) Show(AwardType::Gem, _gemIcon, rewards.Gems);
    } else if (starIndex == 2) {
        if (rewards.Coins > 0) Show(AwardType::Coin, _coinIcon, rewards.Coins);
    }
    // Written on every path, so a tile with no matching reward prints the amount it already held.
    if (Engine::Text* label = _costLabel.Get()) label->SetText(std::to_string(_cost));
}

void AwardItemPrefab::UpdateValuesForType(AwardType awardType, int value) {
    _cost = value;
    _awardType = awardType;
    // Other types are recorded with their value, but the icon and label keep what they showed.
    if (awardType != AwardType::Coin && awardType != AwardType::Gem) return;
    if (Engine::Image* icon = _awardIcon.Get()) icon->SetSprite(awardType == AwardType::Coin ? _coinIcon : _gemIcon);
    if (Engine::Text* label = _costLabel.Get()) label->SetText(std::to_string(value));
}

void AwardItemPrefab::UpdateValues(const AwardItem& awardItem) {
    if (Engine::Image* icon = _awardIcon.Get()) icon->SetSprite(Engine::Sprite::Create(awardItem.Icon));
    _cost = awardItem.AwardValue;
    if (Engine::Text* label = _costLabel.Get()) label->SetText(std::to_string(awardItem.AwardValue));
}

void AwardItemPrefab::ChangeSize() {
    if (auto* rect = GetComponent<Engine::RectTransform>()) rect->SetSizeDelta({125.0f, 153.0f});
}
