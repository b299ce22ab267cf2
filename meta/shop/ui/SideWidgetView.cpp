/*
 * Fills the side widget's cards from the shop catalogue and the task database, and opens the
 * matching window on a press. OnCreate starts a configuration reader and OnEnable listens to it,
 * so the reader has to exist by then. Each sales event runs through OnExclusiveEventsUpdated,
 * which writes the sales into the catalogue and then calls SetupItems to hand every usable card
 * its entry. Exclusive cards keep a copy of their item and count down on their own in Update,
 * while task cards are redrawn only by Setup.
 */
#include "meta/shop/ui/SideWidgetView.h"

#include "engine/core/SceneObject.h"
#include "engine/io/Clock.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "meta/CorvuIAPService.h"
#include "meta/MonetizationSystem.h"
#include "meta/monetization/LocalizedPriceUtil.h"
#include "meta/monetization/RemoteConfigServiceController.h"
#include "meta/shop/ShopItemView.h"
#include "meta/shop/ui/SubscribePanelView.h"
#include "meta/tasks/TaskData.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskSystem.h"
#include "ui/MainSettingSystem.h"
#include "ui/MainWindowController.h"
#include "ui/ShopWindowView.h"
#include "ui/TasksWindowView.h"

namespace {

void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

// Brings up the windows manager first and then asks the overlay for the window. Either step is
// skipped when its instance does not exist.
template <typename Window>
void OpenOverlayWindow() {
    if (MainWindowController* controller = MainWindowController::Instance()) controller->ShowGameWindowsManager();
    if (MainSettingSystem* overlay = MainSettingSystem::Instance()) overlay->OpenWindow<Window>();
}

} // namespace

// --- exclusive-offer card ---

void SwipeExclusiveItemView::OnCreate() {
    // A button assigned beforehand wins; otherwise the one on the card's own object is taken. It
    // has to be settled here because OnEnable binds to it.
    if (!_button) _button = GetSceneObject().GetComponent<Engine::Button>();
}
void SwipeExclusiveItemView::OnEnable() { click_.BindClick(_button.Get(), [this] { OnButtonClick(); }); }
void SwipeExclusiveItemView::OnDisable() { click_.Unbind(); }

void SwipeExclusiveItemView::OnButtonClick() {
    // Empty until Setup has run, so a card that SetupItems skipped ignores its presses.
    if (_onClick) _onClick();
}

void SwipeExclusiveItemView::Setup(const SwipeItem& swipeItem, const ShopItemData& shopItem,
                                   const std::string& localizedPrice, std::function<void()> onClick) {
    _onClick = std::move(onClick);
    // UpdateTimer reads this copy, so a later change to the catalogue shows only after another
    // Setup.
    _itemData = shopItem;
    if (Engine::Image* i = _backgroundImage.Get()) i->SetSprite(Engine::Sprite::Create(swipeItem.BackgroundIcon));
    const int d = shopItem.DiscountPercent;
    // A discount of 0 hides the panel and the old price, although their texts are still written
    // below, the label as "0%".
    if (Engine::SceneObject* panel = _discountPanel.Get()) panel->SetActive(d > 0);
    if (Engine::Text* old = _oldPriceLabel.Get()) old->GetSceneObject().SetActive(d > 0);
    SetText(_discountLabel, std::to_string(d) + "%");
    const std::string price = ShopItemView::PriceText(localizedPrice, shopItem.Price);
    SetText(_priceLabel, price);
    _isTimerActive = shopItem.HasTimer;
    SetText(_oldPriceLabel, Utils::Price::LocalizedPriceUtil::BuildExclusiveOriginalLocalizedPrice(price, d, shopItem.Price));
    // Without a timer the label is free for a fixed text. With one, the countdown is drawn at once
    // instead of waiting for the next Update.
    if (!_isTimerActive) SetText(_timerLabel, "New car");
    else UpdateTimer();
}

