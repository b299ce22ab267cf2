/*
 * Runs the tuning screen: it spawns a row for each item in the car's catalogue, previews the
 * upgrade of the selected row and sells it through a "BuyTuning" popup. Selecting a row fills the
 * cart with one pending item; the buy, cart and back buttons then meet in the method that opens
 * the popup with a snapshot of the deal. The answer arrives later, so it is checked against the
 * session again before any payment. The session's level is the stored truth, which the row, the
 * panel and the car follow after a purchase. Two flags, for an open popup and for a pending back
 * click, carry state from the click to the answer.
 */
#include "garage/screens/PerformanceView.h"

#include "core/BaseIconStates.h"
#include "core/GameSession.h"
#include "core/PaymentService.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/ZarvekPerformanceController.h"
#include "garage/screens/CarPerformancePanel.h"
#include "garage/screens/CarRatings.h"
#include "garage/screens/PerformanceViewItem.h"
#include "garage/screens/ScreenWidgets.h"
#include "meta/tasks/TaskSystem.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"
#include "garage/screens/GarageShop.h"
#include "ui/WindowsManager.h"

// What a "BuyTuning" popup was opened for; answered once.
struct PerformanceView::Checkout {
    PerformanceName Kind = PerformanceName::Engine;
    int StoredLevel = 0; // the level being bought from
    int Cost = 0;
    PaymentService::Order Order;
    // Compared with the session's car when the answer comes, since the player may have changed
    // cars by then.
    int CarIndex = 0;
    // Both callbacks share one Checkout, so the first answer, yes or no, shuts out every later
    // one.
    bool Answered = false;
};

// Copies the wired references and nothing of the running state: rows, listeners, the selection,
// the session and the pending item are left out. OnCreate fetches the session and makes a pending
// item for the copy itself.
PerformanceView::PerformanceView(const PerformanceView& other)
    : BaseWindowView(other),
      _carStand(other._carStand),
      _carPerformancePanel(other._carPerformancePanel),
      _performanceViewItemPrefab(other._performanceViewItemPrefab),
      _shopButtonView(other._shopButtonView),
      _buyButton(other._buyButton),
      _itemContent(other._itemContent),
      _popUpCancelLabel(other._popUpCancelLabel) {}

PerformanceView::~PerformanceView() = default;

void PerformanceView::OnCreate() {
    // Without a stand the session stays null; levels then read as 0 and the shop click returns
    // before it offers anything.
    if (CarStand* stand = _carStand.Get()) _gameSession = stand->GameSession();
    // One hidden object serves as the cart entry for every selection; OnItemSelected overwrites
    // its values instead of making a new one.
    Engine::SceneObject& go = Engine::SceneObject::Create("PendingUpgrade");
    go.SetActive(false);
    go.GetTransform().SetParent(&GetTransform(), false);
    _currentPopUpItem = &go.AddComponent<BasePopUpCollectableItem>();
}

PlayerBehaviour* PerformanceView::Car() const {
    CarStand* stand = _carStand.Get();
    return stand != nullptr ? stand->CurrentCar() : nullptr;
}

// Looks up the car that is on the stand at the time of the call, so the rows must be spawned again
// to follow a change of car. Null without a car.
const CarPerformanceData* PerformanceView::Catalogue() const {
    PlayerBehaviour* car = Car();
    return car != nullptr ? CarRatings::PerformanceData(*car) : nullptr;
}

void PerformanceView::OnEnable() {
    // Rows are made anew each time the window shows, so they start from the levels stored by then.
    SpawnPerformanceItems();
    CheckShop();
    // Nothing is selected yet, so there is nothing to buy.
    GarageWidgets::Show(_buyButton.Button.Get(), false);
    _backBinding.BindClick(BackButton(), [this] { OnBackButtonClick(); });
    _buyBinding.BindClick(_buyButton.Button.Get(), [this] { OnBuyButtonClick(); });
    if (ShopButtonView* cart = _shopButtonView.Get())
        _cartBinding.BindClick(cart->Button.Get(), [this] { OnBuyButtonClick(); });
    // A back click left over from an earlier showing must not close the window after the next
    // answer.
    _isBackButtonClick = false;
}

