/*
 * Lets the player browse the catalogue's cars, buy one or pay for a test drive. A tapped tile
 * fills the cart and asks the stand to switch; the stand's CarStandChanged then moves _index, and
 * UpdateAllIcons works out the entries' states from the session and redraws tiles and buttons. A
 * purchase goes from OnSelectButton through the popup to Purchase, with _purchaseOpen and the car
 * index deciding whether a yes still counts. Catalogue entries carry the shared marks IsOwned,
 * IsInstalled and IsSelected, which must be up to date before GetIconState reads them.
 */
#include "garage/screens/CarParkingView.h"

#include <memory>

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/PaymentService.h"
#include "core/SceneLoader.h"
#include "core/catalog/CarShopData.h"
#include "engine/content/SceneManager.h"
#include "core/data/SavedCarContainer.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/vehiclekit/CarController.h"
#include "garage/PlayerBehaviour.h"
#include "garage/CarStand.h"
#include "garage/screens/CarIconItem.h"
#include "garage/screens/GarageShop.h"
#include "meta/tasks/TaskSystem.h"
#include "ui/MainSettingSystem.h"
#include "ui/MainWindowController.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"
#include "ui/ShopWindowView.h"
#include "ui/WindowsManager.h"

namespace {
// The state's number indexes the table, so a state added or moved in the enum needs the same
// change here and in the bound 10. A number outside 0 to 10 gives "Unknown".
const char* StateName(BaseIconStates::CarIconUIState state) {
    static const char* names[] = {"Locked", "GiveInShop", "Installed", "SelectedOwned", "SelectedLocked", "SelectedGiveInShop",
                                  "Owned",  "Selected",   "TestDrive", "Cost",          "Default"};
    const int i = static_cast<int>(state);
    return i >= 0 && i <= 10 ? names[i] : "Unknown";
}

// Takes a reference to any component type; an empty reference is skipped, so callers pass optional
// widgets without checking them.
void SetShown(const Engine::ObjectRef& ref, bool shown) {
    if (auto* component = dynamic_cast<Engine::Component*>(ref.Get())) component->GetSceneObject().SetActive(shown);
}

// The coins go only once the load is under way; a load that fails gives them back.
Engine::Task<void> RunTestDrive(SceneLoader* loader, std::string scene, int cost) {
    // The coroutine holds its own copy of the scene name and no pointer to the screen, so the
    // refund path does not depend on the screen staying open. The check right after the call
    // catches a load that failed before its first wait, when no coins have been taken yet.
    Engine::Task<void> load = loader->LoadWorldAndLevelScene(scene);
    if (load.IsFaulted()) {
        Engine::Debug::LogError("[CarParking] Test drive scene did not load; nothing is charged");
        co_return;
    }
    PaymentService::Order order({::WalletType::Coin, cost});
    PaymentService* payments = PaymentService::Instance();
    if (payments == nullptr || payments->Pay(order) != PaymentService::Result::Paid)
        Engine::Debug::LogError("[CarParking] The test drive could not be charged");
    // Both kinds of failure, a thrown error and a scene that is absent after the load, end up as
    // text here; empty means the drive started and the payment stands.
    std::string failure;
    try {
        co_await load;
        // A level that does not come up is not thrown: the loader goes back to the garage.
        Engine::SceneManager* scenes = Engine::SceneManager::Current();
        if (scenes == nullptr || scenes->GetSceneByName(scene) == nullptr) failure = "it did not come up";
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) co_return;
    // The service may have gone with the run while the scene loaded.
    payments = PaymentService::Instance();
    // Refund gets the same Order object that was given to Pay, so it must stay alive across the
    // wait.
    if (payments != nullptr && payments->Refund(order))
        Engine::Debug::LogError("[CarParking] Test drive scene failed to load; coins refunded: " + failure);
    else
        Engine::Debug::LogError("[CarParking] Test drive scene failed to load: " + failure);
}
} // namespace

