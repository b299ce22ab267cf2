/*
 * Runs the character shop screen: it switches between the parts and detail pages of the current
 * driver, keeps a basket of priced items being tried on, and takes payment through a popup. A
 * tapped tile reaches OnItemSelected, which saves an owned or free item and puts any other in the
 * basket; BuyItem then opens the popup and Answer settles it. The basket's CollectableItems and
 * _currentItems describe the same choices and must change together, while _triedOn names the part
 * types kept out of the saved record. Syncs and reverts run as tasks held in Flights, and a revert
 * waits for a running sync.
 */
#include "character/screens/CharacterCategoryPanel.h"

#include <stdexcept>

#include "character/editor/CC_UI_Util.h"
#include "character/model/CharacterCustomization.h"
#include "character/record/CharacterFile.h"
#include "character/screens/CharacterPartsPanel.h"
#include "character/screens/CharacterViewItem.h"
#include "core/GameSession.h"
#include "core/PaymentService.h"
#include "core/PlayerDataController.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/screens/GarageShop.h"
#include "meta/MonetizationSystem.h"
#include "meta/TaskActionType.h"
#include "meta/tasks/TaskSystem.h"
#include "platform/backend/Auth.h"
#include "ui/BasePopUpItem.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"
#include "ui/WindowsManager.h"