void PerformanceView::OnDisable() {
    // The listeners go first, so no button can start another checkout while the window is closing.
    _backBinding.Unbind();
    _buyBinding.Unbind();
    _cartBinding.Unbind();
    ShopButtonView* cart = _shopButtonView.Get();
    // The pending upgrade is offered once more as the window goes (while its row still exists;
    // the answer then works without the rows).
    if (!_isBackButtonClick && cart != nullptr && !cart->CollectableItems.empty()) OnShopButtonClick();
    // Has to come last: it clears the current row, and the offer above needs that row for its
    // price.
    DeSpawnPerformanceItems();
}

// Empties the cart's list; the buy button and the cart's counter are left as they are.
void PerformanceView::CheckShop() {
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->CollectableItems.clear();
}

int PerformanceView::GetLevelForPerformance(PerformanceName kind) const {
    if (_gameSession == nullptr) return 0;
    switch (kind) {
    case PerformanceName::Engine: return _gameSession->Engine();
    case PerformanceName::Turbo: return _gameSession->Turbo();
    case PerformanceName::Tires: return _gameSession->Tires();
    case PerformanceName::Transmission: return _gameSession->Transmission();
    case PerformanceName::Suspension: return _gameSession->Suspension();
    case PerformanceName::Nitro: return _gameSession->Nitro();
    }
    // Reached only by a value outside the six cases. A new kind of tuning needs a case here and in
    // IncrementGameSessionLevel, or both will throw.
    throw Engine::ArgumentOutOfRangeException("performanceName");
}

// Adds one level with no upper limit of its own. The limit comes from the checkout: with five
// LevelInfos the level bought from is at most 4, so the result is at most 5.
void PerformanceView::IncrementGameSessionLevel(PerformanceName kind) {
    if (_gameSession == nullptr) return;
    switch (kind) {
    case PerformanceName::Engine: _gameSession->SetEngine(_gameSession->Engine() + 1); return;
    case PerformanceName::Turbo: _gameSession->SetTurbo(_gameSession->Turbo() + 1); return;
    case PerformanceName::Tires: _gameSession->SetTires(_gameSession->Tires() + 1); return;
    case PerformanceName::Transmission: _gameSession->SetTransmission(_gameSession->Transmission() + 1); return;
    case PerformanceName::Suspension: _gameSession->SetSuspension(_gameSession->Suspension() + 1); return;
    case PerformanceName::Nitro: _gameSession->SetNitro(_gameSession->Nitro() + 1); return;
    }
    throw Engine::ArgumentOutOfRangeException("performanceName");
}

void PerformanceView::SpawnPerformanceItems() {
    // Clears the old rows first, so a repeated call does not double the list.
    DeSpawnPerformanceItems();
    const CarPerformanceData* data = Catalogue();
    PerformanceViewItem* prefab = _performanceViewItemPrefab.Get();
    if (data == nullptr || prefab == nullptr) {
        Engine::Debug::LogWarning("[Performance] No tuning catalogue or row template; no rows made");
        return;
    }
    _rowBindings.clear();
    // Sized in full before the loop, so the vector does not grow and move bindings that already
    // listen.
    _rowBindings.resize(data->CarPerformanceItems.size());
    std::size_t i = 0;
    for (const CarPerformanceItem& item : data->CarPerformanceItems) {
        PerformanceViewItem& row = Engine::Object::Instantiate(*prefab, _itemContent.Get());
        row.GetSceneObject().SetActive(true);
        row.IsSpawned = true;
        row._level = GetLevelForPerformance(item.PerformanceTypeName);
        _rowBindings[i++].Bind(&row, row.ItemSelected,
                               [this](CarPerformanceItem it, std::string text) { OnItemSelected(it, text); });
        row.UpdateValues(item);
        if (BaseIconStates* states = row.BaseIconStates()) {
            // With five LevelInfos, levels 0 to 4 still have a price to show, and level 5 is the
            // maximum.
            if (row._level < static_cast<int>(item.LevelInfos.size())) states->CostState();
            else states->MaxState();
        }
        _performanceViewItems.emplace_back(&row);
    }
}

void PerformanceView::DeSpawnPerformanceItems() {
    // Listeners are released while their rows still exist; the rows are destroyed after that.
    for (ListenerBinding& binding : _rowBindings) binding.Unbind();
    _rowBindings.clear();
    for (const auto& ref : _performanceViewItems)
        if (PerformanceViewItem* row = ref.Get()) Engine::Object::Destroy(&row->GetSceneObject());
    _performanceViewItems.clear();
    // A popup answer that comes after this finds no current row and skips the work on it.
    _currentItem = nullptr;
}

