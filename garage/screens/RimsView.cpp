/*
 * Runs the rims screen: shows the rims of one style and size class as pooled tiles, fits an owned
 * pick to the car and sells an unowned one through a popup. A tab click returns the tiles to the
 * pool and requests new ones for the matching entries. Picking a tile that is neither owned nor
 * locked puts it in the cart. The buy button, the cart button, the back button and closing the
 * screen can all lead to OnShopButtonClick, which opens the popup with a shared Checkout.
 * OnAccepted or OnDeclined answers it, and isPopUpOpen holds off a second popup meanwhile.
 */
#include "garage/screens/RimsView.h"

#include <algorithm>

#include "core/BaseIconStates.h"
#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/PaymentService.h"
#include "core/catalog/CarShopData.h"
#include "core/data/SavedCarContainer.h"
#include "engine/log/Debug.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/RimsStand.h"
#include "garage/screens/GarageNames.h"
#include "garage/screens/GarageShop.h"
#include "garage/screens/RimsCategoryPanel.h"
#include "garage/screens/RimsStyleView.h"
#include "garage/screens/RimsTypeView.h"
#include "garage/screens/ScreenWidgets.h"
#include "meta/tasks/TaskSystem.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"
#include "ui/WindowsManager.h"

namespace {
// Seconds from opening the screen to binding the tab tiles; until then a tab click does not change
// the rims shown.
constexpr float TabConnectDelay = 1.0f;
}

// What a "BuyRims" popup was opened for; answered once.
struct RimsView::Checkout {
    // Copied when the popup opens, so a later pick does not change what the answer pays for.
    int RimIndex = 0;
    PaymentService::Order Order;
    ::WalletType Wallet = ::WalletType::Coin;
    std::string Image;
    // Compared with the session's car at the answer; a different car cancels the purchase.
    int CarIndex = 0;
    bool Answered = false;
    // A pooled tile may show another rim by the time of the answer, so its index is checked before
    // it is changed.
    Engine::Ref<RimsViewItem> Tile;
};

// Copies the setup fields; tiles, bindings, selection and popup state start fresh, and OnCreate
// makes the copy its own pool. A new setup field has to be added to this list, or copies lose its
// value.
RimsView::RimsView(const RimsView& other)
    : BaseWindowView(other),
      _carStand(other._carStand),
      _rimsCategoryPanel(other._rimsCategoryPanel),
      _rimsViewItemPrefab(other._rimsViewItemPrefab),
      _buyButton(other._buyButton),
      _rimsItemContent(other._rimsItemContent),
      _shopButtonView(other._shopButtonView),
      _virtualCamera(other._virtualCamera),
      _initialPoolSize(other._initialPoolSize),
      _popUpCancelLabel(other._popUpCancelLabel) {}

RimsView::~RimsView() = default;

void RimsView::OnCreate() {
    // Until the pool exists RequestTile returns null and no tiles are shown.
    _objectPool = std::make_unique<Client::ObjectPoolSystem<RimsViewItem>>(_rimsViewItemPrefab.Get(), _initialPoolSize);
    if (CarStand* stand = _carStand.Get()) _gameSession = stand->GameSession();
}

// --- lookups -------------------------------------------------------------------------------------

PlayerBehaviour* RimsView::Car() const {
    CarStand* stand = _carStand.Get();
    return stand != nullptr ? stand->CurrentCar() : nullptr;
}

// Null without a stand, a car or rims data; a list that exists but is empty is not null. The
// pointer leads into the data of the car on the stand, so it is fetched again for each use and not
// kept.
const std::vector<CarRimsItem>* RimsView::Rims() const {
    PlayerBehaviour* car = Car();
    const CarRimsData* data = car != nullptr ? car->RimsData() : nullptr;
    return data != nullptr ? &data->Rims.RimsItems : nullptr;
}

