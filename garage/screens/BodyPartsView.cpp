/*
 * Runs the body-kit screen: category tiles lead to variant tiles, taps preview parts on the car's
 * stands and fill a cart, and a confirmation popup turns the cart into a payment. The current
 * category tile decides which type SpawnStyles builds and which camera moves. Cart entries are
 * separate from the pooled variant tiles, except that a whole-style tile is its own entry. Each
 * purchase passes through StartCheckout, which copies the cart into a Checkout, and then
 * OnAccepted or OnDeclined. Closing the screen resets the previews and empties the cart, while an
 * open checkout keeps its own data.
 */
#include "garage/screens/BodyPartsView.h"

#include <algorithm>

#include "core/BaseIconStates.h"
#include "core/GameSession.h"
#include "core/PaymentService.h"
#include "core/catalog/VehicleStaticData.h"
#include "core/data/SavedBodyPartContainer.h"
#include "engine/content/ContentSystem.h"
#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "garage/BodyPartStand.h"
#include "garage/ExhaustStand.h"
#include "garage/FrontBumperStand.h"
#include "garage/FrontFenderStand.h"
#include "garage/FrontLightsStand.h"
#include "garage/HoodsStand.h"
#include "garage/MirrorStand.h"
#include "garage/RearBumperStand.h"
#include "garage/RearFenderStand.h"
#include "garage/RearLightsStand.h"
#include "garage/SideSkirtStand.h"
#include "garage/SpoilerStand.h"
#include "garage/TrunkStand.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/cameras/ManualVircamControl.h"
#include "garage/BodyPartDetailView.h"
#include "garage/screens/BodyPartItemView.h"
#include "garage/screens/BodyPartStyleView.h"
#include "garage/screens/CategoryPanelView.h"
#include "garage/screens/GarageShop.h"
#include "garage/screens/ScreenWidgets.h"
#include "meta/tasks/TaskSystem.h"
#include "ui/CustomScrollRect.h"
#include "ui/PopupSystem.h"
#include "ui/ShopButtonView.h"
#include "ui/WindowsManager.h"

using Client::BodyPartsType;
using State = BaseIconStates::StateType;

namespace {
// One elevation serves all the part cameras; only the direction differs from row to row in
// InitializeCameraHandlers.
constexpr float CameraElevation = 12.5f;
// Seconds. This must be longer than the category panel needs to build its tiles, because tiles
// that appear after the wait get no click listener.
constexpr float SubscribeDelay = 0.5f;
// Seconds between switching to a part camera and turning it.
constexpr float CameraSettleDelay = 0.8f;

// Relies on the enum order: Trunk has to stay the last type with a stand, and Number lies outside
// the stands even when it compares lower. InstallItem and UpdateGameSessionSelectedIndex use the
// same upper bound.
bool HasStand(BodyPartsType type) {
    return type <= BodyPartsType::Trunk && type != BodyPartsType::Number;
}

// The car's stand of `type`; ArgumentOutOfRangeException for a type without one.
Client::BodyPartStand* StandOf(const PlayerBehaviour& car, BodyPartsType type) {
    switch (type) {
    case BodyPartsType::Exhaust: return car.ExhaustStand.Get();
    case BodyPartsType::FrontBumper: return car.FrontBumperStand.Get();
    case BodyPartsType::FrontFender: return car.FrontFenderStand.Get();
    case BodyPartsType::FrontLights: return car.FrontLightsStand.Get();
    case BodyPartsType::Hood: return car.HoodsStand.Get();
    case BodyPartsType::Mirror: return car.MirrorStand.Get();
    case BodyPartsType::RearBumper: return car.RearBumperStand.Get();
    case BodyPartsType::RearFender: return car.RearFenderStand.Get();
    case BodyPartsType::RearLights: return car.RearLightsStand.Get();
    case BodyPartsType::SideSkirt: return car.SideSkirtStand.Get();
    case BodyPartsType::Spoiler: return car.SpoilerStand.Get();
    case BodyPartsType::Trunk: return car.TrunkStand.Get();
    default: throw Engine::ArgumentOutOfRangeException("type");
    }
}

// The order in which the screen acts on all twelve stands.
constexpr BodyPartsType StandOrder[] = {BodyPartsType::Exhaust,    BodyPartsType::Spoiler,     BodyPartsType::RearBumper,
                                        BodyPartsType::FrontBumper, BodyPartsType::RearLights, BodyPartsType::FrontLights,
                                        BodyPartsType::RearFender, BodyPartsType::FrontFender, BodyPartsType::Hood,
                                        BodyPartsType::SideSkirt,  BodyPartsType::Mirror,      BodyPartsType::Trunk};

const char* BoolText(bool value) { return value ? "True" : "False"; }
} // namespace

// What a confirmation popup was opened for; answered once.
struct BodyPartsView::Checkout {
    // Plain values copied from the cart, so they stay valid when the cart entries are destroyed
    // while the popup is open.
    std::vector<Purchase> Purchases;
    PaymentService::Order Order;
    // The car the order was made for. OnAccepted compares it with the session, because part
    // indices mean something only for that car.
    int CarIndex = 0;
    bool OneItem = false;
    // Set by the first answer, yes or no; later callbacks for the same checkout return at once.
    bool Answered = false;
    Engine::Ref<GameSession> Session;
    Engine::Ref<CarStand> Stand;
    // Set only for a one-part purchase. It may point to an entry in the cart or to one made just
    // for this checkout, and DropOneItemEntry tells the two apart.
    Engine::Ref<BasePopUpCollectableItem> OneItemEntry;
};

// Copies only the references and settings listed here. Listeners, spawned tiles, the pool, the
// session and the cart objects belong to one live screen and start fresh in the copy. A new
// configured field has to be added to this list by hand, or copies will lack its value.
BodyPartsView::BodyPartsView(const BodyPartsView& other)
    : BaseWindowView(other),
      IPresetCameraView(other),
      _carStand(other._carStand),
      _manualVircamControl(other._manualVircamControl),
      _garageCamera(other._garageCamera),
      _mainBodypartsCamera(other._mainBodypartsCamera),
      _virtualCamera(other._virtualCamera),
      _frBumperCamera(other._frBumperCamera),
      _reBumperCamera(other._reBumperCamera),
      _frLightCamera(other._frLightCamera),
      _reLightCamera(other._reLightCamera),
      _spoilerCamera(other._spoilerCamera),
      _trunkCamera(other._trunkCamera),
      _hoodCamera(other._hoodCamera),
      _mirrorCamera(other._mirrorCamera),
      _exhaustCamera(other._exhaustCamera),
      _frFenderCamera(other._frFenderCamera),
      _reFenderCamera(other._reFenderCamera),
      _sideSkirtCamera(other._sideSkirtCamera),
      _bodyPartItemViewPrefab(other._bodyPartItemViewPrefab),
      _bodyPartStyleViewPrefab(other._bodyPartStyleViewPrefab),
      _categoryPanelView(other._categoryPanelView),
      _buyButton(other._buyButton),
      _itemContent(other._itemContent),
      _styleContent(other._styleContent),
      _itemPanel(other._itemPanel),
      _stylePanel(other._stylePanel),
      _shopButtonView(other._shopButtonView),
      _scrollRect(other._scrollRect),
      _detailScroll(other._detailScroll),
      _initialPoolSize(other._initialPoolSize),
      _popUpCancelLabel(other._popUpCancelLabel) {}