// Copies only the configured references, labels and colours. Tiles, bindings, the open purchase
// and the session pointers are left out and start at their defaults, so a copy builds its own
// tiles and finds its session in OnCreate.
CarParkingView::CarParkingView(const CarParkingView& other)
    : BaseWindowView(other),
      _carStand(other._carStand),
      _iconPrefab(other._iconPrefab),
      _selectBuyButton(other._selectBuyButton),
      _testDriveButton(other._testDriveButton),
      _buyButtonImage(other._buyButtonImage),
      _lockButtonImage(other._lockButtonImage),
      _lockText(other._lockText),
      _additions(other._additions),
      _reputationLabel(other._reputationLabel),
      _iconContent(other._iconContent),
      _shopButtonView(other._shopButtonView),
      _freeZoneScene(other._freeZoneScene),
      _popUpCancelLabel(other._popUpCancelLabel),
      _greyColor(other._greyColor),
      _greenColor(other._greenColor) {}

void CarParkingView::OnCreate() {
    if (CarStand* stand = _carStand.Get()) {
        _gameSession = stand->GameSession();
        _gameSystem = stand->GameSystem();
    }
}

void CarParkingView::Start() { SpawnIcon(); }

std::vector<CarItem>* CarParkingView::Catalogue() const {
    if (_gameSystem == nullptr || _gameSystem->CarData == nullptr) return nullptr;
    return &_gameSystem->CarData->CarItems;
}

// Turns a catalogue position into an entry, or null outside the list: with 5 cars, -1 and 5 both
// give null. Positions and CarItem::Index are used for the same car throughout this screen, so the
// two must agree. The pointer goes into the vector and is lost if the list is resized.
CarItem* CarParkingView::Entry(int index) const {
    std::vector<CarItem>* items = Catalogue();
    if (items == nullptr || index < 0 || index >= static_cast<int>(items->size())) return nullptr;
    return &(*items)[static_cast<std::size_t>(index)];
}

bool CarParkingView::OwnsCar(int index) const {
    return _gameSession != nullptr && _gameSession->SavedCarContainer() != nullptr &&
           _gameSession->SavedCarContainer()->ContainsCar(index);
}

// The first matching rule wins, so the order is the priority. Index 0 is Default even when
// installed. An unowned car with LockLevels 5 and GiveInShop set is Locked, or SelectedLocked once
// selected, because the lock rules come before the shop rules. An unowned car with neither gives
// Selected or Cost, the two states that show a price. TestDrive is not returned from here.
CarParkingView::CarIconUIState CarParkingView::GetIconState(const CarItem& item, const GameSession& session) {
    const bool owned = session.SavedCarContainer() != nullptr && session.SavedCarContainer()->ContainsCar(item.Index);
    if (item.Index == 0) return CarIconUIState::Default;
    if (item.IsInstalled) return CarIconUIState::Installed;
    if (item.IsSelected && item.IsOwned) return CarIconUIState::SelectedOwned;
    if (item.IsSelected && item.LockLevels > 0 && !owned) return CarIconUIState::SelectedLocked;
    if (!item.IsSelected && item.IsOwned) return CarIconUIState::Owned;
    if (item.LockLevels > 0 && !owned) return CarIconUIState::Locked;
    if (item.IsSelected && item.GiveInShop && !owned) return CarIconUIState::SelectedGiveInShop;
    if (item.GiveInShop && !owned) return CarIconUIState::GiveInShop;
    if (item.IsSelected) return CarIconUIState::Selected;
    return CarIconUIState::Cost;
}

void CarParkingView::SpawnIcon() {
    // Tiles are made once. A second set would be appended behind the first and break the rule that
    // tile i shows catalogue entry i, which UpdateAllIcons and OnDisable rely on.
    if (_iconsSpawned) return;
    _iconsSpawned = true;
    std::vector<CarItem>* items = Catalogue();
    CarIconItem* prefab = _iconPrefab.Get();
    if (items == nullptr || prefab == nullptr || _gameSession == nullptr) {
        Engine::Debug::LogError("[CarParking] No car catalogue or tile template; no tiles made");
        return;
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        CarItem& entry = (*items)[i];
        CarIconItem& tile = Engine::Object::Instantiate(*prefab, _iconContent.Get());
        tile.GetSceneObject().SetActive(true);
        tile.CarStand = _carStand;
        tile.UpdateValues(entry);
        entry.IconStates = tile.BaseIconStates();
        entry.IsInstalled = entry.Index == _gameSession->SelectedCarIndex();
        entry.IsOwned = OwnsCar(static_cast<int>(i));
        // The highlight is drawn from the tile's IsInstalled, so the mark has to be copied before
        // ActivateBackgroundImage.
        tile.IsInstalled = entry.IsInstalled;
        tile.ActivateBackgroundImage();
        tile.IsOwned = entry.IsOwned;
        tile.SetIndex(static_cast<int>(i));
        _carIconItems.emplace_back(&tile);
    }
    // On a screen that is not active the tiles stay unbound until EnableAfterDelay binds them.
    if (IsActiveAndEnabled()) BindTiles();
}