// Unlike the shop tile, an ended countdown stays visible as "00:00:00". Clearing the flag stops
// Update from calling here again.
void SwipeExclusiveItemView::UpdateTimer() {
    const Engine::TimeSpan remaining = _itemData.EndTime - Engine::Clock::UtcNow();
    if (remaining.TotalSeconds() <= 0.0) {
        SetText(_timerLabel, "00:00:00");
        _isTimerActive = false;
        return;
    }
    SetText(_timerLabel, CountdownText(remaining));
}

void SwipeExclusiveItemView::Update() {
    if (_isTimerActive) UpdateTimer();
}

// --- task card ---

void SwipeTaskItemView::OnCreate() {
    if (!_button) _button = GetSceneObject().GetComponent<Engine::Button>();
}
void SwipeTaskItemView::OnEnable() { click_.BindClick(_button.Get(), [this] { OnButtonClick(); }); }
void SwipeTaskItemView::OnDisable() { click_.Unbind(); }

void SwipeTaskItemView::OnButtonClick() { OpenOverlayWindow<TasksWindowView>(); }

// Nothing of the task is stored, so progress made later appears only at the next Setup. The label
// takes the percentage and the circle the ratio, both computed from the same task.
void SwipeTaskItemView::Setup(const SwipeItem& swipeItem, const TaskData& taskItem) {
    if (Engine::Image* i = _backgroundImage.Get()) i->SetSprite(Engine::Sprite::Create(swipeItem.BackgroundIcon));
    SetText(_title, taskItem.title);
    SetText(_description, taskItem.description);
    SetText(_progressLabel, std::to_string(TaskProgressPercent(taskItem)) + "%");
    if (Engine::Image* circle = _circleProgressImage.Get()) circle->SetFillAmount(TaskProgressRatio(taskItem));
}

// --- the widget ---

SideWidgetView::SideWidgetView() = default;
// Copies the wiring and the two systems, but neither the reader nor the listener bindings: a clone
// makes its own reader in OnCreate and binds in its own OnEnable. A member added to the class must
// be added to this list too, or clones get its default value.
SideWidgetView::SideWidgetView(const SideWidgetView& other)
    : Engine::Component(other), _swipeItemData(other._swipeItemData), _swipeExclusiveItems(other._swipeExclusiveItems),
      _swipeTaskItems(other._swipeTaskItems), _subscribeButton(other._subscribeButton),
      _subscribePanel(other._subscribePanel), _adsButton(other._adsButton), _adsReward(other._adsReward),
      _monetizationSystem(other._monetizationSystem), _taskSystem(other._taskSystem) {}
SideWidgetView::~SideWidgetView() = default;

// Only stores the pointers and fills no card. It should come before the first sales event: without
// the systems SetupItems finds an empty catalogue and no tasks, and skips the cards with a
// warning.
void SideWidgetView::Construct(MonetizationSystem* monetizationSystem, TaskSystem* taskSystem) {
    _monetizationSystem = monetizationSystem;
    _taskSystem = taskSystem;
}

void SideWidgetView::OnCreate() {
    // Without a remote configuration (a bare test world) the items keep their catalogue values.
    if (!RemoteConfigServiceController::HasDefaultServices()) return;
    _remoteConfigService = std::make_shared<RemoteConfigServiceController>();
    RemoteConfigServiceController::Start(_remoteConfigService);
}

// Sales events reach the widget only while it is enabled. When OnCreate made no reader, nothing is
// bound and the cards are filled only by a direct call to SetupItems.
void SideWidgetView::OnEnable() {
    subscribe_.BindClick(_subscribeButton.Get(), [this] { OnSubscribeButtonClick(); });
    ads_.BindClick(_adsButton.Get(), [this] { OnAdsButtonClick(); });
    if (_remoteConfigService)
        carEvents_.Bind(nullptr, _remoteConfigService->CarEventsUpdated,
                        [this](std::vector<CarEvent> events) { OnExclusiveEventsUpdated(events); });
}

void SideWidgetView::OnDisable() {
    subscribe_.Unbind();
    ads_.Unbind();
    carEvents_.Unbind();
}