// Matches RimsIndex, not the position in the list. When no entry has the stored index the first
// one is returned: with rims 0, 3 and 7 and a stored 5, that is rim 0. Null therefore means that
// the car has no rims.
const CarRimsItem* RimsView::InstalledEntry() const {
    const std::vector<CarRimsItem>* rims = Rims();
    if (rims == nullptr || rims->empty()) return nullptr;
    const int installed = _gameSession != nullptr ? _gameSession->SelectedRimsIndex() : 0;
    for (const CarRimsItem& entry : *rims)
        if (entry.RimsIndex == installed) return &entry;
    return &rims->front();
}

// Gives -1 when the car cannot be looked up; that matches no rim as long as rim indexes are not
// negative.
int RimsView::ExclusiveRimsId() const {
    CarStand* stand = _carStand.Get();
    GameSystem* system = stand != nullptr ? stand->GameSystem() : nullptr;
    if (system == nullptr || system->CarData == nullptr || _gameSession == nullptr) return -1;
    const int selected = _gameSession->SelectedCarIndex();
    const auto& cars = system->CarData->CarItems;
    if (selected < 0 || selected >= static_cast<int>(cars.size())) return -1;
    return cars[static_cast<std::size_t>(selected)].ExclusiveRimsId;
}

// Without a session or a saved-car container nothing counts as owned.
bool RimsView::OwnedByAnyCar(int index) const {
    return _gameSession != nullptr && _gameSession->SavedCarContainer() != nullptr &&
           _gameSession->SavedCarContainer()->IsRimsContains(index);
}

// Decides which way a click goes. The balance can change while the popup is open, so OnAccepted
// goes by the result of Pay and not by this check.
bool RimsView::CanPay(const RimsViewItem& tile) const {
    PaymentService* payments = PaymentService::Instance();
    return payments != nullptr && payments->CanPay(PaymentService::Order({tile.WalletType, tile.Cost}));
}

// --- tiles ---------------------------------------------------------------------------------------

RimsViewItem* RimsView::RequestTile(const CarRimsItem& entry) {
    // A null tile makes the callers end their loop.
    RimsViewItem* tile = _objectPool ? _objectPool->Get() : nullptr;
    if (tile == nullptr) return nullptr;
    // After a loop of requests this is the last tile built. The buy button and the size-class mark
    // of RimsCategoryPanel both read it until a pick replaces it.
    _currentItem = tile;
    tile->GetTransform().SetParent(_rimsItemContent.Get(), false);
    tile->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    tile->GetSceneObject().SetActive(true);
    tile->UpdateValues(entry);
    // Keyed by tile: one that comes back from the pool reuses its entry, which ReturnRimsToPool
    // has unbound.
    _tileBindings[tile].Bind(tile, tile->RimsSelected, [this](RimsViewItem* t, std::string text, int index) {
        OnItemSelected(t, text, index);
    });
    // These flags come after UpdateValues, and the icons do not follow by themselves. The tab
    // methods run UpdateIcons after the request; for SpawnRimsView, OnEnable does it.
    tile->IsInstalled = _gameSession != nullptr && entry.RimsIndex == _gameSession->SelectedRimsIndex();
    tile->IsOwned = OwnedByAnyCar(entry.RimsIndex);
    // The car's exclusive rim counts as owned without a recorded purchase; just the tile's flag is
    // raised, nothing is saved.
    if (entry.RimsIndex == ExclusiveRimsId()) GiveExclusiveRims(*tile);
    return tile;
}

// The list keeps its refs when tiles go back to the pool, so a reused tile is found here and not
// listed twice.
void RimsView::Register(RimsViewItem* tile) {
    if (tile == nullptr) return;
    for (const auto& ref : _spawnedRimsViewItems)
        if (RimsViewItem* t = ref.Get(); t == tile || (t != nullptr && t->GetIndex() == tile->GetIndex())) return;
    _spawnedRimsViewItems.emplace_back(tile);
}

void RimsView::GiveExclusiveRims(RimsViewItem& tile) { tile.IsOwned = true; }