// Binding i belongs to tile i. The list gets its full size first, so it does not grow while some
// entries are already bound; a tile that is gone leaves its entry empty.
void CarParkingView::BindTiles() {
    _tileBindings.clear();
    _tileBindings.resize(_carIconItems.size());
    for (std::size_t i = 0; i < _carIconItems.size(); ++i) {
        if (CarIconItem* tile = _carIconItems[i].Get())
            _tileBindings[i].Bind(tile, tile->SelectedIcon, [this](CarIconItem* t, std::string cost, int index) {
                OnSelectedIcon(t, cost, index);
            });
    }
}

void CarParkingView::UnbindTiles() {
    for (ListenerBinding& binding : _tileBindings) binding.Unbind();
    _tileBindings.clear();
}

// The three buttons work at once, while the tiles and the stand are bound after the delay.
// _isBackButtonClick is true from here until the end of OnDisable and lets CarStandChanged refresh
// the icons.
void CarParkingView::OnEnable() {
    CheckShop();
    _backBinding.BindClick(BackButton(), [this] { OnBackButtonClick(); });
    _selectBinding.BindClick(_selectBuyButton.Button.Get(), [this] { OnSelectButton(); });
    _testDriveBinding.BindClick(_testDriveButton.Button.Get(), [this] { OnTestDriveButtonClick(); });
    _index = _gameSession != nullptr ? _gameSession->SelectedCarIndex() : 0;
    _isBackButtonClick = true;
    // A routine of this screen: closing the screen within the delay stops it.
    StartRoutine(EnableAfterDelay());
}

// Runs on every opening, because OnDisable drops the tile and stand bindings while the tiles
// themselves are kept.
Engine::Routine CarParkingView::EnableAfterDelay() {
    co_await Engine::Wait::Seconds(0.01f);
    std::vector<CarItem>* items = Catalogue();
    if (items == nullptr || _gameSession == nullptr) co_return;
    for (CarItem& entry : *items) entry.IsInstalled = entry.Index == _gameSession->SelectedCarIndex();
    if (!items->empty() && items->front().IsSelected) {
        for (CarItem& entry : *items)
            if (entry.IsInstalled) entry.IsSelected = false;
        // Set after the loop because the first car may itself be the installed one, and the loop
        // would then have cleared its mark.
        items->front().IsSelected = true;
    }
    BindTiles();
    if (CarStand* stand = _carStand.Get())
        _standBinding.Bind(stand, stand->CarStandChanged, [this](int index) { CarStandChanged(index); });
    UpdateAllIcons();
}

// Derives installed and owned afresh from the session, so marks set by hand elsewhere last only
// until the next call. To change the installed car, the session's selected index has to change, as
// CarStandChanged does. The marks are set before GetIconState, which reads them.
void CarParkingView::UpdateAllIcons() {
    std::vector<CarItem>* items = Catalogue();
    if (items == nullptr || _gameSession == nullptr) return;
    for (std::size_t i = 0; i < items->size(); ++i) {
        CarItem& entry = (*items)[i];
        entry.IsInstalled = entry.Index == _gameSession->SelectedCarIndex();
        entry.IsOwned = OwnsCar(static_cast<int>(i));
        if (i < _carIconItems.size())
            if (CarIconItem* tile = _carIconItems[i].Get())
                if (BaseIconStates* states = tile->BaseIconStates()) states->SetIconState(GetIconState(entry, *_gameSession));
    }
    UpdateCurrentCarUI();
}