// The sales are written straight into the purchase service's own list. SetupItems runs whether or
// not an item changed, because this is also what fills the cards for the first time.
void SideWidgetView::OnExclusiveEventsUpdated(const std::vector<CarEvent>& carEvents) {
    if (_monetizationSystem != nullptr && _monetizationSystem->PurchaseService() != nullptr)
        ApplyCarEvents(_monetizationSystem->PurchaseService()->_purchaseData.ExclusiveItem, carEvents, false);
    SetupItems();
}

void SideWidgetView::SetupItems() {
    // The facade's catalogue is the one the sales change and the shop sells from.
    static const PurchaseData none;
    const PurchaseData& catalogue = _monetizationSystem ? _monetizationSystem->GetPurchaseData() : none;
    // A named local, because the references below may bind to it and must stay valid through both
    // loops.
    const std::vector<SwipeItem> noSwipes;
    const std::vector<SwipeItem>& exclusive = _swipeItemData ? _swipeItemData->ExclusiveItems : noSwipes;
    const std::vector<SwipeItem>& taskSwipes = _swipeItemData ? _swipeItemData->TaskItems : noSwipes;
    // A card without a slide, or a slide naming no entry, keeps what its template shows.
    for (size_t i = 0; i < _swipeExclusiveItems.size(); ++i) {
        SwipeExclusiveItemView* card = _swipeExclusiveItems[i].Get();
        if (card == nullptr) continue;
        // Card i takes slide i, and the slide's Id is a position in the catalogue's list, not a
        // product id. If slide 1 has Id 3, card 1 shows ExclusiveItem[3], which needs at least
        // four entries. Reordering the catalogue therefore changes what the cards show.
        if (i >= exclusive.size() || exclusive[i].Id < 0 ||
            exclusive[i].Id >= static_cast<int>(catalogue.ExclusiveItem.size())) {
            Engine::Debug::LogWarning("[SideWidgetView] Exclusive card " + std::to_string(i) + " names no shop item");
            continue;
        }
        const ShopItemData& item = catalogue.ExclusiveItem[exclusive[i].Id];
        // No null check is needed: without a monetization system the catalogue is empty and the
        // range test above has already skipped the card.
        const std::string price = _monetizationSystem->GetLocalizedPrice(item.ProductId);
        card->Setup(exclusive[i], item, price, [this] { OpenCarShopPanel(); });
    }
    ::TaskManager* manager = _taskSystem ? _taskSystem->TaskManager() : nullptr;
    const std::vector<TaskData> noTasks;
    const std::vector<TaskData>& tasks = manager ? manager->Database().tasks : noTasks;
    for (size_t i = 0; i < _swipeTaskItems.size(); ++i) {
        SwipeTaskItemView* card = _swipeTaskItems[i].Get();
        if (card == nullptr) continue;
        // The same pairing as above, with Id as a position in the task database.
        if (i >= taskSwipes.size() || taskSwipes[i].Id < 0 || taskSwipes[i].Id >= static_cast<int>(tasks.size())) {
            Engine::Debug::LogWarning("[SideWidgetView] Task card " + std::to_string(i) + " names no task");
            continue;
        }
        card->Setup(taskSwipes[i], tasks[taskSwipes[i].Id]);
    }
}

// Without a monetization system the shop window still opens, but no category is asked for.
void SideWidgetView::OpenCarShopPanel() {
    OpenOverlayWindow<ShopWindowView>();
    if (_monetizationSystem != nullptr) _monetizationSystem->OpenShop(ShopCategory::Exclusive);
}

void SideWidgetView::OnAdsButtonClick() {
    OpenOverlayWindow<ShopWindowView>();
    if (_monetizationSystem != nullptr) _monetizationSystem->OpenShop(ShopCategory::RewardedAd);
}

void SideWidgetView::OnSubscribeButtonClick() {
    if (SubscribePanelView* panel = _subscribePanel.Get()) panel->Show();
}