BodyPartsView::~BodyPartsView() = default;

Engine::VirtualCamera* BodyPartsView::VirtualCamera() const { return _virtualCamera.Get(); }

// --- lifecycle -------------------------------------------------------------------------------

void BodyPartsView::OnCreate() {
    // Without a stand the session stays null, and then SpawnStyles, the buy button and
    // StartCheckout all return without doing anything.
    if (CarStand* stand = _carStand.Get()) _gameSession = stand->GameSession();
    _bodyPartItemPool =
        std::make_unique<Client::ObjectPoolSystem<BodyPartStyleItemView>>(_bodyPartStyleViewPrefab.Get(), _initialPoolSize);
    GarageWidgets::Show(_buyButton.Button.Get(), false);
}

void BodyPartsView::Start() { InitializeCameraHandlers(); }

void BodyPartsView::InitializeCameraHandlers() {
    // Each row pairs a part type with its camera and the direction that HandleCamera applies once
    // the camera is showing.
    const std::pair<BodyPartsType, std::pair<Engine::Ref<Engine::VirtualCamera>, float>> rows[] = {
        {BodyPartsType::Exhaust, {_exhaustCamera, 446.0f}},       {BodyPartsType::FrontBumper, {_frBumperCamera, 286.0f}},
        {BodyPartsType::FrontFender, {_frFenderCamera, 286.0f}},  {BodyPartsType::FrontLights, {_frLightCamera, 286.0f}},
        {BodyPartsType::Hood, {_hoodCamera, 245.0f}},             {BodyPartsType::Mirror, {_mirrorCamera, 220.0f}},
        {BodyPartsType::RearBumper, {_reBumperCamera, 446.0f}},   {BodyPartsType::RearFender, {_reFenderCamera, 446.0f}},
        {BodyPartsType::RearLights, {_reLightCamera, 446.0f}},    {BodyPartsType::SideSkirt, {_sideSkirtCamera, 139.0f}},
        {BodyPartsType::Spoiler, {_spoilerCamera, 446.0f}},       {BodyPartsType::Trunk, {_trunkCamera, 446.0f}},
    };
    _cameraHandlers.clear();
    for (const auto& [type, row] : rows) {
        // Local copies that the handler captures by value; the rows array is gone by the time a
        // handler runs.
        const auto camera = row.first;
        const float direction = row.second;
        _cameraHandlers[type] = [this, camera, direction] { StartRoutine(HandleCamera(camera, direction)); };
    }
}

// Returns null for a type without a camera, unlike StandOf, which throws for a type without a
// stand.
Engine::VirtualCamera* BodyPartsView::CameraOf(BodyPartsType type) const {
    switch (type) {
    case BodyPartsType::Exhaust: return _exhaustCamera.Get();
    case BodyPartsType::FrontBumper: return _frBumperCamera.Get();
    case BodyPartsType::FrontFender: return _frFenderCamera.Get();
    case BodyPartsType::FrontLights: return _frLightCamera.Get();
    case BodyPartsType::Hood: return _hoodCamera.Get();
    case BodyPartsType::Mirror: return _mirrorCamera.Get();
    case BodyPartsType::RearBumper: return _reBumperCamera.Get();
    case BodyPartsType::RearFender: return _reFenderCamera.Get();
    case BodyPartsType::RearLights: return _reLightCamera.Get();
    case BodyPartsType::SideSkirt: return _sideSkirtCamera.Get();
    case BodyPartsType::Spoiler: return _spoilerCamera.Get();
    case BodyPartsType::Trunk: return _trunkCamera.Get();
    default: return nullptr;
    }
}

void BodyPartsView::OnEnable() {
    // The cart is empty until a part or style is picked, so there is nothing to buy yet.
    GarageWidgets::Show(_buyButton.Button.Get(), false);
    GarageWidgets::Show(_mainBodypartsCamera.Get(), true);
    GarageWidgets::Show(_garageCamera.Get(), false);
    // The category tiles must exist before the bindings below, which are sized and indexed to
    // match them. A tile that is gone simply leaves its binding unused.
    SpawnBodyPartsItemView();
    OpenItemPanel();
    _categoryBindings.clear();
    _categoryBindings.resize(_bodyPartViewItems.size());
    for (std::size_t i = 0; i < _bodyPartViewItems.size(); ++i)
        if (BodyPartItemView* tile = _bodyPartViewItems[i].Get())
            _categoryBindings[i].Bind(tile, tile->BodyPartSelected, [this](CarBodyPartsItem entry) { OnItemSelect(entry); });
    _backBinding.BindClick(BackButton(), [this] { OnBackButtonClick(); });
    if (CategoryPanelView* panel = _categoryPanelView.Get())
        _styleTabBinding.BindClick(panel->StyleButton(), [this] { OpenItemPanel(); });
    _buyBinding.BindClick(_buyButton.Button.Get(), [this] { OnBuyButtonClick(); });
    if (ShopButtonView* cart = _shopButtonView.Get())
        _cartBinding.BindClick(cart->Button.Get(), [this] { OnShopButtonClick(); });
    // The panel builds its tiles when it is enabled; this screen's routine, so a close stops it.
    StartRoutine(SubscribeTilesAfterDelay());
}

Engine::Routine BodyPartsView::SubscribeTilesAfterDelay() {
    co_await Engine::Wait::Seconds(SubscribeDelay);
    // Looked up again after the wait, since the panel may have gone in the meantime.
    CategoryPanelView* panel = _categoryPanelView.Get();
    if (panel == nullptr) co_return;
    // Clearing first keeps one listener per tile, so a tap cannot run OnStyleClicked twice.
    _styleBindings.clear();
    for (const auto& ref : panel->SpawnedStyleViews())
        if (BodyPartStyleView* tile = ref.Get()) {
            _styleBindings.emplace_back();
            _styleBindings.back().Bind(tile, tile->StyleClicked, [this](int id, BodyPartStyleView* t) { OnStyleClicked(id, t); });
        }
    _detailBindings.clear();
    for (const auto& ref : panel->SpawnedDetailViews())
        if (BodyPartDetailView* tile = ref.Get()) {
            _detailBindings.emplace_back();
            _detailBindings.back().Bind(tile, tile->DetailClicked,
                                        [this](BodyPartsType type, BodyPartDetailView* t) { OnDetailClicked(type, t); });
        }
}