// Takes every row back to its stored level and removes the selection mark, which drops any upgrade
// that was only being previewed.
void PerformanceView::RefreshAllPerformanceViewItems() {
    for (const auto& ref : _performanceViewItems) {
        PerformanceViewItem* row = ref.Get();
        if (row == nullptr) continue;
        row->_isMultiplyClick = false;
        GarageWidgets::Show(row->SelectedImage(), false);
        const CarPerformanceItem item = row->GetCarPerformanceItem();
        row->_level = GetLevelForPerformance(item.PerformanceTypeName);
        row->UpdateValues(item);
        // A part that was never upgraded also gets its click count and click values set back to
        // zero.
        if (row->_level <= 0) {
            row->_clickCounter = 0;
            row->UpgradeValuesWithClick(item, 0);
        }
        if (BaseIconStates* states = row->BaseIconStates()) {
            if (row->_clickCounter < static_cast<int>(item.LevelInfos.size())) states->CostState();
            else states->MaxState();
        }
    }
}

// Runs for each row selection. The rows are reset before the chosen one is looked up, so an
// earlier preview does not linger beside the new one.
void PerformanceView::OnItemSelected(const CarPerformanceItem& item, const std::string& costText) {
    GarageWidgets::Show(_buyButton.Button.Get(), true);
    RefreshAllPerformanceViewItems();
    if (_buyButton.Label) _buyButton.Label->SetText(costText);
    CarPerformancePanel* panel = _carPerformancePanel.Get();
    // _currentItem still holds the previous selection here, so this must run before it is cleared.
    // On the first selection there is no earlier preview for the panel to leave.
    if (!_currentItem.IsNull() && panel != nullptr) panel->OnCarPerformanceAnimated(Car());
    _currentItem = nullptr;
    // The event carries the item and not its row, so the row is found again by its type.
    for (const auto& ref : _performanceViewItems)
        if (PerformanceViewItem* row = ref.Get(); row != nullptr && row->GetCarPerformanceItem().PerformanceTypeName == item.PerformanceTypeName) {
            _currentItem = row;
            break;
        }
    PerformanceViewItem* row = _currentItem.Get();
    if (row == nullptr) return;
    const int n = static_cast<int>(item.LevelInfos.size());
    // False at the top level: the button is then hidden and the cart stays empty, so neither
    // buying nor going back offers anything.
    const bool canBuy = row->_level < n;
    GarageWidgets::Show(_buyButton.Button.Get(), canBuy);
    if (BasePopUpCollectableItem* pending = _currentPopUpItem.Get()) {
        pending->ItemIcon = row->_performanceImage;
        pending->PerformanceFillImage = row->_progressImage;
        pending->ItemCost = row->Cost;
        pending->ItemName = row->_performanceName ? row->_performanceName->GetText() : std::string();
        // The level shown in the popup is one above the row's click count: a count of 2 gives 3.
        pending->PerformanceLevel = row->_clickCounter + 1;
    }
    if (panel != nullptr) {
        // An upgrade that can be bought is previewed on the panel's bar; at the top level the
        // panel shows the car's actual values instead.
        if (canBuy) {
            panel->FakeFillBar(Car(), item.PerformanceTypeName);
        } else {
            panel->OnCarPerformanceAnimated(Car());
            panel->OnCarPerformanceUpdated(Car());
        }
    }
    // Emptied before the new entry goes in, so the cart holds one upgrade at most, however many
    // rows are tried.
    CheckShop();
    if (canBuy)
        if (ShopButtonView* cart = _shopButtonView.Get()) cart->CollectableItems.emplace_back(_currentPopUpItem);
}

void PerformanceView::OnBuyButtonClick() {
    ShopButtonView* cart = _shopButtonView.Get();
    // An empty cart means that nothing is selected or the row is at its maximum; the click is then
    // ignored.
    if (cart == nullptr || cart->CollectableItems.empty()) return;
    OnShopButtonClick();
}