void RimsView::SpawnRimsView() {
    const std::vector<CarRimsItem>* rims = Rims();
    const CarRimsItem* installed = InstalledEntry();
    if (rims == nullptr || installed == nullptr) {
        Engine::Debug::LogWarning("[Rims] The car on the stand has no rims");
        return;
    }
    // The screen opens on the style and size class of the installed rim, so that its tile is among
    // those shown.
    const std::string style = installed->StyleData.StyleItem.Name;
    const ::RimsType type = installed->RimsType;
    for (const CarRimsItem& entry : *rims) {
        if (entry.StyleData.StyleItem.Name != style || entry.RimsType != type) continue;
        RimsViewItem* tile = RequestTile(entry);
        if (tile == nullptr) break;
        _currentType = tile->RimsType;
        Register(tile);
    }
    // Stored index 0 is the default rim: the first listed tile counts as installed and takes the
    // default look.
    if (_gameSession != nullptr && _gameSession->SelectedRimsIndex() == 0) {
        Engine::Debug::Log("Selected rims is 0");
        if (!_spawnedRimsViewItems.empty())
            if (RimsViewItem* first = _spawnedRimsViewItems.front().Get()) {
                first->SetMarked(true);
                first->IsInstalled = true;
                if (BaseIconStates* states = first->BaseIconStates()) states->SelectedDefaultState();
            }
    }
    // Kept so that a size-class click stays within this style, as _currentType does for a style
    // click.
    _currentStyle = style;
}

void RimsView::ReturnRimsToPool() {
    for (const auto& ref : _spawnedRimsViewItems)
        if (RimsViewItem* tile = ref.Get()) {
            // Unbound before the release, so a tile resting in the pool cannot report a pick to
            // this screen.
            if (auto it = _tileBindings.find(tile); it != _tileBindings.end()) it->second.Unbind();
            if (_objectPool) _objectPool->Release(tile);
        }
}

// --- lifecycle -----------------------------------------------------------------------------------

void RimsView::OnEnable() {
    // The cart is empty until a rim is picked, so there is nothing to buy yet.
    GarageWidgets::Show(_buyButton.Button.Get(), false);
    // The tiles have to exist before the loop below hands them the stand and refreshes their
    // icons.
    SpawnRimsView();
    PlayerBehaviour* car = Car();
    // Taken again on each opening, because the car on the stand may have changed since the last
    // one.
    _rimsStand = car != nullptr ? car->RimsStand : Engine::Ref<Client::RimsStand>();
    _backBinding.BindClick(BackButton(), [this] { OnBackButtonClick(); });
    _buyBinding.BindClick(_buyButton.Button.Get(), [this] { OnBuyButtonClick(); });
    if (ShopButtonView* cart = _shopButtonView.Get())
        _cartBinding.BindClick(cart->Button.Get(), [this] { OnShopButtonClick(); });
    GarageWidgets::Show(_virtualCamera.Get(), true);
    if (RimsViewItem* current = _currentItem.Get())
        if (const CarRimsItem* installed = InstalledEntry()) current->RimsType = installed->RimsType;
    for (const auto& ref : _spawnedRimsViewItems)
        if (RimsViewItem* tile = ref.Get()) {
            // Pooled tiles can carry a mark from an earlier use, so it is cleared first and set
            // again for the installed tile.
            tile->SetMarked(false);
            tile->RimsStand = _rimsStand;
            tile->UpdateIcons();
            if (tile->IsInstalled) {
                tile->SetMarked(true);
                // Rim 0 has a default look of its own and is left out of the installed state.
                if (tile->GetIndex() != 0)
                    if (BaseIconStates* states = tile->BaseIconStates()) states->InstalledState();
            }
        }
    // OnDisable and EndCheckout read this flag; a back press from the last visit must not count in
    // this one.
    _isBackButtonClick = false;
    // A routine of this screen: a close within the delay stops it.
    StartRoutine(ConnectTabsAfterDelay());
}