// Can be called repeatedly: OnDisable calls it directly and again through
// DeSpawnBodyPartsItemView, and the second call finds an empty list.
void BodyPartsView::UnsubscribeCategoryTiles() {
    for (ListenerBinding& binding : _categoryBindings) binding.Unbind();
    _categoryBindings.clear();
}

// The order matters. The pending cart is offered while its entries still exist, and only then are
// the tiles removed, the cart emptied and the stands reset. With _isBackButtonClick set, the back
// button has already offered this cart, so it is not offered a second time.
void BodyPartsView::OnDisable() {
    UnsubscribeCategoryTiles();
    _backBinding.Unbind();
    _buyBinding.Unbind();
    _styleTabBinding.Unbind();
    // The pending cart is offered as the screen goes; the checkout delivers what it shows even
    // though the screen resets below.
    if (!_isBackButtonClick && _shopButtonView && !_shopButtonView->CollectableItems.empty()) OnShopButtonClick();
    DeSpawnBodyPartsItemView();
    ClearCart();
    ResetStands();
    for (ListenerBinding& binding : _partBindings) binding.Unbind();
    _partBindings.clear();
    // The panel's tiles are hidden rather than destroyed, because they belong to the panel and not
    // to this screen.
    if (CategoryPanelView* panel = _categoryPanelView.Get()) {
        for (const auto& ref : panel->SpawnedStyleViews()) GarageWidgets::Show(ref.Get(), false);
        for (const auto& ref : panel->SpawnedDetailViews()) GarageWidgets::Show(ref.Get(), false);
    }
    for (ListenerBinding& binding : _styleBindings) binding.Unbind();
    for (ListenerBinding& binding : _detailBindings) binding.Unbind();
    _styleBindings.clear();
    _detailBindings.clear();
    _cartBinding.Unbind();
    ClearCart();
    // The part camera and the main body-part camera go off before the garage camera comes back,
    // mirroring the switch made in OnEnable.
    GarageWidgets::Show(_virtualCamera.Get(), false);
    GarageWidgets::Show(_mainBodypartsCamera.Get(), false);
    GarageWidgets::Show(_garageCamera.Get(), true);
}

// Ends the previews that taps left on the stands. A purchase accepted later is not affected,
// because Deliver picks its own index on the stand again.
void BodyPartsView::ResetStands() {
    PlayerBehaviour* car = Car();
    if (car == nullptr) return;
    for (BodyPartsType type : StandOrder)
        if (Client::BodyPartStand* stand = StandOf(*car, type)) stand->ReturnToCurrent();
}

// --- lookups -----------------------------------------------------------------------------------

PlayerBehaviour* BodyPartsView::Car() const {
    CarStand* stand = _carStand.Get();
    return stand != nullptr ? stand->CurrentCar() : nullptr;
}

const CarBodyPartsData* BodyPartsView::Parts() const {
    PlayerBehaviour* car = Car();
    return car != nullptr ? car->BodyPartsData() : nullptr;
}

// The category tile holds the current type, so changing that tile or its BodyPartsType changes
// what SpawnStyles builds. With no tile the answer is FrontBumper.
BodyPartsType BodyPartsView::CurrentType() const {
    BodyPartItemView* tile = _currentItemView.Get();
    return tile != nullptr ? tile->BodyPartsType : BodyPartsType::FrontBumper;
}

// --- category tiles and panels ---------------------------------------------------------------

void BodyPartsView::DeSpawnBodyPartsItemView() {
    // Listeners are released before the tiles they point to are destroyed.
    UnsubscribeCategoryTiles();
    for (const auto& ref : _bodyPartViewItems)
        if (BodyPartItemView* tile = ref.Get()) Engine::Object::Destroy(&tile->GetSceneObject());
    _bodyPartViewItems.clear();
}

void BodyPartsView::SpawnBodyPartsItemView() {
    // Removes the tiles of the previous opening first, so enabling the screen again does not
    // double them. If a check below fails, the screen is left with no category tiles.
    DeSpawnBodyPartsItemView();
    PlayerBehaviour* car = Car();
    BodyPartItemView* prefab = _bodyPartItemViewPrefab.Get();
    const Game::Core::Data::VehicleStaticData* data = car != nullptr ? car->VehicleStaticData() : nullptr;
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (data == nullptr || prefab == nullptr || content == nullptr || data->CarBodyPartsViewData.empty()) {
        Engine::Debug::LogWarning("[BodyParts] No car, tile template or part categories; no category tiles made");
        return;
    }
    const auto* view = content->LoadResource<CarBodyPartsViewData>(data->CarBodyPartsViewData);
    if (view == nullptr) return;
    for (const CarBodyPartsItem& entry : view->CarBodyPartsItems) {
        // Categories the car has no part for get no tile.
        if (!car->HasBodyPart(entry.BodyPartsType)) continue;
        BodyPartItemView& tile = Engine::Object::Instantiate(*prefab, _itemContent.Get());
        tile.GetSceneObject().SetActive(true);
        // Each new tile replaces the last as current, so until the player taps one, CurrentType()
        // reports the type of the last tile made.
        _currentItemView = &tile;
        tile.UpdateValues(entry);
        _bodyPartViewItems.emplace_back(&tile);
    }
}

void BodyPartsView::OpenItemPanel() {
    GarageWidgets::Show(_stylePanel.Get(), false);
    GarageWidgets::Show(_itemPanel.Get(), true);
}

// Used after a category tap. The variants are built before the scroll, which brings the
// highlighted detail tile into view and is skipped when no tile is highlighted or there is no
// scroll area.
void BodyPartsView::OpenStylePanel() {
    GarageWidgets::Show(_itemPanel.Get(), false);
    GarageWidgets::Show(_stylePanel.Get(), true);
    SpawnStyles();
    BodyPartDetailView* active = _activeDetailView.Get();
    CustomScrollRect* scroll = _detailScroll.Get();
    if (active != nullptr && scroll != nullptr)
        if (auto* rect = active->GetComponent<Engine::RectTransform>())
            CustomScrollRect::ScrollToItemTopSmart(*rect, *scroll, 35.0f);
}

