#pragma once
// The follow-link offers of the garage's side widget: one row per offer; a press opens the offer's
// link and, once the player confirms the "Reward" popup, pays the award through the task manager
// and remembers the offer as done (preference 1 under its link). The two are recorded together:
// an offer whose popup was never confirmed stays open.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/catalog/SubscribeData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tasks/Task.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine
class BasePopUpCollectableItem;
class ShopButtonView;
class TaskSystem;

class ISubscribeHandler {
public:
    virtual ~ISubscribeHandler() = default;
    virtual Engine::Task<void> OnSubscribeClicked(SubscribeItem item) = 0;
};

class SubscribeItemView : public Engine::Component {
public:
    using Handler = std::function<void(const SubscribeItem&)>;

    Engine::Ref<Engine::Image> _messageIcon, _rewardIcon, _subscribeImage;
    Engine::Ref<Engine::Image> _checkMarkImage;
    Engine::Ref<Engine::Text> _subscribeText;
    Engine::Ref<Engine::SceneObject> _completePanel;
    Engine::Color _completeColor = Engine::Color::green;
    Engine::Ref<Engine::Text> _rewardLabel;
    Engine::Ref<Engine::Button> _button;

    void Setup(const SubscribeItem& item, Handler clicked);
    void UpdateState();
    void OnButtonClick();
    // While its popup is open the row takes no press.
    void SetPending(bool pending) { _pending = pending; }
    const SubscribeItem& Item() const { return _item; }

    void OnEnable() override;
    void OnDisable() override;

private:
    Handler _clicked;
    SubscribeItem _item;
    bool _pending = false;
    ListenerBinding click_;
};

class SubscribePanelView : public Engine::Component {
public:
    const SubscribeData* _data = nullptr; // not owned; the content's catalogue
    Engine::Ref<ShopButtonView> _shopButtonView; // the garage basket; the popup keeps its own rows
    Engine::Ref<Engine::SceneObject> _container;
    Engine::Ref<SubscribeItemView> _itemTemplate;
    Engine::Ref<Engine::Button> _closeButton;
    TaskSystem* _taskSystem = nullptr; // not owned; the project's

    void Show();
    void Hide();
    void SpawnItems();
    void OnCloseButtonClick() { Hide(); }
    Engine::Task<void> OnSubscribeClicked(SubscribeItem item);
    void OpenPopup(const SubscribeItem& item);

    const std::vector<Engine::Ref<SubscribeItemView>>& Rows() const { return _rows; }
    // The rows of the last "Reward" popup: its own list.
    const std::vector<Engine::Ref<BasePopUpCollectableItem>>& PopupRows() const { return _popupRows; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RefreshRow(const std::string& url);

    Engine::Ref<BasePopUpCollectableItem> _currentPopUpItem;
    std::vector<Engine::Ref<BasePopUpCollectableItem>> _popupRows;
    std::vector<Engine::Ref<SubscribeItemView>> _rows;
    std::vector<std::string> _pending; // links pressed whose popup is not answered yet
    ListenerBinding close_;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