Engine::Routine RimsView::ConnectTabsAfterDelay() {
    co_await Engine::Wait::Seconds(TabConnectDelay);
    // Old bindings go first, so one tab click does not run its handler twice.
    DisconnectTabs();
    RimsCategoryPanel* panel = _rimsCategoryPanel.Get();
    if (panel == nullptr) co_return;
    for (const auto& ref : panel->SpawnedTypeViews())
        if (RimsTypeView* tile = ref.Get()) {
            _tabBindings.emplace_back();
            _tabBindings.back().Bind(tile, tile->DetailClicked, [this](::RimsType type) { TypeViewClicked(type); });
        }
    for (const auto& ref : panel->SpawnedStyleViews())
        if (RimsStyleView* tile = ref.Get()) {
            _tabBindings.emplace_back();
            _tabBindings.back().Bind(tile, tile->DetailClicked, [this](std::string name) { StyleViewClicked(name); });
        }
}

void RimsView::DisconnectTabs() {
    for (ListenerBinding& binding : _tabBindings) binding.Unbind();
    _tabBindings.clear();
}

void RimsView::OnDisable() {
    DisconnectTabs();
    _backBinding.Unbind();
    _buyBinding.Unbind();
    Client::RimsStand* stand = _rimsStand.Get();
    if (stand != nullptr) stand->DeactivateTires();
    // After a back press the pending rim was already offered by OnBackButtonClick, and an empty
    // cart has nothing to offer. In both cases the car gets its current rim back.
    if (_isBackButtonClick || CartEmpty()) {
        if (stand != nullptr) stand->ReturnToCurrentRim();
    } else {
        OnShopButtonClick(); // the pending rim is offered as the screen goes
    }
    _cartBinding.Unbind();
    // Emptied after the offer above, which takes its rim from the cart; clearing earlier would
    // leave it nothing to sell.
    ClearCart();
    GarageWidgets::Show(_virtualCamera.Get(), false);
    // Keeps ActivateRimsByStyle from marking a pick of an earlier visit; the next pick lowers it.
    _clickBack = true;
    // An open popup is not affected: its Checkout already holds copies of the rim index, the order
    // and the wallet.
    ReturnRimsToPool();
}

// --- selection -----------------------------------------------------------------------------------

void RimsView::OnItemSelected(RimsViewItem* tile, const std::string& text, int index) {
    if (tile == nullptr) return;
    auto clearInstalled = [this] {
        for (const auto& ref : _spawnedRimsViewItems)
            if (RimsViewItem* t = ref.Get()) {
                t->IsInstalled = false;
                t->UpdateIcons();
            }
    };
    // The marks and the installed flags are dropped on the listed tiles first, then the picked
    // tile gets its state from the branches below.
    for (const auto& ref : _spawnedRimsViewItems)
        if (RimsViewItem* t = ref.Get()) {
            t->IsInstalled = false;
            t->UpdateIcons();
            t->SetMarked(false);
        }
    _selectedItem = tile;
    _clickBack = false;
    _selectedRimIndex = index;
    Engine::Debug::Log("Selected item: " + std::to_string(index));
    _currentItem = tile;
    if (_buyButton.Label) _buyButton.Label->SetText(text);
    if (tile->IsOwned) {
        GarageWidgets::Show(_buyButton.Button.Get(), false);
        // An owned pick is stored at once. An unowned one is stored in OnAccepted, together with
        // the payment.
        if (_gameSession != nullptr) _gameSession->SetSelectedRimsIndex(index);
    } else {
        UpdateButton(tile->Cost, tile->WalletType);
    }
    Client::RimsStand* stand = _rimsStand.Get();
    if (tile->IsInstalled) {
        if (BaseIconStates* states = tile->BaseIconStates()) states->InstalledState();
    } else if (tile->IsOwned) {
        clearInstalled();
        tile->IsInstalled = true;
        if (stand != nullptr) stand->SelectRim();
    } else if (tile->IsLock) {
        GarageWidgets::Show(_buyButton.Button.Get(), false);
    } else {
        UpdateButton(tile->Cost, tile->WalletType);
    }
    // The saved cars are asked as well as the tile's flag, so a recorded rim shows no price even
    // where the flag is not set.
    if (OwnedByAnyCar(index)) GarageWidgets::Show(_buyButton.Button.Get(), false);
    // Rim 0 takes the default state in place of the installed one and goes on the car at once.
    if (index == 0) {
        clearInstalled();
        tile->IsInstalled = true;
        if (BaseIconStates* states = tile->BaseIconStates()) states->SelectedDefaultState();
        if (stand != nullptr) stand->SelectRim();
    }
    // The cart holds one rim at most: a pick empties it first, and an owned or locked tile leaves
    // it empty.
    ClearCart();
    if (tile->IsOwned) return;
    if (!tile->IsLock)
        if (ShopButtonView* cart = _shopButtonView.Get()) {
            // The tile itself is the cart entry, so the fields it shares with other collectables
            // are filled for the popup. OnShopButtonClick casts it back to a rim tile.
            tile->ItemIcon = tile->_rimsImage;
            tile->ItemCost = tile->Cost;
            tile->ItemName = CartItemName;
            tile->Index = tile->GetIndex();
            cart->CollectableItems.emplace_back(tile);
        }
    if (BaseIconStates* states = tile->BaseIconStates()) states->SelectState();
}