// Finds the tapped tile by type and name together, because the event carries a copy of the entry
// and not the tile. With no match the earlier tile stays current and the detail highlight is left
// alone.
void BodyPartsView::OnItemSelect(const CarBodyPartsItem& entry) {
    BodyPartItemView* found = nullptr;
    for (const auto& ref : _bodyPartViewItems)
        if (BodyPartItemView* tile = ref.Get(); tile != nullptr && tile->BodyPartsType == entry.BodyPartsType &&
                                                tile->CarBodyPartsItem.BodyPartName == entry.BodyPartName) {
            found = tile;
            break;
        }
    // Must happen before the detail search and before OpenStylePanel, since both take the type
    // from CurrentType().
    if (found != nullptr) _currentItemView = found;
    CategoryPanelView* panel = _categoryPanelView.Get();
    if (panel != nullptr) {
        panel->IsCategoryDetailClick = false;
        panel->OpenDetailPanel();
    }
    if (found != nullptr && panel != nullptr) {
        if (BodyPartDetailView* old = _activeDetailView.Get()) old->SetSelected(false);
        // Cleared before the search, so a type without a detail tile leaves nothing highlighted
        // and OpenStylePanel does not scroll.
        _activeDetailView = nullptr;
        for (const auto& ref : panel->SpawnedDetailViews())
            if (BodyPartDetailView* tile = ref.Get(); tile != nullptr && tile->BodyPartsType == CurrentType()) {
                _activeDetailView = tile;
                tile->SetSelected(true);
                panel->CurrentType = tile->BodyPartsType;
                break;
            }
    }
    OpenStylePanel();
}

void BodyPartsView::OnDetailClicked(BodyPartsType type, BodyPartDetailView* tile) {
    CategoryPanelView* panel = _categoryPanelView.Get();
    if (panel != nullptr) panel->IsCategoryDetailClick = false;
    if (BodyPartDetailView* old = _activeDetailView.Get()) old->SetSelected(false);
    if (tile != nullptr) tile->SetSelected(true);
    _activeDetailView = tile;
    // SpawnStyles asks CurrentType(), which reads this tile; without this write it would build the
    // variants of the previous type.
    if (BodyPartItemView* current = _currentItemView.Get()) current->BodyPartsType = type;
    GarageWidgets::Show(_itemPanel.Get(), false);
    GarageWidgets::Show(_stylePanel.Get(), true);
    if (panel != nullptr && tile != nullptr) panel->CurrentType = tile->BodyPartsType;
    SpawnStyles();
    if (ShopButtonView* cart = _shopButtonView.Get()) {
        Engine::Debug::Log("Changed " + std::to_string(cart->CollectableItems.size()));
        // Freezes everything already in the cart, so UpdateCollectableItems will no longer rewrite
        // it. A frozen entry can still be replaced: RemoveCollectableItemsForType does not look at
        // IsChanged.
        for (const auto& ref : cart->CollectableItems)
            if (BasePopUpCollectableItem* entry = ref.Get()) entry->IsChanged = true;
    }
}

// --- part tiles --------------------------------------------------------------------------------

void BodyPartsView::ClearPreviousStyles() {
    for (ListenerBinding& binding : _partBindings) binding.Unbind();
    _partBindings.clear();
    for (const auto& ref : _styleViewItems)
        if (BodyPartStyleItemView* tile = ref.Get(); tile != nullptr && _bodyPartItemPool) _bodyPartItemPool->Release(tile);
    _styleViewItems.clear();
}

// Rebuilds the variant tiles of the current type. The old tiles go first, so each early return
// leaves the panel empty instead of showing another type's variants. A variant's position in the
// container serves as its StyleIndex, its ownership key and its index on the stand, so reordering
// the catalogue changes what saved data refers to.
void BodyPartsView::SpawnStyles() {
    ClearPreviousStyles();
    PlayerBehaviour* car = Car();
    const CarBodyPartsData* parts = Parts();
    if (car == nullptr || parts == nullptr || !_bodyPartItemPool || _gameSession == nullptr) return;
    const BodyPartsType type = CurrentType();
    const CarBodyPartsItemContainer* container = parts->Find(type);
    if (container == nullptr) {
        Engine::Debug::LogWarning("[BodyParts] The car has no variants of " + Client::BodyPartsTypeName(type));
        return;
    }
    SavedBodyPartContainer* owned = _gameSession->SavedBodyPartContainer();
    for (std::size_t n = 0; n < container->BodyPartItems.size(); ++n) {
        const int i = static_cast<int>(n);
        BodyPartStyleItemView* tile = _bodyPartItemPool->Get();
        if (tile == nullptr) break;
        // Has to be set before GetInstallStyle, which writes its flags to this tile and takes no
        // tile as argument.
        _currentStyleView = tile;
        // A copy, because UpdateValues may set IsDefault on the item it is given; the shared
        // catalogue entry stays as it was. The tile stores the item only after that correction.
        CarBodyPartItem item = container->BodyPartItems[n];
        tile->UpdateValues(item);
        tile->_styleItem = item;
        tile->SetSelected(false);
        tile->SetStands(*car);
        const bool isOwned = owned != nullptr && owned->ContainsBodyPart(tile->BodyPartsType, i);
        Engine::Debug::Log("CurrentStyle " + Client::BodyPartsTypeName(tile->BodyPartsType) + " with index " +
                           std::to_string(i) + ", isOwned = " + BoolText(isOwned));
        GetInstallStyle(i, tile->BodyPartsType, isOwned);
        tile->StyleIndex = i;
        _partBindings.emplace_back();
        _partBindings.back().Bind(tile, tile->StyleSelected, [this](CarBodyPartItem it, std::string text, int index) {
            OnStyleSelect(it, text, index);
        });
        // Drawn after GetInstallStyle, since the icon depends on the IsOwned and IsInstalled flags
        // set there.
        tile->UpdateIcons();
        tile->GetTransform().SetParent(_styleContent.Get(), false);
        tile->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        tile->GetSceneObject().SetActive(true);
        _styleViewItems.emplace_back(tile);
    }
    // The camera moves to the part even when the container holds no variants. The handlers are
    // filled in Start, and a type without one is skipped.
    if (auto it = _cameraHandlers.find(type); it != _cameraHandlers.end() && it->second) it->second();
    RefreshCounter();
    if (_styleViewItems.empty()) return;
    // Variant 0 counts as owned even if the saved data does not list it, so tapping it takes the
    // install branch of OnStyleSelect and never creates a cart entry. OnAccepted applies the same
    // rule.
    if (BodyPartStyleItemView* first = _styleViewItems.front().Get()) first->IsOwned = true;
    Client::BodyPartStand* stand = StandOf(*car, type);
    // The highlight follows the stand's active variant, which may be a preview and not the saved
    // choice. The index is checked against the tile count: with 4 tiles, 0 to 3 highlight one,
    // while -1 or 4 highlights none.
    const int active = stand != nullptr ? stand->GetActiveIndex() : 0;
    if (active >= 0 && active < static_cast<int>(_styleViewItems.size()))
        if (BodyPartStyleItemView* tile = _styleViewItems[static_cast<std::size_t>(active)].Get()) tile->SetSelected(true);
}