// Only asks; the money is taken in OnAccepted. The buy, cart and back buttons and the closing
// window all come through here, and an open popup turns away a second request.
void PerformanceView::OnShopButtonClick() {
    PerformanceViewItem* row = _currentItem.Get();
    ShopButtonView* cart = _shopButtonView.Get();
    if (_isPopUpOpen || row == nullptr || _gameSession == nullptr) return;
    const CarPerformanceItem& item = row->GetCarPerformanceItem();
    Engine::Debug::Log("Upgrade: " + item.PerformanceName);
    // The previewed level less one: the stored level being bought from.
    const int costIndex = row->_level - 1;
    // A row at level 3 gives index 2, so LevelInfos[2] holds the price of going from 2 to 3. A row
    // at level 0 gives -1 and is refused here, before the lookup.
    if (costIndex < 0 || costIndex >= static_cast<int>(item.LevelInfos.size())) {
        Engine::Debug::LogWarning("[Performance] Nothing to buy for " + item.PerformanceName);
        return;
    }
    const int price = item.LevelInfos[static_cast<std::size_t>(costIndex)].PerformanceCost;
    PaymentService* payments = PaymentService::Instance();
    const PaymentService::Order order({::WalletType::Coin, price});
    if (payments == nullptr || !order.Valid()) {
        Engine::Debug::LogError("[Performance] " + item.PerformanceName + " cannot be paid for; nothing is bought");
    } else if (!payments->CanPay(order)) {
        // When the coins fall short, the shop comes up in place of the popup, and the buy button
        // stays hidden until a row is selected again.
        GarageShop::OpenOverlay();
        GarageWidgets::Show(_buyButton.Button.Get(), false);
        Engine::Debug::LogError("[Error] You don't have money");
    } else if (PopupSystem* popups = PopupSystem::Instance()) {
        // Fixes the kind, level, price and car at the time of asking, so a later change of
        // selection cannot alter what the popup sells.
        auto checkout = std::make_shared<Checkout>();
        checkout->Kind = item.PerformanceTypeName;
        checkout->StoredLevel = costIndex;
        checkout->Cost = price;
        checkout->Order = order;
        checkout->CarIndex = _gameSession->CarIndex();
        if (cart != nullptr) cart->TotalCost = row->Cost;
        // Set before Show, so that an answer given during that call could still clear it; set
        // afterwards, it would stay true and block later purchases.
        _isPopUpOpen = true;
        // The popup can outlive this view. The callbacks therefore look the view up when they run,
        // and if it is gone they just destroy the popup.
        Engine::Ref<PerformanceView> self(this);
        CollectableItems rows;
        // The popup gets its own copy of the list, because the cart may be emptied while the popup
        // is open.
        if (cart != nullptr) rows = cart->CollectableItems;
        popups->Show(
            "BuyTuning", std::to_string(price), _popUpCancelLabel,
            [self, checkout](BasePopUpItem* popup) {
                if (PerformanceView* view = self.Get()) view->OnAccepted(checkout, popup);
                else if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
            },
            [self, checkout](BasePopUpItem* popup) {
                if (PerformanceView* view = self.Get()) view->OnDeclined(checkout, popup);
                else if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
            },
            {}, {}, {}, rows);
    } else {
        Engine::Debug::LogError("[Performance] No popup system; the upgrade cannot be confirmed");
    }
    if (cart != nullptr) cart->RefreshCounter();
}

void PerformanceView::ResetPerformancePanelFlags() {
    if (CarPerformancePanel* panel = _carPerformancePanel.Get()) panel->SetAllFlags(true);
}

// Changes the car on the stand and not the session, whose level has already been raised by then.
// The controller is used when the car has one, otherwise the car itself.
void PerformanceView::ApplyZarvekUpgrade(PerformanceName kind) {
    PlayerBehaviour* car = Car();
    if (car == nullptr) return;
    if (ZarvekPerformanceController* controller = car->_performanceController.Get()) controller->ApplySpecificUpgrade(kind);
    else car->ApplySpecificUpgrade(kind);
}

// Called only after a successful payment, to bring the screen and the car in line with the new
// level.
void PerformanceView::ProcessUpgradeConfirmation(const Checkout& checkout) {
    ResetPerformancePanelFlags();
    ShopButtonView* cart = _shopButtonView.Get();
    // The cart empties below, so the button goes too, also when the rows are already gone.
    GarageWidgets::Show(_buyButton.Button.Get(), false);
    // The row may be gone if the window has closed, or another may be selected; the row update is
    // then skipped and the rest still runs.
    if (PerformanceViewItem* row = _currentItem.Get();
        row != nullptr && row->GetCarPerformanceItem().PerformanceTypeName == checkout.Kind) {
        ++row->_clickCounter;
        const CarPerformanceItem item = row->GetCarPerformanceItem();
        // Taken from the checkout: bought from level 2, the row now stands at 3.
        row->_level = checkout.StoredLevel + 1;
        row->UpdateValues(item);
        if (BaseIconStates* states = row->BaseIconStates()) states->SelectState();
    }
    if (_buyButton.Label) _buyButton.Label->SetText(std::to_string(checkout.Cost));
    // The upgrade is paid for, so it must leave the cart; otherwise going back or closing the
    // window would offer it again.
    if (cart != nullptr) cart->CollectableItems.clear();
    PlayerBehaviour* car = Car();
    if (CarPerformancePanel* panel = _carPerformancePanel.Get()) panel->OnCarPerformanceUpdated(car);
    // The level is the stand car's own only when it is still the car bought for.
    if (car != nullptr && car->CarIndex == checkout.CarIndex) ApplyZarvekUpgrade(checkout.Kind);
}