// Shows the button with the price and the icon of one wallet; a type other than coin or gem shows
// the price without an icon.
void RimsView::UpdateButton(int cost, ::WalletType walletType) {
    GarageWidgets::Show(_buyButton.Button.Get(), true);
    if (_buyButton.Label) _buyButton.Label->SetText(std::to_string(cost));
    GarageWidgets::Show(_buyButton.CoinImage.Get(), walletType == ::WalletType::Coin);
    GarageWidgets::Show(_buyButton.GemImage.Get(), walletType == ::WalletType::Gem);
}

void RimsView::TypeViewClicked(::RimsType type) {
    if (RimsCategoryPanel* panel = _rimsCategoryPanel.Get())
        for (const auto& ref : panel->SpawnedTypeViews())
            if (RimsTypeView* tile = ref.Get()) GarageWidgets::Show(tile->SelectedImage.Get(), false);
    // Changes the size class and keeps the style; a style click does the reverse.
    ActivateRimsByType(type, _currentStyle);
}

void RimsView::StyleViewClicked(const std::string& styleName) {
    if (RimsCategoryPanel* panel = _rimsCategoryPanel.Get())
        for (const auto& ref : panel->SpawnedStyleViews())
            if (RimsStyleView* tile = ref.Get()) GarageWidgets::Show(tile->SelectedImage.Get(), false);
    ActivateRimsByStyle(styleName, _currentType);
}

void RimsView::ActivateRimsByType(::RimsType type, const std::string& styleName) {
    Engine::Debug::Log(GarageNames::Of(type) + " " + styleName);
    // The shown tiles go back first, so the pool can hand them out again for the new entries.
    ReturnRimsToPool();
    if (const std::vector<CarRimsItem>* rims = Rims())
        for (const CarRimsItem& entry : *rims) {
            if (entry.RimsType != type || entry.StyleData.StyleItem.Name != styleName) continue;
            RimsViewItem* tile = RequestTile(entry);
            if (tile == nullptr) break;
            tile->RimsStand = _rimsStand;
            tile->UpdateIcons();
            Register(tile);
        }
    // Runs after the loop because it searches the new tiles for the marked one.
    ActivateTire(type);
}

void RimsView::ActivateTire(::RimsType type) {
    Client::RimsStand* stand = _rimsStand.Get();
    if (stand == nullptr) return;
    // The old size is hidden before the new one is shown, so two sizes do not overlap on the car.
    stand->DeactivateTires();
    _currentType = type;
    Client::RimsStand::ActivateTires(stand->GetTiresByType(type));
    RimsViewItem* marked = nullptr;
    // The list also holds tiles that went back to the pool, so a tile has to be active as well as
    // marked.
    for (const auto& ref : _spawnedRimsViewItems)
        if (RimsViewItem* t = ref.Get(); t != nullptr && t->GetSceneObject().ActiveSelf() && t->IsMarked()) {
            marked = t;
            break;
        }
    if (marked != nullptr) {
        if (marked->IsOwned) {
            if (_gameSession != nullptr) _gameSession->SetSelectedRimsIndex(marked->GetIndex());
            if (BaseIconStates* states = marked->BaseIconStates()) states->InstalledState();
        } else if (BaseIconStates* states = marked->BaseIconStates()) {
            states->SelectState();
        }
        stand->SelectRimByIndex(marked->GetIndex());
        stand->SelectRim();
    } else if (!_spawnedRimsViewItems.empty()) {
        // Nothing is marked: the first listed rim goes on the stand by index, without the
        // SelectRim call that a marked one gets.
        if (RimsViewItem* first = _spawnedRimsViewItems.front().Get()) stand->SelectRimByIndex(first->GetIndex());
    }
}

