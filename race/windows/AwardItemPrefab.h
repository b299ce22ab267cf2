#pragma once
// One award tile of the post-race pages: an icon and the amount it stands for, with a star label.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "core/catalog/AwardItemsData.h"
#include "engine/core/Ref.h"
#include "race/windows/RaceWindowSeams.h"

namespace Engine {
class Image;
class Text;
struct Sprite;
}

class AwardItemPrefab : public Engine::Component {
public:
    AwardItemPrefab() = default;
    AwardItemPrefab(const AwardItemPrefab&) = default;

    Engine::Ref<Engine::Image> _awardIcon;
    Engine::Ref<Engine::Text> _costLabel, _starLabel;
    std::shared_ptr<const Engine::Sprite> _coinIcon, _gemIcon, _reputationIcon;
    int Width = 0, Height = 0; // scene values
    std::string StarText;      // appended to the star number
    int _cost = 0;             // the amount shown
    AwardType _awardType = AwardType::Coin;

    Engine::Text* StarLabel() const { return _starLabel.Get(); }
    int Cost() const { return _cost; }

    // Stars 1 and 2 show coins, or gems when there are no coins; star 3 shows coins only. The cost
    // label shows the amount (the template's when neither applied).
    void UpdateValuesFromRewards(const RaceLevelRewards& rewards, int starIndex);
    void UpdateValuesForType(AwardType awardType, int value);
    void UpdateValues(const AwardItem& awardItem);
    // The size of the stars page's tiles.
    void ChangeSize();

private:
    void Show(AwardType type, const std::shared_ptr<const Engine::Sprite>& sprite, int amount);
};
