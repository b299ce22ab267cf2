#pragma once
// The garage's side widget: swipe cards of exclusive offers (each opens the shop on its exclusive
// tab) and of tasks (each opens the tasks window), the advert button (the shop's rewarded tab) and
// the subscribe button with its follow-link panel. The cards are filled once the widget's own
// reader has the remote configuration's sales.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/catalog/PurchaseData.h"
#include "core/catalog/SwipeItemData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine
class MonetizationSystem;
class RemoteConfigServiceController;
class SubscribePanelView;
class TaskSystem;
struct CarEvent;
struct TaskData;

class SwipeExclusiveItemView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::Text> _timerLabel, _discountLabel, _oldPriceLabel, _priceLabel;
    Engine::Ref<Engine::SceneObject> _discountPanel;
    Engine::Ref<Engine::Button> _button;

    void Setup(const SwipeItem& swipeItem, const ShopItemData& shopItem, const std::string& localizedPrice,
               std::function<void()> onClick);
    void UpdateTimer();
    void OnButtonClick();
    const ShopItemData& ItemData() const { return _itemData; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ShopItemData _itemData;
    bool _isTimerActive = false;
    std::function<void()> _onClick;
    ListenerBinding click_;
};

class SwipeTaskItemView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _backgroundImage, _circleProgressImage;
    Engine::Ref<Engine::Text> _title, _description, _progressLabel;
    Engine::Ref<Engine::Button> _button;

    void Setup(const SwipeItem& swipeItem, const TaskData& taskItem);
    void OnButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding click_;
};

class SideWidgetView : public Engine::Component {
public:
    SideWidgetView();
    SideWidgetView(const SideWidgetView& other);
    ~SideWidgetView() override;

    const SwipeItemData* _swipeItemData = nullptr; // not owned; the content's
    std::vector<Engine::Ref<SwipeExclusiveItemView>> _swipeExclusiveItems;
    std::vector<Engine::Ref<SwipeTaskItemView>> _swipeTaskItems;
    Engine::Ref<Engine::Button> _subscribeButton;
    Engine::Ref<SubscribePanelView> _subscribePanel;
    Engine::Ref<Engine::Button> _adsButton;
    int _adsReward = 0;

    void Construct(MonetizationSystem* monetizationSystem, TaskSystem* taskSystem);
    void SetupItems();
    void OnExclusiveEventsUpdated(const std::vector<CarEvent>& carEvents);
    void OpenCarShopPanel();
    void OnSubscribeButtonClick();
    void OnAdsButtonClick();
    RemoteConfigServiceController* RemoteConfig() const { return _remoteConfigService.get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    MonetizationSystem* _monetizationSystem = nullptr; // not owned; the project's
    TaskSystem* _taskSystem = nullptr;                 // not owned; the project's
    std::shared_ptr<RemoteConfigServiceController> _remoteConfigService; // kept by its start-up too
    ListenerBinding subscribe_, ads_, carEvents_;
};