void CarParkingView::UpdateCurrentCarUI() {
    // Cleared first because only the shop-only states set them again. Otherwise an ordinary car
    // chosen after a shop-only one would still open the shop and ignore the buy tap.
    _lockBinding.Unbind();
    _isExclusiveCar = false;
    CarItem* entry = Entry(_index);
    if (entry == nullptr || _gameSession == nullptr) {
        Engine::Debug::LogWarning("[CarParking] No catalogue car at index " + std::to_string(_index));
        return;
    }
    const CarIconUIState state = GetIconState(*entry, *_gameSession);
    Engine::Debug::Log(std::string("Current state: ") + StateName(state));
    // The test drive is decided apart from the state, so a locked or shop-only car can offer it
    // too, as long as it is not owned.
    if (entry->IsTestDrive && !entry->IsOwned) {
        const std::string cost = std::to_string(entry->TestDriveCost);
        SetTestDriveButtonActive(true, &cost);
    } else {
        SetTestDriveButtonActive(false);
    }
    switch (state) {
    case CarIconUIState::Locked:
    case CarIconUIState::SelectedLocked: SetLockUI(true, entry->LockLevels); break;
    case CarIconUIState::Installed:
    case CarIconUIState::SelectedOwned:
    case CarIconUIState::Owned:
    case CarIconUIState::Default:
        // The order matters: SetLockUI(false) makes the button usable again but also shows its
        // image and label, and SetBuyButtonActive(false) then hides them.
        SetLockUI(false);
        SetBuyButtonActive(false);
        break;
    case CarIconUIState::GiveInShop:
    case CarIconUIState::SelectedGiveInShop: {
        SetLockUI(false);
        const std::string label = "Give in Shop";
        SetBuyButtonActive(true, &label);
        // The button now has two listeners, this one and the one from OnEnable. _isExclusiveCar
        // makes OnSelectButton return early, so a tap only opens the shop.
        _lockBinding.BindClick(_selectBuyButton.Button.Get(), [this] { OnLockCarButtonClick(); });
        _isExclusiveCar = true;
        break;
    }
    case CarIconUIState::Selected:
    case CarIconUIState::Cost: {
        SetLockUI(false);
        const std::string price = std::to_string(entry->CurrencyPrice.Cost);
        SetBuyButtonActive(true, &price);
        break;
    }
    case CarIconUIState::TestDrive: {
        SetLockUI(false);
        SetBuyButtonActive(false);
        const std::string cost = std::to_string(entry->TestDriveCost);
        SetTestDriveButtonActive(true, &cost);
        break;
    }
    }
    if (entry->Reputations < 1) {
        SetShown(_additions, false);
    } else {
        SetShown(_additions, true);
        if (_reputationLabel) _reputationLabel->SetText("Gives: +" + std::to_string(entry->Reputations));
    }
}

// Switches between the locked look and the buyable look; level 12 reads "12 level". The level
// matters only when active is true.
void CarParkingView::SetLockUI(bool active, int level) {
    SetShown(_lockButtonImage, active);
    if (_lockText) {
        _lockText->GetSceneObject().SetActive(active);
        _lockText->SetText(active ? std::to_string(level) + " level" : "");
    }
    if (Engine::Button* button = _selectBuyButton.Button.Get()) button->SetInteractable(!active);
    // A locked car's button stays in view, greyed, with its label: a grey tint on a hidden image
    // would leave an empty button.
    if (Engine::Image* image = _selectBuyButton.Image.Get()) {
        image->SetColor(active ? _greyColor : _greenColor);
        if (active) SetShown(_selectBuyButton.Image, true);
    }
    // When both references name the same image, this line would hide the greyed image that was
    // just shown, so it is skipped.
    if (_buyButtonImage.Get() != _selectBuyButton.Image.Get()) SetShown(_buyButtonImage, !active);
    SetShown(_selectBuyButton.Label, true);
}

// A null label keeps the text already on the button. The string is read only during the call, so
// callers can pass a local one.
void CarParkingView::SetBuyButtonActive(bool active, const std::string* label) {
    SetShown(_buyButtonImage, active);
    SetShown(_selectBuyButton.Button, active);
    SetShown(_selectBuyButton.Label, active);
    if (label != nullptr && _selectBuyButton.Label) _selectBuyButton.Label->SetText(*label);
}