void PerformanceView::OnAccepted(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup) {
    if (checkout->Answered) return; // a second yes pays nothing
    checkout->Answered = true;
    // The popup goes before the checks below, so it closes even when nothing is bought.
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    _isPopUpOpen = false;
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->TotalCost = 0;
    if (_gameSession == nullptr) return;
    bool bought = false;
    // The price was fixed when the popup opened, so the deal holds only for the same car at the
    // same level. If 2 was stored then and 3 is stored now, the purchase is dropped.
    if (_gameSession->CarIndex() != checkout->CarIndex) {
        Engine::Debug::LogWarning("[Performance] The car changed before the answer; nothing is bought");
    } else if (GetLevelForPerformance(checkout->Kind) != checkout->StoredLevel) {
        Engine::Debug::LogWarning("[Performance] The level changed before the answer; nothing is bought");
    } else if (PaymentService* payments = PaymentService::Instance(); payments == nullptr) {
        Engine::Debug::LogError("[Performance] No payment service; nothing is bought");
    } else {
        // The stored level is what was bought; the row, the panel and the car follow it.
        const PaymentService::Result paid =
            payments->Pay(checkout->Order, [this, checkout] { IncrementGameSessionLevel(checkout->Kind); });
        // The money can have been spent while the popup was open, so a shortage is handled again
        // here. A result other than Short or Paid leaves the row and the panel unchanged.
        if (paid == PaymentService::Result::Short) {
            Engine::Debug::LogWarning("[Performance] Not enough money any more; nothing is bought");
            GarageShop::OpenOverlay();
            GarageWidgets::Show(_buyButton.Button.Get(), false);
        } else if (paid == PaymentService::Result::Paid) {
            ProcessUpgradeConfirmation(*checkout);
            bought = true;
        }
    }
    // Read first, because CheckBackButton clears the flag.
    const bool wasBack = _isBackButtonClick;
    CheckBackButton();
    // When the player stays on the screen, the row is clicked again so that it remains the
    // selection. On the way out, or with the window already disabled, that is skipped.
    if (!wasBack && IsActiveAndEnabled())
        if (PerformanceViewItem* row = _currentItem.Get()) row->OnItemButtonClick();
    // Task progress counts completed purchases only, including one confirmed on the way out.
    if (bought)
        if (TaskSystem* tasks = TaskSystem::Instance()) tasks->UpdateTaskProgress(TaskActionType::CustomAction, 1, "Shop Drop");
}

// Takes no money and leaves the cart's list alone. A no to a popup raised by the back button still
// closes the window, through CheckBackButton.
void PerformanceView::OnDeclined(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup) {
    if (checkout->Answered) return;
    checkout->Answered = true;
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    _isPopUpOpen = false;
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->TotalCost = 0;
    const bool wasBack = _isBackButtonClick;
    CheckBackButton();
    if (!wasBack && IsActiveAndEnabled())
        if (PerformanceViewItem* row = _currentItem.Get()) row->OnItemButtonClick();
}

// With an upgrade pending, the first back click asks about it and the window closes after the
// answer; with an empty cart it closes at once.
void PerformanceView::OnBackButtonClick() {
    ShopButtonView* cart = _shopButtonView.Get();
    if (cart == nullptr || cart->CollectableItems.empty()) {
        if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
        return;
    }
    // Set before the popup opens, so the answer knows to leave and OnDisable does not make the
    // same offer again.
    _isBackButtonClick = true;
    OnShopButtonClick();
}

void PerformanceView::CheckBackButton() {
    if (!_isBackButtonClick) return;
    if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
    // Cleared after the window change: if that call disables this view at once, OnDisable must
    // still see the flag and skip its offer.
    _isBackButtonClick = false;
}