void RimsView::ActivateRimsByStyle(const std::string& styleName, ::RimsType type) {
    ReturnRimsToPool();
    _currentStyle = styleName;
    if (const std::vector<CarRimsItem>* rims = Rims())
        for (const CarRimsItem& entry : *rims) {
            if (entry.RimsType != type || entry.StyleData.StyleItem.Name != styleName) continue;
            RimsViewItem* tile = RequestTile(entry);
            if (tile == nullptr) break;
            tile->SetMarked(false);
            tile->RimsStand = _rimsStand;
            tile->UpdateIcons();
            Register(tile);
        }
    // Brings back the mark of the last pick. Tiles are pooled, so the picked object may hold
    // another rim by now: if rim 12 was picked and its tile now shows 15, the indexes differ and
    // no mark is set.
    if (RimsViewItem* selected = _selectedItem.Get();
        selected != nullptr && selected->GetIndex() == _selectedRimIndex && !_clickBack)
        selected->SetMarked(true);
    ReturnCurrentTire(type);
}

// Swaps the tires without choosing a rim, unlike ActivateTire, so a style click does not change
// the stored selection.
void RimsView::ReturnCurrentTire(::RimsType type) {
    Client::RimsStand* stand = _rimsStand.Get();
    if (stand == nullptr) return;
    stand->DeactivateTires();
    _currentType = type;
    Client::RimsStand::ActivateTires(stand->GetTiresByType(type));
}

// --- buying --------------------------------------------------------------------------------------

bool RimsView::CartEmpty() const {
    // A missing cart view counts as empty, so the back button then leaves without an offer.
    ShopButtonView* cart = _shopButtonView.Get();
    return cart == nullptr || cart->CollectableItems.empty();
}

void RimsView::ClearCart() {
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->CollectableItems.clear();
}

void RimsView::OnBuyButtonClick() {
    RimsViewItem* tile = _currentItem.Get();
    if (tile == nullptr) return;
    // For an unowned rim enough money leads to the popup and too little to the shop overlay. An
    // owned one skips payment and is fitted below.
    if (!OwnedByAnyCar(tile->GetIndex())) {
        if (CanPay(*tile)) {
            OnShopButtonClick();
        } else {
            GarageShop::OpenOverlay();
            GarageWidgets::Show(_buyButton.Button.Get(), false);
        }
        return;
    }
    tile->IsInstalled = true;
    for (const auto& ref : _spawnedRimsViewItems)
        if (RimsViewItem* t = ref.Get()) t->UpdateIcons();
    if (!_spawnedRimsViewItems.empty())
        if (RimsViewItem* first = _spawnedRimsViewItems.front().Get())
            if (BaseIconStates* states = first->BaseIconStates()) states->DefaultState();
    if (Client::RimsStand* stand = _rimsStand.Get()) stand->SelectRim();
}

