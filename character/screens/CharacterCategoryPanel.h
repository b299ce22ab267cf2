#pragma once
// The character window's selection, basket and purchase rules. An owned or free item is put on and
// saved at once; a priced one is tried on and goes to the basket, one entry per part type. The buy
// button buys the last entry, the basket button all of them, through the popup "BuyCharacterItem"
// and the payment service (coins only). Leaving or reverting restores the saved look: from the
// file, or for a signed-in player from the backend copy, which a purchase updates first.
//
// A popup answers for what the basket held when it was shown, whatever happens to the basket
// meanwhile (the window closing empties it).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "character/system/CharacterSystem.h"
#include "core/catalog/CharacterItemData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "garage/ButtonLabel.h"
#include "ui/ListenerBinding.h"

class BasePopUpItem;
class PlayerDataController;
class ShopButtonView;
namespace CC {
class CC_UI_Util;
}
namespace Engine {
class Image;
class SceneObject;
template <typename T>
class Task;
} // namespace Engine

namespace Client {

class CharacterPartsPanel;
class CharacterViewItem;

// A priced item in the basket, as it was when chosen: its tile goes when another page is built.
struct CharacterBasketItem {
    CharacterPurchase Purchase;
    ::PartsType Type = ::PartsType::UpperBody;
    int Cost = 0;
};

class CharacterCategoryPanel : public Engine::Component {
public:
    Engine::Ref<CharacterSystem> _characterSystem;
    Engine::Ref<CharacterPartsPanel> _characterPartsMalePanel, _characterPartsFemalePanel;
    Engine::Ref<CC::CC_UI_Util> _maleUtil, _femaleUtil;
    ButtonLabel _selectPartButton, _detailButton;
    Engine::Ref<ShopButtonView> _shopButtonView;
    Engine::Ref<Engine::Image> _lockImage;
    Engine::Color _selectColor = Engine::Color::white;
    Engine::Color _blackLabelColor = Engine::Color::black;
    Engine::Color _diselectColor = Engine::Color::gray;
    ButtonLabel _buyButton;
    Engine::Ref<Engine::SceneObject> _footerItemPanel;
    Engine::Ref<CharacterViewItem> _currentItem;
    PlayerDataController* _playerDataController = nullptr; // not owned; lives for the run
    std::vector<CharacterBasketItem> _currentItems;
    // The part types on which a priced item is worn but not paid for (the basket, and what the buy
    // button left out of it); a save keeps the saved choice there.
    std::vector<::PartsType> _triedOn;
    int _currentItemCost = 0;
    int _totalCost = 0;
    bool _isPopUpOpen = false;
    bool _isMultiplyChoice = false;
    bool _isMultiplyBought = false;
    bool _isBackButtonClick = false;

    CharacterCategoryPanel() = default;
    // A copy starts with no purchase or sync in flight.
    CharacterCategoryPanel(const CharacterCategoryPanel& other);

    void Constructor(PlayerDataController& playerDataController) { _playerDataController = &playerDataController; }

    ShopButtonView* GetShopButtonView() const;
    bool IsMultiplyChoice() const { return _isMultiplyChoice; }
    void SetMultiplyChoice(bool value) { _isMultiplyChoice = value; }
    bool IsBackButtonClick() const { return _isBackButtonClick; }
    void SetBackButtonClick(bool value) { _isBackButtonClick = value; }

    void OnEnable() override;
    void OnDisable() override;

    void OnItemSelected(CharacterViewItem* item, int cost);
    void OnSelectPartButtonClick();
    void OnDetailButtonClick();
    void OpenCharacterPanel();
    void ChangeCharacter();
    void BuyItem();
    void OnBuyButtonClick();
    void CanBought(int money);
    void OnShopButtonClick();
    // Restores the saved look; the task ends when it is applied.
    Engine::Task<void> OnReturnButtonClick();
    Engine::Task<void> SaveCharacterItem();
    void LockState(bool flag);
    void ActivateShop();
    void DeactivateShop();
    void RemoveCollectableItemsForType(::PartsType type);
    void CreateCollectableItemFromCharacter(CharacterViewItem& tile);
    void UpdateCollectableItems(CharacterViewItem& tile);

    // The revert and the backend sync last started, for those who wait on them (tests, the script).
    Engine::Task<void>* LastRevert();
    Engine::Task<void>* LastSync();

private:
    struct Checkout;
    struct Flights;

    void Answer(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup, bool yes);
    // Runs `save` on the current character with its tried-on slots set back to the file's choice.
    bool SaveKeepingTriedOnOut(const std::function<bool()>& save);
    void FinishCheckout(BasePopUpItem* popup);
    void ShowBuyButton(bool shown);
    void RefreshCounter();
    void Revert();
    CharacterPartsPanel* CurrentPartsPanel() const;
    CC::CC_UI_Util* CurrentUtil() const;
    bool SignedIn(std::string* userId = nullptr, std::string* name = nullptr) const;
    static Engine::Task<void> RevertAsync(Engine::Ref<CharacterCategoryPanel> self, std::shared_ptr<Flights> flights);
    static Engine::Task<void> SyncAsync(Engine::Ref<CharacterCategoryPanel> self, bool writeFileFirst);

    ListenerBinding saved_, load_, changed_, maleSelected_, femaleSelected_, selectTab_, detailTab_, basket_;
    std::shared_ptr<Flights> flights_;
};

} // namespace Client