// Marks _currentStyleView as owned or not, and as installed when its index equals the session's
// choice for the type. A type without a stand throws before anything is written.
void BodyPartsView::GetInstallStyle(int index, BodyPartsType type, bool isOwned) {
    if (!HasStand(type)) throw Engine::ArgumentOutOfRangeException("type");
    BodyPartStyleItemView* tile = _currentStyleView.Get();
    if (tile == nullptr || _gameSession == nullptr) return;
    tile->IsOwned = isOwned;
    tile->IsInstalled = index == _gameSession->GetSelectedPartIndex(type);
}

// Leaves IsOwned alone, so after the redraw an ordinary tile falls back to its owned or price icon
// and a default one to its default icon.
void BodyPartsView::ResetAllStyleViews() {
    for (const auto& ref : _styleViewItems)
        if (BodyPartStyleItemView* tile = ref.Get()) {
            tile->SetSelected(false);
            tile->IsInstalled = false;
            tile->UpdateIcons();
        }
}

// Previews a whole style on all twelve stands and makes it the only thing in the cart. Parts
// picked earlier are dropped, but parts picked afterwards join the style as entries of their own.
void BodyPartsView::OnStyleClicked(int id, BodyPartStyleView* tile) {
    if (PlayerBehaviour* car = Car())
        for (BodyPartsType type : StandOrder)
            if (Client::BodyPartStand* stand = StandOf(*car, type)) stand->SelectByType(id);
    if (BodyPartStyleView* old = _activeStyleView.Get(); old != nullptr && old != tile) old->SetSelected(false);
    _activeStyleView = tile;
    ClearCart();
    // The style already in use is previewed but not offered for sale, so the cart stays empty.
    if (_gameSession != nullptr && id == _gameSession->SelectedCarStyleIndex()) {
        GarageWidgets::Show(_buyButton.Button.Get(), false);
    } else if (tile != nullptr) {
        UpdateButton(tile->Cost, tile->WalletType);
        // Sends the next press of the buy button to the cart checkout, which can hold a style,
        // instead of the one-part path.
        _isStyleSelect = true;
        tile->ItemIcon = tile->Image;
        tile->ItemCost = tile->Cost;
        tile->ItemName = tile->Name ? tile->Name->GetText() : std::string();
        tile->Index = tile->Id;
        tile->IsChanged = false;
        // The panel's tile itself is the entry, so the fields above must be filled before it is
        // shown as a cart row. DropEntry recognises it by its type and does not destroy it.
        if (ShopButtonView* cart = _shopButtonView.Get()) cart->CollectableItems.emplace_back(tile);
    }
    RefreshCounter();
}

// At most one currency icon is visible; a wallet that is neither Coin nor Gem hides both.
void BodyPartsView::UpdateButton(int cost, ::WalletType walletType) {
    GarageWidgets::Show(_buyButton.Button.Get(), true);
    if (_buyButton.Label) _buyButton.Label->SetText(std::to_string(cost));
    GarageWidgets::Show(_buyButton.CoinImage.Get(), walletType == ::WalletType::Coin);
    GarageWidgets::Show(_buyButton.GemImage.Get(), walletType == ::WalletType::Gem);
}

// Runs inside the tile's tap, after the tile has set the stand to its variant and before it marks
// itself selected. Only the index is used, matched against the tiles now on screen. An owned
// variant is installed at once, and any other becomes the cart entry of its type.
void BodyPartsView::OnStyleSelect(const CarBodyPartItem&, const std::string&, int index) {
    ResetAllStyleViews();
    BodyPartStyleItemView* tile = nullptr;
    for (const auto& ref : _styleViewItems)
        if (BodyPartStyleItemView* t = ref.Get(); t != nullptr && t->StyleIndex == index) {
            tile = t;
            break;
        }
    if (tile == nullptr) {
        Engine::Debug::LogWarning("No corresponding style view found for the given index.");
        return;
    }
    _currentStyleView = tile;
    UpdateButton(tile->Cost, tile->WalletType);
    if (tile->IsOwned) {
        _isStyleSelect = false;
        GarageWidgets::Show(_buyButton.Button.Get(), false);
        RemoveCollectableItemsForType(tile->BodyPartsType);
        // Select() takes no index and acts on the variant the tap has just set on the stand, so
        // the tile must preview before it raises its event.
        InstallItem(tile->BodyPartsType);
        UpdateGameSessionSelectedIndex(*tile);
    } else {
        GarageWidgets::Show(_buyButton.Button.Get(), true);
        // Dropping the old entry first keeps one part per type in the cart. Tapping spoiler 2 and
        // then spoiler 4, neither owned, leaves only spoiler 4.
        RemoveCollectableItemsForType(tile->BodyPartsType);
        if (BasePopUpCollectableItem* entry = CreateCollectableItemFromStyle(*tile))
            if (ShopButtonView* cart = _shopButtonView.Get()) cart->CollectableItems.emplace_back(entry);
    }
    // The reset redrew every tile from its flags, so the first one is put back to its default look
    // here. If the first tile was the one tapped, it sets its own selected state after this
    // returns.
    if (!_styleViewItems.empty())
        if (BodyPartStyleItemView* first = _styleViewItems.front().Get())
            if (first->BaseIconStates) first->BaseIconStates->SetState(State::Default);
    _activeStyleItem = tile;
    UpdateCollectableItems(*tile);
    RefreshCounter();
}

void BodyPartsView::RemoveCollectableItemsForType(BodyPartsType type) {
    ShopButtonView* cart = _shopButtonView.Get();
    if (cart == nullptr) return;
    // Entries are collected here and destroyed only after the erase, so no object is destroyed
    // while the cart list is still being walked. Empty references are removed along the way.
    std::vector<BasePopUpCollectableItem*> dropped;
    std::erase_if(cart->CollectableItems, [&](const Engine::Ref<BasePopUpCollectableItem>& ref) {
        BasePopUpCollectableItem* entry = ref.Get();
        if (entry == nullptr) return true;
        // A style entry belongs to no part type.
        if (dynamic_cast<BodyPartStyleView*>(entry) != nullptr || entry->BodyPartsType != type) return false;
        dropped.push_back(entry);
        return true;
    });
    for (BasePopUpCollectableItem* entry : dropped) DropEntry(entry);
}