void RimsView::OnShopButtonClick() {
    if (isPopUpOpen || _gameSession == nullptr) return;
    ShopButtonView* cart = _shopButtonView.Get();
    // The rim in the cart is what is bought; with nothing in the cart there is nothing to pay for.
    RimsViewItem* tile = nullptr;
    // Entries of other kinds are skipped by the cast; if there were several rims, the last would
    // be taken.
    if (cart != nullptr)
        for (const auto& ref : cart->CollectableItems)
            if (auto* t = dynamic_cast<RimsViewItem*>(ref.Get())) tile = t;
    if (tile == nullptr) return;
    PaymentService::Order order({tile->WalletType, tile->Cost});
    // A bad order is refused before isPopUpOpen is raised, so this return has no state to undo.
    if (!order.Valid()) {
        Engine::Debug::LogError("[Rims] Rim " + std::to_string(tile->GetIndex()) + " has a negative price or an unknown wallet type");
        return;
    }
    // From here on an early return has to lower the flag and reset TotalCost, or later clicks
    // would be ignored by the check at the top.
    isPopUpOpen = true;
    cart->TotalCost = 0;
    for (const auto& ref : cart->CollectableItems)
        if (BasePopUpCollectableItem* entry = ref.Get()) cart->TotalCost += entry->ItemCost;
    if (!CanPay(*tile)) {
        // The shop opens on the wallet that is short.
        GarageShop::OpenOverlayFor(_carStand ? _carStand->MonetizationSystem() : nullptr, tile->WalletType);
        GarageWidgets::Show(_buyButton.Button.Get(), false);
        if (PopupSystem* popups = PopupSystem::Instance()) popups->Show("NoMoney");
        cart->TotalCost = 0;
        isPopUpOpen = false;
        return;
    }
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) {
        Engine::Debug::LogError("[Rims] No popup system; the purchase cannot be confirmed");
        cart->TotalCost = 0;
        isPopUpOpen = false;
        return;
    }
    // The values are copied out of the tile, because it can be released and show another rim
    // before the player answers.
    auto checkout = std::make_shared<Checkout>();
    checkout->RimIndex = tile->GetIndex();
    checkout->Order = order;
    checkout->Wallet = tile->WalletType;
    checkout->Image = tile->RimsImageName;
    checkout->CarIndex = _gameSession->CarIndex();
    checkout->Tile = tile;
    // The popup can outlast the screen. The callbacks hold a Ref and not a bare this: when the
    // view is gone they destroy the popup and nothing is paid.
    Engine::Ref<RimsView> self(this);
    popups->Show(
        "BuyRims", checkout->Order.Label(), _popUpCancelLabel,
        [self, checkout](BasePopUpItem* popup) {
            if (RimsView* view = self.Get()) view->OnAccepted(checkout, popup);
            else if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
        },
        [self, checkout](BasePopUpItem* popup) {
            if (RimsView* view = self.Get()) view->OnDeclined(checkout, popup);
            else if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
        },
        {}, {}, {}, cart->CollectableItems);
}

