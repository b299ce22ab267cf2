#pragma once
// One row of an item popup, and also the record of one basket entry that the screens hand to the
// popup system: the popup copies what each row shows from the caller's entry.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/catalog/AwardItemsData.h"
#include "core/catalog/CharacterItemData.h"
#include "core/catalog/CurrencyPrice.h"
#include "core/catalog/PurchaseData.h"
#include "core/data/BodyPartsType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class Text;
struct Sprite;
} // namespace Engine
class BasePopUpItem;

class BasePopUpCollectableItem : public Engine::Component {
public:
    Engine::Ref<Engine::Image> ItemIcon;
    Engine::Ref<Engine::Image> AwardMiniIcon; // the currency icon beside a reward amount
    int ItemCost = 0;                         // price, or amount on reward rows
    int Index = 0;                            // the item's index in its catalogue
    Engine::Ref<Engine::Text> CostLabel;
    Engine::Ref<Engine::Text> ItemNameLabel;
    Engine::Ref<Engine::Text> MaterialLabel;
    Engine::Ref<Engine::Text> PerformanceLevelLabel;
    std::string ItemName;
    Engine::Ref<Engine::Button> DeleteButton; // optional: removes the row from its popup
    bool IsChanged = false;                   // the callers' basket bookkeeping
    int PerformanceLevel = 0;
    Engine::Ref<Engine::Image> PerformanceFillImage;
    std::string MaterialSettingLabel;
    Engine::Ref<BasePopUpItem> _basePopUpItem; // the popup that contains the row
    Client::BodyPartsType BodyPartsType = Client::BodyPartsType::Exhaust;
    ::PartsType PartsType = ::PartsType::UpperBody; // the character part kind the entry buys
    ::AwardItem AwardItem;
    ::WalletType WalletType = ::WalletType::Coin;
    ShopItemData ShopItem;
    Engine::ObjectRef VinylLayerRef;                  // the decal layer the entry buys
    std::array<std::uint8_t, 16> VinylLayerInstanceId{}; // its 128-bit identifier
    Engine::Color ItemColor = Engine::Color::white;
    Engine::Ref<Engine::Image> CoinImage;
    Engine::Ref<Engine::Image> GemImage;
    std::shared_ptr<const Engine::Sprite> CoinRewardIcon;
    std::shared_ptr<const Engine::Sprite> GemsRewardIcon;

    // Finds its popup among the parents and clears IsChanged.
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Removes the row from its popup (the whole popup goes with its last row) and destroys the row.
    void OnDeleteButtonClick();

private:
    ListenerBinding delete_;
};