// Shows the price with one currency picture; a wallet that is neither Coin nor Gem shows none.
void CarParkingView::UpdateButton(int cost, ::WalletType walletType) {
    SetShown(_selectBuyButton.Button, true);
    if (_selectBuyButton.Label) _selectBuyButton.Label->SetText(std::to_string(cost));
    SetShown(_selectBuyButton.CoinImage, walletType == ::WalletType::Coin);
    SetShown(_selectBuyButton.GemImage, walletType == ::WalletType::Gem);
}

void CarParkingView::SetTestDriveButtonActive(bool active, const std::string* cost) {
    SetShown(_testDriveButton.Button, active);
    if (cost != nullptr && _testDriveButton.Label) _testDriveButton.Label->SetText(*cost);
}

// Runs inside the tile's tap, before the stand switches. It sets the session's CarIndex, the car
// being looked at, and leaves SelectedCarIndex, the car in use, alone.
void CarParkingView::OnSelectedIcon(CarIconItem* tile, const std::string&, int index) {
    if (_gameSession == nullptr || tile == nullptr) return;
    _gameSession->SetCarIndex(index);
    Engine::Debug::Log("[CarParking] CurrentIcon index: " + std::to_string(_gameSession->CarIndex()));
    if (ShopButtonView* cart = _shopButtonView.Get()) {
        // The cart holds one car at a time: without the clear, each tap would add another tile.
        // Name, price and icon are filled in before the tile goes in, as the popup later receives
        // this list.
        cart->CollectableItems.clear();
        tile->ItemIcon = tile->CarIcon();
        tile->ItemCost = tile->Cost;
        tile->ItemName = _carStand ? _carStand->GetCarName(index) : std::string("Unknown");
        cart->CollectableItems.emplace_back(tile);
    }
    if (!OwnsCar(_gameSession->CarIndex())) {
        SetShown(_buyButtonImage, true);
        SetShown(_selectBuyButton.Button, true);
        UpdateButton(tile->Cost, tile->WalletType);
    }
}

// Looking at an owned car also puts it in use, while an unowned one only shows its price. Going
// from owned car 2 to unowned car 5 sets _index to 5 and leaves the session's selected index at 2.
void CarParkingView::CarStandChanged(int index) {
    _index = index;
    std::vector<CarItem>* items = Catalogue();
    if (items == nullptr || _gameSession == nullptr) return;
    for (CarItem& entry : *items) entry.IsSelected = false;
    CarItem* entry = Entry(index);
    if (entry == nullptr) return;
    if (entry->IsOwned) {
        SetShown(_selectBuyButton.Button, false);
        SetShown(_testDriveButton.Button, false);
        entry->IsInstalled = true;
        Engine::Debug::Log("[CarParking] Car with index " + std::to_string(index) + " is owned");
        // Must come before UpdateAllIcons, which works out IsInstalled from this index and would
        // otherwise undo the mark set above.
        _gameSession->SetSelectedCarIndex(index);
    } else {
        SetShown(_selectBuyButton.Button, true);
        SetShown(_buyButtonImage, true);
        UpdateButton(entry->CurrencyPrice.Cost, entry->CurrencyPrice.WalletType);
    }
    entry->IsSelected = true;
    if (_isBackButtonClick) UpdateAllIcons();
}

// The window is opened before its section is chosen; a wallet other than Gem leads to the coins.
void CarParkingView::OpenShopFor(::WalletType wallet) {
    if (MainWindowController* controller = MainWindowController::Instance()) controller->ShowGameWindowsManager();
    if (MainSettingSystem* overlay = MainSettingSystem::Instance()) overlay->OpenWindow<ShopWindowView>();
    if (CarStand* stand = _carStand.Get())
        GarageShop::Open(stand->MonetizationSystem(), wallet == ::WalletType::Gem ? GarageShop::Gems : GarageShop::Coins);
}