void RimsView::OnAccepted(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup) {
    if (checkout->Answered) return; // a second yes pays nothing
    // Set before the other steps, so a second answer that arrives during them returns at once.
    checkout->Answered = true;
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    GameSession* session = _gameSession;
    // The purchase below is recorded for the current car, so after a change of car the rim would
    // go to the wrong one.
    if (session == nullptr || session->CarIndex() != checkout->CarIndex) {
        Engine::Debug::LogWarning("[Rims] The car changed before the answer; nothing is bought");
        EndCheckout(true);
        return;
    }
    PaymentService* payments = PaymentService::Instance();
    if (payments == nullptr) {
        Engine::Debug::LogError("[Rims] No payment service; nothing is bought");
        EndCheckout(true);
        return;
    }
    // Recorded on the car on the stand, with every rim of its list that shares the picture.
    std::vector<int> rimIndexes;
    // With rims 4, 9 and 12 sharing one picture, buying 9 records all three. The car is checked
    // again because the list has to belong to the car that pays.
    if (PlayerBehaviour* car = Car(); car != nullptr && car->CarIndex == checkout->CarIndex)
        if (const std::vector<CarRimsItem>* rims = Rims())
            for (const CarRimsItem& entry : *rims)
                if (entry.RimsImage == checkout->Image) rimIndexes.push_back(entry.RimsIndex);
    // Makes sure the bought rim itself is recorded, even when the car's list could not be read.
    if (std::find(rimIndexes.begin(), rimIndexes.end(), checkout->RimIndex) == rimIndexes.end())
        rimIndexes.push_back(checkout->RimIndex);
    // Ownership and selection are written in the callback handed to Pay, which ties them to the
    // payment. The callback holds rimIndexes by reference, so it has to run before this method
    // returns.
    const PaymentService::Result paid = payments->Pay(checkout->Order, [session, &rimIndexes, checkout] {
        if (SavedCarContainer* cars = session->SavedCarContainer())
            for (int index : rimIndexes) cars->AddRimsForCurrentCar(index);
        session->SetSelectedRimsIndex(checkout->RimIndex);
    });
    if (paid == PaymentService::Result::Short) {
        Engine::Debug::LogWarning("[Rims] Not enough money any more; nothing is bought");
        GarageShop::OpenOverlayFor(_carStand ? _carStand->MonetizationSystem() : nullptr, checkout->Wallet);
        if (PopupSystem* popups = PopupSystem::Instance()) popups->Show("NoMoney");
        EndCheckout(true);
        return;
    }
    // Without a Paid result the tiles, the cart and the car stay as they are.
    if (paid != PaymentService::Result::Paid) {
        EndCheckout(true);
        return;
    }
    for (const auto& ref : _spawnedRimsViewItems)
        if (RimsViewItem* t = ref.Get()) t->IsInstalled = false;
    // Changed while the tile still shows the bought rim. If it was reused for another, a later
    // RequestTile reads ownership from the saved cars.
    if (RimsViewItem* tile = checkout->Tile.Get(); tile != nullptr && tile->GetIndex() == checkout->RimIndex) {
        tile->IsOwned = true;
        tile->IsInstalled = true;
    }
    // Runs after the flags above are set, since the icons are refreshed from the tiles' new state.
    for (const auto& ref : _spawnedRimsViewItems)
        if (RimsViewItem* t = ref.Get()) t->UpdateIcons();
    if (!_spawnedRimsViewItems.empty())
        if (RimsViewItem* first = _spawnedRimsViewItems.front().Get())
            if (BaseIconStates* states = first->BaseIconStates()) states->DefaultState();
    if (Client::RimsStand* stand = _rimsStand.Get()) {
        // The stand may have moved to another rim while the popup was open; the bought one is put
        // back before SelectRim.
        if (stand->Index() != checkout->RimIndex) stand->SelectRimByIndex(checkout->RimIndex);
        stand->SelectRim();
    }
    ClearCart();
    GarageWidgets::Show(_buyButton.Button.Get(), false);
    if (TaskSystem* tasks = TaskSystem::Instance()) tasks->UpdateTaskProgress(TaskActionType::CustomAction, 1, "Shop Drop");
    // If the back button started this purchase, the screen now closes.
    EndCheckout(true);
}

void RimsView::OnDeclined(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup) {
    if (checkout->Answered) return;
    checkout->Answered = true;
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    // Declined after the screen closed: the car shows the installed rim again.
    if (!IsActiveAndEnabled())
        if (Client::RimsStand* stand = _rimsStand.Get()) {
            // The tires of the installed size are shown as well, since the last tab may have left
            // another size on the car.
            stand->ReturnToCurrentRim();
            if (const CarRimsItem* installed = InstalledEntry())
                Client::RimsStand::ActivateTires(stand->GetTiresByType(installed->RimsType));
        }
    // A no also completes a back press: the player leaves without buying.
    EndCheckout(true);
}

// Closes the checkout for a yes, a no and a failed payment alike. The window changes just when the
// back button began it; a purchase from the buy or cart button stays on the screen.
void RimsView::EndCheckout(bool goBack) {
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->TotalCost = 0;
    isPopUpOpen = false;
    if (goBack && _isBackButtonClick)
        if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
}

void RimsView::OnBackButtonClick() {
    // With nothing pending the screen closes right away; otherwise the rim is offered first and
    // EndCheckout closes it after the answer.
    if (CartEmpty()) {
        if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
        return;
    }
    // Raised before the popup opens, because EndCheckout and OnDisable read it once the player has
    // answered.
    _isBackButtonClick = true;
    OnShopButtonClick();
}