// Builds the cart entry as an object of its own, because the tile returns to the pool and is
// refilled as soon as another type is opened. The index, cost, wallet and type are copied, so
// those stay with the variant that was tapped.
BasePopUpCollectableItem* BodyPartsView::CreateCollectableItemFromStyle(const BodyPartStyleItemView& tile) {
    Engine::SceneObject& go = Engine::SceneObject::Create("CartEntry");
    // The object stays inactive, as it only carries data for the cart and the popup rows.
    // _entryObjects tracks it until DropEntry destroys it.
    go.SetActive(false);
    go.GetTransform().SetParent(&GetTransform(), false);
    auto& entry = go.AddComponent<BasePopUpCollectableItem>();
    entry.BodyPartsType = tile.BodyPartsType;
    entry.Index = tile.StyleIndex;
    entry.ItemCost = tile.Cost;
    entry.ItemIcon = tile._styleImage;
    entry.WalletType = tile.WalletType;
    entry.ItemName = Client::BodyPartsTypeName(tile.BodyPartsType);
    _entryObjects.emplace_back(&go);
    return &entry;
}

void BodyPartsView::UpdateCollectableItems(const BodyPartStyleItemView& tile) {
    ShopButtonView* cart = _shopButtonView.Get();
    if (cart == nullptr) return;
    // Only the unfrozen part entry of this tile's type follows the tile; a style entry or a frozen
    // entry keeps what it was put in the cart with.
    for (const auto& ref : cart->CollectableItems) {
        BasePopUpCollectableItem* entry = ref.Get();
        if (entry == nullptr || entry->IsChanged || dynamic_cast<BodyPartStyleView*>(entry) != nullptr) continue;
        if (entry->BodyPartsType != tile.BodyPartsType) continue;
        entry->ItemCost = tile.Cost;
        entry->ItemIcon = tile._styleImage;
        entry->Index = tile.StyleIndex;
        entry->ItemName = Client::BodyPartsTypeName(tile.BodyPartsType);
    }
}

// Number is ignored, while a type beyond Trunk throws. A missing car or stand means nothing is
// installed.
void BodyPartsView::InstallItem(BodyPartsType type) {
    if (type == BodyPartsType::Number) return;
    if (type > BodyPartsType::Trunk) throw Engine::ArgumentOutOfRangeException("type");
    if (PlayerBehaviour* car = Car())
        if (Client::BodyPartStand* stand = StandOf(*car, type)) stand->Select();
}

void BodyPartsView::UpdateGameSessionSelectedIndex(const BodyPartStyleItemView& tile) {
    if (tile.BodyPartsType > BodyPartsType::Trunk) throw Engine::ArgumentOutOfRangeException("type");
    if (_gameSession != nullptr) _gameSession->SetSelectedPartIndex(tile.BodyPartsType, tile.StyleIndex);
}

// --- the cart ------------------------------------------------------------------------------------

void BodyPartsView::DropEntry(BasePopUpCollectableItem* entry) {
    if (entry == nullptr || dynamic_cast<BodyPartStyleView*>(entry) != nullptr) return; // style tiles are the panel's
    Engine::SceneObject* go = &entry->GetSceneObject();
    // The reference is removed before the object is destroyed, and references that have already
    // become null are swept out in the same pass.
    std::erase_if(_entryObjects, [go](const Engine::Ref<Engine::SceneObject>& ref) { return ref.Get() == go || ref.IsNull(); });
    Engine::Object::Destroy(go);
}

void BodyPartsView::ClearCart() {
    if (ShopButtonView* cart = _shopButtonView.Get()) {
        // Works on a copy: the cart is emptied first and the entries destroyed after, so the cart
        // never lists an object that is being destroyed.
        const auto entries = cart->CollectableItems;
        cart->CollectableItems.clear();
        for (const auto& ref : entries) DropEntry(ref.Get());
    }
}

void BodyPartsView::RefreshCounter() {
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->RefreshCounter();
}

// Reduces the cart to plain values, which outlive its entries. A style contributes its Id and no
// part type; a part contributes its type and variant index. Entries that no longer exist are
// skipped, so a cart of dead references yields an empty list.
std::vector<BodyPartsView::Purchase> BodyPartsView::CartPurchases() const {
    std::vector<Purchase> purchases;
    ShopButtonView* cart = _shopButtonView.Get();
    if (cart == nullptr) return purchases;
    for (const auto& ref : cart->CollectableItems) {
        BasePopUpCollectableItem* entry = ref.Get();
        if (entry == nullptr) continue;
        Purchase p;
        if (auto* style = dynamic_cast<BodyPartStyleView*>(entry)) {
            p.IsStyle = true;
            p.Index = style->Id;
        } else {
            p.Type = entry->BodyPartsType;
            p.Index = entry->Index;
        }
        p.Cost = entry->ItemCost;
        p.Wallet = entry->WalletType;
        purchases.push_back(p);
    }
    return purchases;
}

// --- buying ------------------------------------------------------------------------------------

void BodyPartsView::OnBuyButtonClick() {
    // A picked style is bought through the whole cart, together with any parts chosen on top of
    // it.
    if (_isStyleSelect) {
        OnShopButtonClick();
        return;
    }
    BodyPartStyleItemView* tile = _currentStyleView.Get();
    if (tile == nullptr || _gameSession == nullptr || _isPopUpOpen) return;
    SavedBodyPartContainer* owned = _gameSession->SavedBodyPartContainer();
    // A variant that is already owned is installed without payment.
    if (owned != nullptr && owned->ContainsBodyPart(tile->BodyPartsType, tile->StyleIndex)) {
        Engine::Debug::Log(Client::BodyPartsTypeName(CurrentType()));
        tile->IsInstalled = true;
        InstallItem(tile->BodyPartsType);
        return;
    }
    // The tile's own wallet, not always the coins.
    if (PaymentService* payments = PaymentService::Instance();
        payments != nullptr && payments->ShortWallet(PaymentService::Order({tile->WalletType, tile->Cost}))) {
        GarageShop::OpenOverlay();
        GarageWidgets::Show(_buyButton.Button.Get(), false);
        Engine::Debug::LogError("You don't have enough money");
        return;
    }
    // One part: the cart entry of the tile just tapped; the rest of the cart stays for later.
    Engine::Ref<BasePopUpCollectableItem> row;
    if (ShopButtonView* cart = _shopButtonView.Get())
        for (const auto& ref : cart->CollectableItems)
            if (BasePopUpCollectableItem* entry = ref.Get(); entry != nullptr && dynamic_cast<BodyPartStyleView*>(entry) == nullptr &&
                                                             entry->BodyPartsType == tile->BodyPartsType &&
                                                             entry->Index == tile->StyleIndex)
                row = entry;
    // With no matching cart entry, a temporary one is made so that the popup has a row to show. It
    // never enters the cart, and this is how DropOneItemEntry recognises it afterwards.
    if (row.IsNull()) {
        row = CreateCollectableItemFromStyle(*tile);
    }
    Purchase p;
    p.Type = tile->BodyPartsType;
    p.Index = tile->StyleIndex;
    p.Cost = tile->Cost;
    p.Wallet = tile->WalletType;
    StartCheckout({p}, {row}, true);
}