// Nothing is charged here. An owned car is only marked, a car with an unusable price or wallet is
// refused, and a balance that is too low leads to the shop. What remains opens one popup, whose
// yes does the paying in Purchase.
void CarParkingView::OnSelectButton() {
    if (_isExclusiveCar || _gameSession == nullptr) return;
    std::vector<CarItem>* items = Catalogue();
    CarItem* entry = Entry(_index);
    if (entry == nullptr) return;
    if (OwnsCar(_index)) {
        for (CarItem& e : *items) e.IsInstalled = false;
        entry->IsInstalled = true;
        UpdateAllIcons();
        return;
    }
    const ::WalletType wallet = entry->CurrencyPrice.WalletType;
    // Shared because the popup's callback keeps the order until the answer, and Purchase needs to
    // hand that same object to Pay as a changeable one.
    auto order = std::make_shared<PaymentService::Order>(entry->CurrencyPrice);
    if (wallet != ::WalletType::Coin && wallet != ::WalletType::Gem) {
        Engine::Debug::LogError("[CarParking] Car " + std::to_string(_index) + " has an unknown wallet type");
        return;
    }
    PaymentService* payments = PaymentService::Instance();
    if (payments == nullptr || !order->Valid()) {
        Engine::Debug::LogError("[CarParking] Car " + std::to_string(_index) + " cannot be paid for; nothing is bought");
        return;
    }
    if (payments->ShortWallet(*order)) {
        // The shop opens on the wallet that is short.
        OpenShopFor(wallet);
        SetShown(_selectBuyButton.Button, false);
        if (PopupSystem* popups = PopupSystem::Instance()) popups->Show("NoMoney");
        entry->IsOwned = false;
        entry->IsInstalled = false;
        return;
    }
    if (_purchaseOpen) return;
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) {
        Engine::Debug::LogError("[CarParking] No popup system; the purchase cannot be confirmed");
        return;
    }
    _purchaseOpen = true;
    CollectableItems basket;
    // The popup gets its own list, so emptying the cart while it is open does not empty what was
    // passed.
    if (ShopButtonView* cart = _shopButtonView.Get()) basket = cart->CollectableItems;
    // The answer may come after the screen is gone, so the callbacks find it through a reference
    // and test the result instead of capturing this.
    Engine::Ref<CarParkingView> self(this);
    const int carIndex = _index;
    popups->Show(
        "BuyCar", std::to_string(entry->CurrencyPrice.Cost), _popUpCancelLabel,
        [self, carIndex, order](BasePopUpItem* popup) {
            // A yes counts only for the car the popup was opened for. If it was opened for car 3
            // and the stand has moved to car 4, or the screen has closed, the popup goes away and
            // nothing is bought.
            CarParkingView* view = self.Get();
            if (view != nullptr && view->_purchaseOpen && view->_index == carIndex) view->Purchase(popup, *order);
            else if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
        },
        [self](BasePopUpItem* popup) {
            if (CarParkingView* view = self.Get()) view->_purchaseOpen = false;
            if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
        },
        {}, {}, {}, basket);
}

void CarParkingView::Purchase(BasePopUpItem* popup, PaymentService::Order& order) {
    // Reset before the early returns below, so that a purchase that cannot go through does not
    // block the next one.
    _purchaseOpen = false;
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    CarItem* entry = Entry(_index);
    PaymentService* payments = PaymentService::Instance();
    if (entry == nullptr || _gameSession == nullptr || payments == nullptr) return;
    const int carIndex = _index;
    const int gift = entry->Reputations;
    GameSession& session = *_gameSession;
    // Car and gift are handed to Pay as one delivery step. It captures the session and plain
    // numbers, not the screen. A gift of 50 on 200 reputation gives 250; a gift of 0 or less
    // changes nothing.
    const PaymentService::Result paid = payments->Pay(order, [&session, carIndex, gift] {
        if (SavedCarContainer* cars = session.SavedCarContainer()) cars->AddCar(carIndex);
        if (gift > 0) session.SetReputations(session.Reputations() + gift);
    });
    if (paid == PaymentService::Result::Short) {
        // The balance fell while the popup was open.
        Engine::Debug::LogWarning("[CarParking] Not enough money any more for car " + std::to_string(_index));
        OpenShopFor(entry->CurrencyPrice.WalletType);
        if (PopupSystem* popups = PopupSystem::Instance()) popups->Show("NoMoney");
        return;
    }
    // Every other result leaves the catalogue marks, the cart and the task progress untouched.
    if (paid != PaymentService::Result::Paid) return;
    if (CarStand* stand = _carStand.Get()) stand->SelectCar();
    if (std::vector<CarItem>* items = Catalogue())
        for (CarItem& e : *items) e.IsInstalled = false;
    entry->IsOwned = true;
    entry->IsInstalled = true;
    // The cart still holds the bought car's tile from the tap, so it is emptied.
    CheckShop();
    SetShown(_selectBuyButton.Button, false);
    UpdateAllIcons();
    if (TaskSystem* tasks = TaskSystem::Instance()) tasks->UpdateTaskProgress(TaskActionType::CustomAction, 1, "Shop Drop");
}