namespace Client {

namespace {

constexpr const char* kLog = "[Character] ";

// Takes null and does nothing then, so callers can pass the Get() of an unset reference straight
// in.
void Show(Engine::Component* widget, bool shown) {
    if (widget != nullptr) widget->GetSceneObject().SetActive(shown);
}

void Tab(const ButtonLabel& tab, Engine::Color image, Engine::Color label) {
    if (Engine::Image* i = tab.Image.Get()) i->SetColor(image);
    if (Engine::Text* t = tab.Label.Get()) t->SetColor(label);
}

} // namespace

// What one popup pays and records: taken when it is shown.
struct CharacterCategoryPanel::Checkout {
    // Copied from _currentItems when the popup opens, so clearing the basket while the popup is up
    // does not change what gets recorded.
    std::vector<CharacterPurchase> Items;
    int Total = 0;
    bool Multiple = false;
    // Set once the popup is settled, after which further answers are ignored. A yes that could not
    // be paid leaves it false, so the same popup can be answered again.
    bool Answered = false;
    PaymentService::Order Order;
};

// Held by shared pointer: a coroutine that keeps its own copy of the pointer keeps the task it
// awaits alive even if the panel is destroyed meanwhile.
struct CharacterCategoryPanel::Flights {
    Engine::Task<void> revert;
    Engine::Task<void> sync;
};

// Copies only the scene wiring and the colours. Listener bindings, the basket list, the tried-on
// types, the popup flags and the running tasks are left out, so a copy never shares the original's
// tasks. A new wired field has to be added to this list, or copies come up without it.
CharacterCategoryPanel::CharacterCategoryPanel(const CharacterCategoryPanel& other)
    : Engine::Component(other),
      _characterSystem(other._characterSystem),
      _characterPartsMalePanel(other._characterPartsMalePanel),
      _characterPartsFemalePanel(other._characterPartsFemalePanel),
      _maleUtil(other._maleUtil),
      _femaleUtil(other._femaleUtil),
      _selectPartButton(other._selectPartButton),
      _detailButton(other._detailButton),
      _shopButtonView(other._shopButtonView),
      _lockImage(other._lockImage),
      _selectColor(other._selectColor),
      _blackLabelColor(other._blackLabelColor),
      _diselectColor(other._diselectColor),
      _buyButton(other._buyButton),
      _footerItemPanel(other._footerItemPanel),
      _playerDataController(other._playerDataController) {}

ShopButtonView* CharacterCategoryPanel::GetShopButtonView() const { return _shopButtonView.Get(); }

// The pointer leads into flights_, so it shows whichever revert was stored last and must not be
// kept past the panel's life. Null means no revert has been started.
Engine::Task<void>* CharacterCategoryPanel::LastRevert() { return flights_ && flights_->revert.Valid() ? &flights_->revert : nullptr; }
Engine::Task<void>* CharacterCategoryPanel::LastSync() { return flights_ && flights_->sync.Valid() ? &flights_->sync : nullptr; }

// --- helpers ----------------------------------------------------------------------------------

CharacterPartsPanel* CharacterCategoryPanel::CurrentPartsPanel() const {
    // Without a character system the male panel is chosen. CurrentUtil decides by the same test,
    // so the parts page and the detail page always belong to the same driver.
    CharacterSystem* system = _characterSystem.Get();
    return system != nullptr && !system->IsMan ? _characterPartsFemalePanel.Get() : _characterPartsMalePanel.Get();
}

CC::CC_UI_Util* CharacterCategoryPanel::CurrentUtil() const {
    CharacterSystem* system = _characterSystem.Get();
    return system != nullptr && !system->IsMan ? _femaleUtil.Get() : _maleUtil.Get();
}

// Either output may be null, and both are written only when the answer is true; on false the
// caller's strings keep their old contents.
bool CharacterCategoryPanel::SignedIn(std::string* userId, std::string* name) const {
    GameSession* session = GameSession::Instance();
    if (session == nullptr || !session->IsAuthenticated() || session->Auth() == nullptr) return false;
    const auto& user = session->Auth()->CurrentUser();
    if (!user) return false;
    if (userId) *userId = user->UserId;
    if (name) *name = user->DisplayName;
    return true;
}

void CharacterCategoryPanel::ShowBuyButton(bool shown) { Show(_buyButton.Button.Get(), shown); }

void CharacterCategoryPanel::RefreshCounter() {
    if (ShopButtonView* basket = _shopButtonView.Get()) basket->RefreshCounter();
}

// --- enable, disable --------------------------------------------------------------------------

void CharacterCategoryPanel::OnEnable() {
    if (!flights_) flights_ = std::make_shared<Flights>();
    if (CharacterSystem* system = _characterSystem.Get()) {
        // The system's CharacterSaved event is handled as a press of the buy button, so it ends in
        // CanBought and may open a popup or the coin shop.
        saved_.Bind(system, system->CharacterSaved, [this] { OnBuyButtonClick(); });
        load_.Bind(system, system->CharacterLoad, [this] { Revert(); });
        changed_.Bind(system, system->CharacterChanged, [this] { ChangeCharacter(); });
    }
    if (CharacterPartsPanel* male = _characterPartsMalePanel.Get())
        maleSelected_.Bind(male, male->ItemSelected, [this](CharacterViewItem* item, int cost) { OnItemSelected(item, cost); });
    if (CharacterPartsPanel* female = _characterPartsFemalePanel.Get())
        femaleSelected_.Bind(female, female->ItemSelected, [this](CharacterViewItem* item, int cost) { OnItemSelected(item, cost); });
    selectTab_.BindClick(_selectPartButton.Button.Get(), [this] { OnSelectPartButtonClick(); });
    detailTab_.BindClick(_detailButton.Button.Get(), [this] { OnDetailButtonClick(); });
    if (ShopButtonView* basket = _shopButtonView.Get())
        basket_.BindClick(basket->Button.Get(), [this] { OnShopButtonClick(); });
    _isBackButtonClick = false;
    DeactivateShop();
    OnSelectPartButtonClick();
    OpenCharacterPanel();
}

void CharacterCategoryPanel::OnDisable() {
    ShowBuyButton(false);
    // Handlers come off before anything else, so events raised by the steps below do not reach a
    // panel that is closing.
    for (ListenerBinding* b : {&saved_, &load_, &changed_, &maleSelected_, &femaleSelected_, &selectTab_, &detailTab_, &basket_})
        b->Unbind();
    // The parts panels wrote the shapes and sizes to the file as they closed; a signed-in player's
    // backend copy takes them before the revert reads it back.
    if (SignedIn()) {
        if (!flights_) flights_ = std::make_shared<Flights>();
        flights_->sync = SyncAsync(Engine::Ref<CharacterCategoryPanel>(this), false);
    }
    // Must follow the sync above: RevertAsync waits on flights_->sync, and started earlier it
    // would find no sync to wait for and could load the older backend copy.
    Revert();
    ShopButtonView* basket = _shopButtonView.Get();
    // Leaving by any way but the back button with a filled basket offers the whole basket in one
    // popup. BuyItem reads _currentItems and the entries' costs, so it has to run before both
    // lists are cleared below.
    if (!_isBackButtonClick && basket != nullptr && !basket->CollectableItems.empty()) {
        _isMultiplyBought = true;
        BuyItem();
    }
    for (const auto& ref : basket ? basket->CollectableItems : CollectableItems{})
        if (BasePopUpCollectableItem* entry = ref.Get()) Engine::Object::Destroy(&entry->GetSceneObject());
    _currentItems.clear();
    if (basket != nullptr) {
        basket->CollectableItems.clear();
        if (Engine::Text* counter = basket->ItemCounterLabel.Get()) counter->SetText({});
        basket->TotalCost = 0;
    }
}

// --- tabs -------------------------------------------------------------------------------------

void CharacterCategoryPanel::OnSelectPartButtonClick() {
    Tab(_detailButton, _diselectColor, _selectColor);
    Tab(_selectPartButton, _selectColor, _blackLabelColor);
    // Both detail pages are hidden, not just the current one, because the driver may have been
    // switched while the other one's page was open.
    if (CC::CC_UI_Util* util = _maleUtil.Get()) Show(util, false);
    if (CC::CC_UI_Util* util = _femaleUtil.Get()) Show(util, false);
    Show(CurrentPartsPanel(), true);
}

void CharacterCategoryPanel::OnDetailButtonClick() {
    Tab(_selectPartButton, _diselectColor, _selectColor);
    Tab(_detailButton, _selectColor, _blackLabelColor);
    Show(_characterPartsMalePanel.Get(), false);
    Show(_characterPartsFemalePanel.Get(), false);
    Show(CurrentUtil(), true);
}

void CharacterCategoryPanel::LockState(bool flag) {
    if (Engine::Button* tab = _detailButton.Button.Get()) tab->SetInteractable(!flag);
    if (Engine::Text* label = _detailButton.Label.Get()) label->GetSceneObject().SetActive(!flag);
    Show(_lockImage.Get(), flag);
}

void CharacterCategoryPanel::OpenCharacterPanel() {
    CharacterPartsPanel* current = CurrentPartsPanel();
    Show(current, true);
    Show(current == _characterPartsMalePanel.Get() ? _characterPartsFemalePanel.Get() : _characterPartsMalePanel.Get(), false);
    if (current != nullptr) current->OnItemClicked(::PartsType::Character);
}

// Also runs with a popup open: then the basket is left alone, and only the look, the tabs and the
// panels change over.
void CharacterCategoryPanel::ChangeCharacter() {
    Revert();
    // The revert took off what the other driver tried on: the basket must not offer it to this one,
    // whose record a purchase would go to. A popup already showing keeps what it took.
    if (!_isPopUpOpen) {
        ShopButtonView* basket = _shopButtonView.Get();
        for (const auto& ref : basket ? basket->CollectableItems : CollectableItems{})
            if (BasePopUpCollectableItem* entry = ref.Get()) Engine::Object::Destroy(&entry->GetSceneObject());
        _currentItems.clear();
        _currentItemCost = 0;
        if (basket != nullptr) {
            basket->CollectableItems.clear();
            basket->TotalCost = 0;
            if (Engine::Text* counter = basket->ItemCounterLabel.Get()) counter->SetText("0");
        }
        DeactivateShop();
    }
    OnSelectPartButtonClick();
    ShowBuyButton(false);
    OpenCharacterPanel();
}

void CharacterCategoryPanel::ActivateShop() {
    if (ShopButtonView* basket = _shopButtonView.Get()) Show(basket, true);
}

void CharacterCategoryPanel::DeactivateShop() {
    if (ShopButtonView* basket = _shopButtonView.Get()) Show(basket, false);
}

// --- selection and basket ---------------------------------------------------------------------

void CharacterCategoryPanel::OnItemSelected(CharacterViewItem* item, int cost) {
    // One tap replaces whatever the basket held for that part type, then either saves the item or
    // offers it for sale.
    if (item == nullptr) return;
    _currentItem = item;
    _currentItemCost = cost;
    // The label shows the tapped item's own cost, not the basket's total, since the buy button
    // pays for the latest item alone.
    if (Engine::Text* label = _buyButton.Label.Get()) label->SetText(std::to_string(cost));
    CharacterSystem* system = _characterSystem.Get();
    const bool owned = system != nullptr && system->CheckItem(item->Name);
    // Done before the item is judged, so there is at most one entry per part type: tapping a 200
    // coin item and then a 300 coin item of the same type leaves only the 300 one. Going back to
    // an owned item leaves none.
    RemoveCollectableItemsForType(item->ApparelPartsType());
    // Has to come before SaveCharacterItem: a type still listed here would have its stored item
    // written in place of the one just chosen.
    std::erase(_triedOn, item->ApparelPartsType());
    // A cost of 0 or less counts as free and is saved at once, just like an owned item.
    if (owned || cost < 1) {
        ShowBuyButton(false);
        item->SetInstallState();
        SaveCharacterItem().Forget();
    } else {
        ShowBuyButton(true);
        CreateCollectableItemFromCharacter(*item);
        // Pushed right after the matching CollectableItems entry, so the last elements of both
        // lists stand for the same tile. CanBought relies on that when it takes back() of each.
        _currentItems.push_back({{item->Name, item->ItemIndex, item->MaterialIndex}, item->ApparelPartsType(), item->Cost()});
        _triedOn.push_back(item->ApparelPartsType());
        UpdateCollectableItems(*item);
    }
    RefreshCounter();
}

void CharacterCategoryPanel::RemoveCollectableItemsForType(::PartsType type) {
    if (ShopButtonView* basket = _shopButtonView.Get()) {
        auto& entries = basket->CollectableItems;
        // The iterator moves on only when an entry is kept, because erase already returns the next
        // position. Entries whose object is gone are swept out as well.
        for (auto it = entries.begin(); it != entries.end();) {
            BasePopUpCollectableItem* entry = it->Get();
            if (entry == nullptr || entry->PartsType == type) {
                if (entry) Engine::Object::Destroy(&entry->GetSceneObject());
                it = entries.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Runs even without a basket button, so _currentItems does not keep a choice that has been
    // replaced.
    std::erase_if(_currentItems, [type](const CharacterBasketItem& item) { return item.Type == type; });
}

void CharacterCategoryPanel::CreateCollectableItemFromCharacter(CharacterViewItem& tile) {
    ShopButtonView* basket = _shopButtonView.Get();
    if (basket == nullptr) return;
    Engine::SceneObject& go = GetSceneObject().GetWorld().CreateSceneObject(PartsTypeName(tile.ApparelPartsType()),
                                                                            &basket->GetSceneObject().GetScene());
    go.GetTransform().SetParent(&basket->GetTransform(), false);
    go.SetActive(false); // a record for the popup's rows, never shown itself
    auto& entry = go.AddComponent<BasePopUpCollectableItem>();
    entry.PartsType = tile.ApparelPartsType();
    entry.Index = tile.ItemIndex;
    entry.ItemCost = tile.Cost();
    entry.ItemIcon = tile.Icon();
    entry.ItemName = PartsTypeName(tile.ApparelPartsType());
    entry.IsChanged = false;
    basket->CollectableItems.emplace_back(&entry);
}

// IsChanged works as a lock: a fresh entry has it false and takes the tile's values, then every
// entry is marked true. With two older entries and one new one, only the new one is written, so
// earlier choices keep their own icon and cost.
void CharacterCategoryPanel::UpdateCollectableItems(CharacterViewItem& tile) {
    ShopButtonView* basket = _shopButtonView.Get();
    if (basket == nullptr) return;
    for (const auto& ref : basket->CollectableItems) {
        BasePopUpCollectableItem* entry = ref.Get();
        if (entry == nullptr || entry->IsChanged) continue;
        entry->ItemIcon = tile.Icon();
        entry->PartsType = tile.ApparelPartsType();
        entry->ItemCost = tile.Cost();
        entry->Index = tile.ItemIndex;
        entry->ItemName = PartsTypeName(tile.ApparelPartsType());
    }
    for (const auto& ref : basket->CollectableItems)
        if (BasePopUpCollectableItem* entry = ref.Get()) entry->IsChanged = true;
}

// --- buying -----------------------------------------------------------------------------------

void CharacterCategoryPanel::OnBuyButtonClick() {
    // _currentItemCost is the price of the last tapped item; 0 means there is none, and _totalCost
    // is used in its place.
    CanBought(_currentItemCost != 0 ? _currentItemCost : _totalCost);
}

void CharacterCategoryPanel::CanBought(int money) {
    ShopButtonView* basket = _shopButtonView.Get();
    // Nothing in the basket: nothing to buy, and the button has nothing to offer.
    if (basket == nullptr || basket->CollectableItems.empty() || _currentItems.empty()) {
        ShowBuyButton(false);
        return;
    }
    GameSession* session = GameSession::Instance();
    // Having exactly the price is enough: 300 coins pass for a 300 coin item, while 299 take the
    // tried-on look off and open the coin shop.
    if (session == nullptr || session->Coins() < money) {
        Revert();
        // The shop window lives on the overlay; the facade shows it on the coins it sells.
        GarageShop::OpenOverlayFor(GetSceneObject().GetWorld().FindInScene<MonetizationSystem>(true), ::WalletType::Coin);
        return;
    }
    // The buy button buys the most recent entry alone, at its own cost.
    Engine::Ref<BasePopUpCollectableItem> last = basket->CollectableItems.back();
    // Copied out by value because assign below must not be given a reference to an element of the
    // very vector it is replacing.
    const CharacterBasketItem lastItem = _currentItems.back();
    for (const auto& ref : basket->CollectableItems)
        if (ref && ref != last) Engine::Object::Destroy(&ref->GetSceneObject());
    basket->CollectableItems.assign(1, last);
    _currentItems.assign(1, lastItem);
    BuyItem();
}

void CharacterCategoryPanel::OnShopButtonClick() {
    _isMultiplyBought = true;
    BuyItem();
}

// Turns the basket into a Checkout and asks for confirmation; nothing is paid until Answer gets a
// yes. While _isPopUpOpen is set a second call does nothing, so only one popup can be pending for
// the panel.
void CharacterCategoryPanel::BuyItem() {
    if (_isPopUpOpen) return;
    ShopButtonView* basket = _shopButtonView.Get();
    if (basket == nullptr) return;
    auto checkout = std::make_shared<Checkout>();
    checkout->Multiple = _isMultiplyBought;
    // A single purchase is the basket's one entry left by the buy button.
    if (checkout->Multiple) {
        for (const CharacterBasketItem& item : _currentItems) checkout->Items.push_back(item.Purchase);
    } else if (!_currentItems.empty()) {
        checkout->Items.push_back(_currentItems.back().Purchase);
    }
    if (checkout->Items.empty()) {
        Engine::Debug::LogWarning(std::string(kLog) + "Nothing in the basket to buy");
        // Taken back whenever no popup can be opened, or the next press of the buy button would be
        // treated as a purchase of the whole basket.
        _isMultiplyBought = false;
        return;
    }
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) {
        Engine::Debug::LogError(std::string(kLog) + "No popup system; the purchase cannot be confirmed");
        _isMultiplyBought = false;
        return;
    }
    _isPopUpOpen = true;
    // The sum is added to TotalCost, which settled or cleared baskets set back to 0: entries of
    // 100 and 250 on top of 0 give 350.
    for (const auto& ref : basket->CollectableItems)
        if (BasePopUpCollectableItem* entry = ref.Get()) basket->TotalCost += entry->ItemCost;
    // Kept in the checkout because OnDisable sets the basket's TotalCost to 0 while the popup may
    // still be waiting; the order still charges the amount shown.
    checkout->Total = basket->TotalCost;
    checkout->Order.Add(::WalletType::Coin, checkout->Total);
    // The callbacks may run after the panel is destroyed, so they hold a Ref. If it has gone null,
    // the popup is simply destroyed and nothing is bought.
    Engine::Ref<CharacterCategoryPanel> self(this);
    popups->Show(
        "BuyCharacterItem", std::to_string(basket->TotalCost), "Cancel",
        [self, checkout](BasePopUpItem* popup) {
            if (CharacterCategoryPanel* panel = self.Get()) panel->Answer(checkout, popup, true);
            else if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
        },
        [self, checkout](BasePopUpItem* popup) {
            if (CharacterCategoryPanel* panel = self.Get()) panel->Answer(checkout, popup, false);
            else if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
        },
        {}, {}, {}, basket->CollectableItems);
}

// Settles the popup. A no closes it and leaves the basket entries in place; a yes that gets as far
// as a paid or failed payment empties the basket. A yes without enough coins changes nothing and
// leaves the popup waiting.
void CharacterCategoryPanel::Answer(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup, bool yes) {
    if (checkout->Answered) return;
    ShopButtonView* basket = _shopButtonView.Get();
    if (!yes) {
        checkout->Answered = true;
        if (basket) basket->TotalCost = 0;
        RefreshCounter();
        _isPopUpOpen = false;
        _isMultiplyBought = false;
        FinishCheckout(popup);
        return;
    }
    GameSession* session = GameSession::Instance();
    PaymentService* payments = PaymentService::Instance();
    // Answered is still false here, so the player can press yes again on this popup once the order
    // can be paid.
    if (session == nullptr || payments == nullptr || !payments->CanPay(checkout->Order)) return; // short: the popup stays
    CharacterSystem* system = _characterSystem.Get();
    // A record that cannot be written would take the coins and keep nothing.
    if (system == nullptr || !system->CanRecordPurchase()) {
        Engine::Debug::LogWarning(std::string(kLog) + "The character's record cannot be saved; nothing is bought");
        checkout->Answered = true;
        if (basket) basket->TotalCost = 0;
        _isPopUpOpen = false;
        _isMultiplyBought = false;
        FinishCheckout(popup);
        return;
    }
    Engine::Ref<CharacterSystem> systemRef(system);
    // What is paid for now is worn for good; what else is only tried on stays out of the save.
    std::vector<::PartsType> stillTriedOn = _triedOn;
    // A single purchase covers only the last entry, matching the back() that BuyItem recorded,
    // hence the comparison of addresses; the loop must go by reference for it to work. With Hair
    // and UpperBody tried on and only Hair bought, UpperBody stays in the list.
    for (const CharacterBasketItem& item : _currentItems)
        if (checkout->Multiple || &item == &_currentItems.back()) std::erase(stillTriedOn, item.Type);
    const std::vector<::PartsType> triedBefore = _triedOn;
    // Set before Pay, because the save inside the payment callback puts every type still listed
    // back to its stored item. Left untrimmed, the bought item would be written out as the old
    // one.
    _triedOn = stillTriedOn;
    // The record is written inside the payment, and a failed write is reported to Pay by throwing.
    // The system is tested again through its Ref in case it is gone by the time the callback runs.
    const PaymentService::Result paid = payments->Pay(checkout->Order, [this, systemRef, checkout] {
        const bool saved = SaveKeepingTriedOnOut([&] { return systemRef && systemRef->SaveItems(checkout->Items); });
        if (!saved) throw std::runtime_error("the purchase could not be recorded");
    });
    // Without a completed payment the items are only tried on again, so the full list returns and
    // later saves go on leaving them out.
    if (paid != PaymentService::Result::Paid) _triedOn = triedBefore;
    // Answered stays false and the popup stays up, as with the CanPay test above.
    if (paid == PaymentService::Result::Short) return;
    checkout->Answered = true;
    if (paid == PaymentService::Result::Paid) {
        Engine::Debug::Log(std::string(kLog) + "Bought for " + std::to_string(checkout->Total) + " coins");
        if (TaskSystem* tasks = TaskSystem::Instance()) tasks->UpdateTaskProgress(TaskActionType::CustomAction, 1, "Shop Drop");
        // The backend copy takes the purchase before any revert can read it.
        if (SignedIn()) {
            if (!flights_) flights_ = std::make_shared<Flights>();
            flights_->sync = SyncAsync(Engine::Ref<CharacterCategoryPanel>(this), false);
        }
    } else {
        Engine::Debug::LogWarning(std::string(kLog) + "The purchase failed; nothing was charged");
    }
    // Reached after a paid and after a failed purchase alike; both empty the basket and release
    // the popup flags, so the player has to pick the items again after a failure.
    _currentItemCost = 0;
    _totalCost = 0;
    _isPopUpOpen = false;
    _isMultiplyBought = false;
    _currentItems.clear();
    if (basket) {
        basket->TotalCost = 0;
        for (const auto& ref : basket->CollectableItems)
            if (BasePopUpCollectableItem* entry = ref.Get()) Engine::Object::Destroy(&entry->GetSceneObject());
        basket->CollectableItems.clear();
        if (Engine::Text* counter = basket->ItemCounterLabel.Get()) counter->SetText("0");
    }
    // Nothing is left for the buy button.
    ShowBuyButton(false);
    FinishCheckout(popup);
}

// The popup may be null. The previous window is asked for only if the panel was being left by the
// back button.
void CharacterCategoryPanel::FinishCheckout(BasePopUpItem* popup) {
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    if (_isBackButtonClick)
        if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
}

// --- saving and reverting ---------------------------------------------------------------------

Engine::Task<void> CharacterCategoryPanel::SyncAsync(Engine::Ref<CharacterCategoryPanel> self, bool writeFileFirst) {
    // Writes the file first if asked, then sends it to the backend. It ends quietly when the panel
    // is gone, nobody is signed in or there is no data controller. A selection passes true for
    // writeFileFirst; a purchase and a closing panel pass false, since their data has already been
    // written.
    CharacterCategoryPanel* panel = self.Get();
    if (panel == nullptr) co_return;
    std::string userId, name;
    PlayerDataController* data = panel->_playerDataController;
    if (!panel->SignedIn(&userId, &name) || data == nullptr) co_return;
    // The backend copy is the file's text: the file must hold the look first.
    if (writeFileFirst)
        panel->SaveKeepingTriedOnOut([panel] {
            CharacterSystem* system = panel->_characterSystem.Get();
            CC::CharacterCustomization* character = system ? system->CurrentCharacter() : nullptr;
            return character != nullptr && character->SaveToJSON();
        });
    // From here on the panel is not touched, as it may be destroyed while the save is awaited;
    // only locals are used after the await.
    Engine::Task<PlayerDataController::SaveOutcome> save = data->SaveAll(userId, name);
    const PlayerDataController::SaveOutcome outcome = co_await save;
    if (outcome == PlayerDataController::SaveOutcome::Failed)
        Engine::Debug::LogWarning("[CharacterCategoryPanel] The character could not be saved to the backend; it is kept for the next sync");
}

// Signed in, the file is written and sent through SyncAsync; otherwise only the file is written.
Engine::Task<void> CharacterCategoryPanel::SaveCharacterItem() {
    if (SignedIn()) {
        if (!flights_) flights_ = std::make_shared<Flights>();
        flights_->sync = SyncAsync(Engine::Ref<CharacterCategoryPanel>(this), true);
        // A local hold on the tasks, so the awaited sync outlives the panel if that is destroyed
        // before the save completes.
        std::shared_ptr<Flights> flights = flights_;
        co_await flights->sync;
        co_return;
    }
    SaveKeepingTriedOnOut([this] {
        // The detail page's own save is preferred; the character is written directly only when
        // there is no such page.
        if (CC::CC_UI_Util* util = CurrentUtil()) return util->saveCharacter();
        CharacterSystem* system = _characterSystem.Get();
        CC::CharacterCustomization* character = system ? system->CurrentCharacter() : nullptr;
        return character != nullptr && character->SaveToJSON();
    });
}

// Swaps the stored items into the live record for each tried-on type, runs the given save, then
// puts the worn items back. For a type of value 2 with "A" stored and "B" worn, the save sees "A"
// and the record holds "B" again afterwards. With nothing tried on the save runs unchanged, and
// its result is returned either way.
bool CharacterCategoryPanel::SaveKeepingTriedOnOut(const std::function<bool()>& save) {
    CharacterSystem* system = _characterSystem.Get();
    CC::CharacterCustomization* character = system ? system->CurrentCharacter() : nullptr;
    if (character == nullptr || _triedOn.empty()) return save();
    // Read from the character's own path, or the default one if that is empty, so the comparison
    // is with the file the character uses. A file that cannot be read counts as having no record,
    // like an unknown name.
    const auto document = CC::CharacterFile(character->SavePath.empty() ? CC::CharacterFile::DefaultPath() : character->SavePath).Read();
    const int index = document ? document->IndexOf(character->CharacterName) : -1;
    // Not saved yet: the choice it would load is its preset's.
    CC::CC_CharacterData stored;
    if (index >= 0) stored = document->SavedCharacters[static_cast<std::size_t>(index)];
    else if (character->Presets && !character->Presets->Presets.empty()) {
        // The first preset is the fallback and one with the character's name replaces it; if
        // several share the name, the last wins.
        stored = character->Presets->Presets.front();
        for (const CC::CC_CharacterData& preset : character->Presets->Presets)
            if (preset.CharacterName == character->CharacterName) stored = preset;
    } else {
        return save();
    }
    // A reference to the live record, so the changes below are what save() sees.
    CC::CC_CharacterData& record = character->StoredCharacterData;
    // Must be a copy taken before the loop, as it is the only place the tried-on items survive
    // while the stored ones stand in.
    const CC::CC_CharacterData worn = record;
    for (::PartsType type : _triedOn) {
        if (type == ::PartsType::Hair) {
            // Only the first hair slot is swapped, and only if both records have one.
            if (!record.HairNames.empty() && !stored.HairNames.empty()) record.HairNames[0] = stored.HairNames[0];
            continue;
        }
        // The part type's value doubles as the index into the apparel lists. Only values up to 4
        // are apparel slots, and a slot missing from either record is skipped rather than added.
        const auto slot = static_cast<std::size_t>(type);
        if (static_cast<int>(type) > 4 || slot >= record.ApparelNames.size() || slot >= stored.ApparelNames.size()) continue;
        record.ApparelNames[slot] = stored.ApparelNames[slot];
        if (slot < record.ApparelMaterials.size() && slot < stored.ApparelMaterials.size())
            record.ApparelMaterials[slot] = stored.ApparelMaterials[slot];
    }
    const bool saved = save();
    // The player still wears what they try on; the record keeps what the save changed besides.
    CC::CC_CharacterData after = record;
    // Only the hair and apparel lists go back to what was worn; anything else the save altered in
    // the record, such as colours or shapes, is kept.
    after.HairNames = worn.HairNames;
    after.ApparelNames = worn.ApparelNames;
    after.ApparelMaterials = worn.ApparelMaterials;
    record = std::move(after);
    return saved;
}

// Reloads the stored look, from the backend for a signed-in player and from the local file
// otherwise. The flights pointer is taken by value so that the sync awaited first stays alive even
// if the panel goes away, and self is looked up only after that wait.
Engine::Task<void> CharacterCategoryPanel::RevertAsync(Engine::Ref<CharacterCategoryPanel> self, std::shared_ptr<Flights> flights) {
    // A sync still on its way (a purchase, a selection) lands before the backend copy is read.
    if (flights && flights->sync.Valid() && !flights->sync.IsCompleted()) co_await flights->sync;
    CharacterCategoryPanel* panel = self.Get();
    if (panel == nullptr) co_return;
    std::string userId;
    CharacterSystem* system = panel->_characterSystem.Get();
    CC::CharacterCustomization* character = system ? system->CurrentCharacter() : nullptr;
    if (panel->SignedIn(&userId) && panel->_playerDataController != nullptr && character != nullptr) {
        Engine::Task<void> load = character->LoadCharacterFromFyrlo(userId, panel->_playerDataController->RemoteStorage());
        co_await load;
        // The panel is looked up again because it may have been destroyed during the load; the
        // earlier pointer must not be used after the await.
        if (CharacterCategoryPanel* still = self.Get())
            if (CC::CC_UI_Util* util = still->CurrentUtil()) util->refreshUI();
        co_return;
    }
    // The local path, also taken when there is no data controller or no current character. The
    // detail page does the loading if there is one, otherwise the character reads its file itself.
    if (CC::CC_UI_Util* util = panel->CurrentUtil()) util->loadCharacter();
    else if (character != nullptr) character->LoadFromJSON();
}

// Returns the task so that a caller can await the reload; unlike Revert it neither stores it nor
// clears _triedOn.
Engine::Task<void> CharacterCategoryPanel::OnReturnButtonClick() {
    if (!flights_) flights_ = std::make_shared<Flights>();
    return RevertAsync(Engine::Ref<CharacterCategoryPanel>(this), flights_);
}

// The tried-on list is emptied first, because the stored look is about to replace those items. The
// task is kept in flights_, where LastRevert finds it.
void CharacterCategoryPanel::Revert() {
    _triedOn.clear();
    if (!flights_) flights_ = std::make_shared<Flights>();
    flights_->revert = OnReturnButtonClick();
}

} // namespace Client