// Buys everything in the cart. It does nothing while a popup is open or when the cart holds no
// live entry, so calling it from OnDisable is harmless when there is nothing to offer.
void BodyPartsView::OnShopButtonClick() {
    if (_isPopUpOpen) return;
    std::vector<Purchase> purchases = CartPurchases();
    if (purchases.empty()) return;
    CollectableItems rows;
    if (ShopButtonView* cart = _shopButtonView.Get()) rows = cart->CollectableItems;
    StartCheckout(std::move(purchases), std::move(rows), false);
}

// The common path for one part and for the whole cart. It checks the order and the balance, then
// opens the popup; no money moves here, since payment happens in OnAccepted. While _isPopUpOpen is
// set, no second checkout can start.
void BodyPartsView::StartCheckout(std::vector<Purchase> purchases, CollectableItems rows, bool oneItem) {
    if (_isPopUpOpen || _gameSession == nullptr) return;
    PaymentService* payments = PaymentService::Instance();
    if (payments == nullptr) {
        Engine::Debug::LogError("[BodyParts] No payment service; nothing is bought");
        return;
    }
    auto checkout = std::make_shared<Checkout>();
    // Costs are collected per wallet, so a cart may mix coins and gems in one order.
    for (const Purchase& p : purchases) checkout->Order.Add(p.Wallet, p.Cost);
    if (!checkout->Order.Valid()) {
        Engine::Debug::LogError("[BodyParts] A cart entry has a negative cost or an unknown wallet type; nothing is bought");
        return;
    }
    checkout->Purchases = std::move(purchases);
    checkout->CarIndex = _gameSession->CarIndex();
    checkout->OneItem = oneItem;
    checkout->Session = _gameSession;
    checkout->Stand = _carStand;
    if (oneItem && !rows.empty()) checkout->OneItemEntry = rows.front();
    ShopButtonView* cart = _shopButtonView.Get();
    // A single display figure across both wallets: 300 coins and 5 gems give 305. The payment
    // works from the Order instead.
    if (cart != nullptr) cart->TotalCost = checkout->Order.Total(::WalletType::Coin) + checkout->Order.Total(::WalletType::Gem);
    _isPopUpOpen = true;

    // Too little money in one wallet ends the checkout before the confirmation popup. The cart
    // entries stay, so the player can add money and try again.
    if (const auto shortWallet = payments->ShortWallet(checkout->Order)) {
        GarageShop::OpenOverlayFor(_carStand ? _carStand->MonetizationSystem() : nullptr, *shortWallet);
        GarageWidgets::Show(_buyButton.Button.Get(), false);
        if (PopupSystem* popups = PopupSystem::Instance()) popups->Show("NoMoney");
        if (cart != nullptr) cart->TotalCost = 0;
        RefreshCounter();
        _isPopUpOpen = false;
        _isBackButtonClick = false; // the player stays with the shop
        _isStyleSelect = false;
        return;
    }
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) {
        Engine::Debug::LogError("[BodyParts] No popup system; the purchase cannot be confirmed");
        EndCheckout();
        return;
    }
    _openCheckout = checkout;
    // The popup can outlive the screen. The callbacks therefore hold this reference and share
    // ownership of the checkout. If the screen is gone, either answer only closes the popup and
    // nothing is paid.
    Engine::Ref<BodyPartsView> self(this);
    popups->Show(
        "BuyBodyParts", checkout->Order.Label(), _popUpCancelLabel,
        [self, checkout](BasePopUpItem* popup) {
            if (BodyPartsView* view = self.Get()) view->OnAccepted(checkout, popup);
            else if (!checkout->Answered) {
                checkout->Answered = true;
                if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
            }
        },
        [self, checkout](BasePopUpItem* popup) {
            if (BodyPartsView* view = self.Get()) view->OnDeclined(checkout, popup);
            else if (!checkout->Answered) {
                checkout->Answered = true;
                if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
            }
        },
        {}, {}, {}, rows);
}

// Records ownership and installs what was paid for. It runs as the payment's callback and uses
// nothing of the screen, only its arguments. Car and parts may be null: single parts are then
// still recorded and selected in the session, while a style stores only its number.
void BodyPartsView::Deliver(GameSession& session, PlayerBehaviour* car, const CarBodyPartsData* parts,
                            const std::vector<Purchase>& purchases) {
    SavedBodyPartContainer* owned = session.SavedBodyPartContainer();
    auto install = [&](BodyPartsType type, int index) {
        Client::BodyPartStand* stand = car != nullptr && HasStand(type) ? StandOf(*car, type) : nullptr;
        if (stand != nullptr) {
            // The index is picked again before Select(), because the stand may have returned to
            // another variant when the screen closed.
            stand->SelectByIndex(index);
            stand->Select();
        } else {
            session.SetSelectedPartIndex(type, index);
        }
    };
    for (const Purchase& p : purchases) {
        if (!p.IsStyle) continue;
        session.SetSelectedCarStyleIndex(p.Index);
        if (parts == nullptr) continue;
        for (const CarBodyPartsItemContainer& container : parts->BodyParts) {
            // A style takes the variant with its own number from each part type. Types with too
            // few variants are skipped: style 3 changes nothing in a container of 3, whose indices
            // run from 0 to 2.
            if (p.Index < 0 || static_cast<int>(container.BodyPartItems.size()) <= p.Index) continue;
            const CarBodyPartItem& item = container.BodyPartItems[static_cast<std::size_t>(p.Index)];
            Engine::Debug::Log("We bought " + item.BodyPartPrefab);
            if (owned != nullptr) owned->AddBodyPart(item.BodyPartsType, item.BodyPartIndex);
            install(item.BodyPartsType, p.Index);
        }
    }
    // Single parts after the style, so a part bought with a style wins over the style's variant.
    for (const Purchase& p : purchases) {
        if (p.IsStyle) continue;
        Engine::Debug::Log("Success added body part " + Client::BodyPartsTypeName(p.Type) + ", " + std::to_string(p.Index));
        if (owned != nullptr) owned->AddBodyPart(p.Type, p.Index);
        install(p.Type, p.Index);
    }
}