// Reached through _lockBinding for cars that are given in the shop; it opens the exclusive section
// and involves no price or wallet.
void CarParkingView::OnLockCarButtonClick() {
    if (MainWindowController* controller = MainWindowController::Instance()) controller->ShowGameWindowsManager();
    if (MainSettingSystem* overlay = MainSettingSystem::Instance()) overlay->OpenWindow<ShopWindowView>();
    if (CarStand* stand = _carStand.Get())
        GarageShop::Open(stand->MonetizationSystem(), GarageShop::Exclusive);
}

void CarParkingView::OnTestDriveButtonClick() {
    CarItem* entry = Entry(_index);
    PaymentService* payments = PaymentService::Instance();
    if (entry == nullptr || _gameSession == nullptr || payments == nullptr) return;
    // Only a check: the coins are taken in RunTestDrive. The cost is in coins whatever wallet the
    // car itself is sold for.
    if (!payments->CanPay(PaymentService::Order({::WalletType::Coin, entry->TestDriveCost}))) return;
    SceneLoader* loader = SceneLoader::Instance();
    if (loader == nullptr) {
        Engine::Debug::LogError("[CarParking] No scene loader; the test drive does not start");
        return;
    }
    if (CarStand* stand = _carStand.Get()) stand->TestCar();
    // The test-drive scene builds its car from this index; the stand's switch may still be loading.
    _gameSession->TestDriveCarIndex = _index;
    RunTestDrive(loader, _freeZoneScene, entry->TestDriveCost);
}

void CarParkingView::OnBackButtonClick() {
    if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
}

void CarParkingView::CheckShop() {
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->CollectableItems.clear();
}

// Ends the preview and leaves the shared catalogue without selection marks for the next opening.
// Clearing _purchaseOpen makes a later yes from a popup that is still open buy nothing.
void CarParkingView::OnDisable() {
    _backBinding.Unbind();
    _selectBinding.Unbind();
    _lockBinding.Unbind();
    _testDriveBinding.Unbind();
    _purchaseOpen = false;
    // Drops the car being looked at in favour of the one in use, so browsing an unowned car leaves
    // no trace in the session.
    if (_gameSession != nullptr) _gameSession->SetCarIndex(_gameSession->SelectedCarIndex());
    if (CarStand* stand = _carStand.Get()) stand->ReturnToCurrentCar();
    // Comes after the stand's return because the stand is still bound at that point: a change it
    // reports would mark an entry as selected, and this loop clears the mark.
    if (std::vector<CarItem>* items = Catalogue()) {
        for (std::size_t i = 0; i < items->size(); ++i) {
            (*items)[i].IsSelected = false;
            if (i < _carIconItems.size())
                if (CarIconItem* tile = _carIconItems[i].Get())
                    if (BaseIconStates* states = tile->BaseIconStates()) states->SetState(BaseIconStates::StateType::Cost);
        }
    }
    CheckShop();
    UnbindTiles();
    _standBinding.Unbind();
    _isBackButtonClick = false;
    SetShown(_testDriveButton.Button, false);
    // Shows the buy button again without touching its text; the next refresh sets the label for
    // the car then shown.
    SetBuyButtonActive(true);
    SetShown(_additions, false);
}