void BodyPartsView::OnAccepted(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup) {
    if (checkout->Answered) return; // a second yes pays nothing
    checkout->Answered = true;
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    // Cleared only if it still refers to this checkout, so an answer to an older popup does not
    // discard a newer one.
    if (_openCheckout == checkout) _openCheckout.reset();
    GameSession* session = checkout->Session.Get();
    CarStand* stand = checkout->Stand.Get();
    PlayerBehaviour* car = stand != nullptr ? stand->CurrentCar() : nullptr;
    PaymentService* payments = PaymentService::Instance();
    bool delivered = false;
    // The part indices belong to the car that was current at checkout. If the session has moved to
    // another car, delivering would give that car the wrong parts, so nothing is charged.
    if (session == nullptr || session->CarIndex() != checkout->CarIndex) {
        Engine::Debug::LogWarning("[BodyParts] The car changed before the answer; nothing is bought");
    } else if (payments == nullptr) {
        Engine::Debug::LogError("[BodyParts] No payment service; nothing is bought");
    } else {
        // The stand may show a different car from the session's. The purchase then goes through
        // without a car, and Deliver writes the choice to the session instead of to a stand.
        if (car != nullptr && car->CarIndex != checkout->CarIndex) car = nullptr;
        const CarBodyPartsData* parts = car != nullptr ? car->BodyPartsData() : nullptr;
        const PaymentService::Result paid = payments->Pay(
            checkout->Order, [session, car, parts, checkout] { Deliver(*session, car, parts, checkout->Purchases); });
        if (paid == PaymentService::Result::Short) {
            // The balance fell while the popup was open.
            const auto shortWallet = payments->ShortWallet(checkout->Order);
            Engine::Debug::LogWarning("[BodyParts] Not enough money any more; nothing is bought");
            GarageShop::OpenOverlayFor(stand ? stand->MonetizationSystem() : nullptr, shortWallet.value_or(::WalletType::Coin));
            if (PopupSystem* popups = PopupSystem::Instance()) popups->Show("NoMoney");
        } else if (paid == PaymentService::Result::Paid) {
            if (car == nullptr)
                Engine::Debug::LogWarning("[BodyParts] The car left the stand; the purchase is recorded without it");
            if (TaskSystem* tasks = TaskSystem::Instance()) tasks->UpdateTaskProgress(TaskActionType::CustomAction, 1, "Shop Drop");
            delivered = true;
        }
    }

    if (delivered) {
        // The flags are read back from the saved data and the session, so the tiles show what was
        // really delivered. Variant 0 stays owned even when it is not in the saved list, as in
        // SpawnStyles.
        for (const auto& ref : _styleViewItems)
            if (BodyPartStyleItemView* tile = ref.Get()) {
                SavedBodyPartContainer* owned = session->SavedBodyPartContainer();
                tile->IsOwned = tile->StyleIndex == 0 ||
                                (owned != nullptr && owned->ContainsBodyPart(tile->BodyPartsType, tile->StyleIndex));
                tile->IsInstalled = tile->StyleIndex == session->GetSelectedPartIndex(tile->BodyPartsType);
                tile->UpdateIcons();
            }
        if (!_styleViewItems.empty())
            if (BodyPartStyleItemView* first = _styleViewItems.front().Get())
                if (first->BaseIconStates) first->BaseIconStates->SetState(State::Default);
        if (checkout->OneItem) {
            if (ShopButtonView* cart = _shopButtonView.Get()) {
                BasePopUpCollectableItem* bought = checkout->OneItemEntry.Get();
                // The entry leaves the cart before DropEntry destroys it; the other entries stay
                // for a later purchase.
                std::erase_if(cart->CollectableItems, [bought](const auto& ref) { return ref.Get() == bought; });
            }
            DropEntry(checkout->OneItemEntry.Get());
        } else {
            ClearCart();
        }
        GarageWidgets::Show(_buyButton.Button.Get(), false);
    } else if (checkout->OneItem) {
        DropOneItemEntry(*checkout);
    }
    // The flags are reset before CheckBackButton, since that call may close this screen and
    // OnDisable reads them.
    EndCheckout();
    CheckBackButton();
}

// Charges nothing and keeps the cart; only an entry made for this one checkout is removed. If the
// back button opened the popup, the screen still closes afterwards.
void BodyPartsView::OnDeclined(const std::shared_ptr<Checkout>& checkout, BasePopUpItem* popup) {
    if (checkout->Answered) return;
    checkout->Answered = true;
    if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
    if (_openCheckout == checkout) _openCheckout.reset();
    if (checkout->OneItem) DropOneItemEntry(*checkout);
    EndCheckout();
    CheckBackButton();
}

void BodyPartsView::DropOneItemEntry(const Checkout& checkout) {
    // A one-part entry made only for this checkout goes; a cart entry stays.
    BasePopUpCollectableItem* row = checkout.OneItemEntry.Get();
    ShopButtonView* cart = _shopButtonView.Get();
    const bool inCart = cart != nullptr && std::any_of(cart->CollectableItems.begin(), cart->CollectableItems.end(),
                                                       [row](const auto& ref) { return ref.Get() == row; });
    if (!inCart) DropEntry(row);
}

// Shared by every answer and by the case without a popup system. Clearing _isPopUpOpen is what
// allows the next checkout.
void BodyPartsView::EndCheckout() {
    if (ShopButtonView* cart = _shopButtonView.Get()) cart->TotalCost = 0;
    RefreshCounter();
    _isPopUpOpen = false;
    _isStyleSelect = false;
}

void BodyPartsView::OnBackButtonClick() {
    ShopButtonView* cart = _shopButtonView.Get();
    if (cart == nullptr || cart->CollectableItems.empty()) {
        if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
        return;
    }
    // Leaving is postponed: the cart is offered first, and CheckBackButton goes back after either
    // answer. If the balance is short, StartCheckout clears this flag and the player stays.
    _isBackButtonClick = true;
    OnShopButtonClick();
}

void BodyPartsView::CheckBackButton() {
    if (!_isBackButtonClick) return;
    // The flag is cleared only after this call. If going back disables the screen right away,
    // OnDisable still sees it set and does not offer a declined cart again.
    if (WindowsManager* windows = WindowsManager::Instance()) windows->BackPreviewsWindow();
    _isBackButtonClick = false;
}

// Both arguments are taken by value, because the routine resumes after its caller has returned.
Engine::Routine BodyPartsView::HandleCamera(Engine::Ref<Engine::VirtualCamera> camera, float direction) {
    // The old camera is hidden before the reference is replaced; afterwards nothing here would
    // still point to it.
    GarageWidgets::Show(_virtualCamera.Get(), false);
    _virtualCamera = camera;
    GarageWidgets::Show(_virtualCamera.Get(), true);
    // Each start waits on its own, so after two quick taps the later one decides. Started at 0 and
    // 0.3 seconds, the routines set their directions at about 0.8 and 1.1.
    co_await Engine::Wait::Seconds(CameraSettleDelay);
    if (ManualVircamControl* control = _manualVircamControl.Get()) control->SetDirectionAndElevation(direction, CameraElevation);
}
