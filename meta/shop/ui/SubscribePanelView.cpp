/*
 * Builds the follow-link rows and carries a press through to its reward. A row's press reaches
 * OnSubscribeClicked, which marks the link as pending, opens it, waits briefly and calls
 * OpenPopup; the popup's callback then pays, marks the offer as done and releases the link. The
 * _pending list is the shared state, keyed by link, and RefreshRow carries it over to the rows.
 * Both the wait and the popup can outlast the panel, so the code after each checks that the panel
 * still exists before using it.
 */
#include "meta/shop/ui/SubscribePanelView.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Application.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "meta/tasks/TaskManager.h"
#include "meta/tasks/TaskSystem.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/BasePopUpItem.h"
#include "ui/PopupSystem.h"

namespace {

// The name becomes the popup row's ItemName. A value outside the listed cases ends up as
// "Unknown".
const char* AwardTypeName(AwardType type) {
    switch (type) {
    case AwardType::Coin: return "Coin";
    case AwardType::Gem: return "Gem";
    case AwardType::Vinyl: return "Vinyl";
    case AwardType::Wheel: return "Wheel";
    case AwardType::Car: return "Car";
    }
    return "Unknown";
}

void SetVisible(Engine::Component* c, bool visible) {
    if (c != nullptr) c->GetSceneObject().SetActive(visible);
}

} // namespace

// --- one offer row ---

void SubscribeItemView::Setup(const SubscribeItem& item, Handler clicked) {
    // Stored before the UpdateState call below, which reads the item to choose the row's look.
    _item = item;
    _clicked = std::move(clicked);
    if (Engine::Image* i = _messageIcon.Get()) i->SetSprite(Engine::Sprite::Create(item.MessageIcon));
    if (Engine::Image* i = _rewardIcon.Get()) i->SetSprite(Engine::Sprite::Create(item.AwardItem.Icon));
    if (Engine::Text* t = _rewardLabel.Get()) t->SetText(std::to_string(item.AwardItem.AwardValue));
    UpdateState();
}

void SubscribeItemView::UpdateState() {
    // Asked afresh each time, since the popup marks its own copy of the offer, not this one.
    const bool completed = _item.IsCompleted();
    if (Engine::SceneObject* panel = _completePanel.Get()) panel->SetActive(completed);
    SetVisible(_checkMarkImage.Get(), !completed);
    if (Engine::Image* i = _rewardIcon.Get()) i->SetEnabled(!completed);
    if (Engine::Text* t = _rewardLabel.Get()) t->SetEnabled(!completed);
    if (Engine::Button* b = _button.Get()) b->SetInteractable(!completed && !_pending);
    // The colours only ever change towards the completed look; nothing here restores the
    // template's. SpawnItems makes new rows instead of reusing old ones.
    if (completed) {
        if (Engine::Image* i = _subscribeImage.Get()) i->SetColor(_completeColor);
        if (Engine::Text* t = _subscribeText.Get()) t->SetColor(Engine::Color::white);
    }
}

void SubscribeItemView::OnButtonClick() {
    if (_clicked) _clicked(_item);
    UpdateState();
}

void SubscribeItemView::OnEnable() { click_.BindClick(_button.Get(), [this] { OnButtonClick(); }); }
void SubscribeItemView::OnDisable() { click_.Unbind(); }

// --- the panel ---

void SubscribePanelView::OnCreate() { SpawnItems(); }

void SubscribePanelView::OnEnable() { close_.BindClick(_closeButton.Get(), [this] { OnCloseButtonClick(); }); }
void SubscribePanelView::OnDisable() { close_.Unbind(); }
// Expires the weak pointer held by a waiting OnSubscribeClicked, which then stops instead of
// touching a destroyed panel.
void SubscribePanelView::OnDestroy() { _alive.reset(); }

void SubscribePanelView::Show() { GetSceneObject().SetActive(true); }
void SubscribePanelView::Hide() { GetSceneObject().SetActive(false); }

void SubscribePanelView::SpawnItems() {
    Engine::SceneObject* container = _container.Get();
    if (container == nullptr) return;
    // Removes everything under the container, not just earlier rows, so nothing that must survive
    // should be placed there.
    for (Engine::Transform* child : container->GetTransform().Children()) Engine::Object::Destroy(&child->GetSceneObject());
    _rows.clear();
    if (_data == nullptr || !_itemTemplate) return;
    for (const SubscribeItem& item : _data->SubscribeItems) {
        SubscribeItemView& row = Engine::Object::Instantiate(*_itemTemplate, &container->GetTransform());
        // Switched on explicitly, so the template itself can be kept inactive.
        row.GetSceneObject().SetActive(true);
        row.Setup(item, [this](const SubscribeItem& pressed) { OnSubscribeClicked(pressed).Forget(); });
        _rows.emplace_back(&row);
    }
}

// Rows are matched by link, so each row with that link is updated. The pending state is recomputed
// from _pending, which means callers must change the list before calling.
void SubscribePanelView::RefreshRow(const std::string& url) {
    for (const auto& ref : _rows)
        if (SubscribeItemView* row = ref.Get(); row && row->Item().MessageURL == url) {
            // One popup per offer at a time.
            row->SetPending(std::find(_pending.begin(), _pending.end(), url) != _pending.end());
            row->UpdateState();
        }
}

// The offer is taken by value because the function goes on after a wait, when the row that passed
// it may be gone. A completed offer, or one whose link is already pending, is ignored.
Engine::Task<void> SubscribePanelView::OnSubscribeClicked(SubscribeItem item) {
    if (item.IsCompleted() || std::find(_pending.begin(), _pending.end(), item.MessageURL) != _pending.end()) co_return;
    _pending.push_back(item.MessageURL);
    RefreshRow(item.MessageURL);
    Engine::Application::OpenURL(item.MessageURL);
    // Taken before the wait, while the panel is certain to exist. After the wait no member may be
    // used until this has been checked.
    std::weak_ptr<int> alive = _alive;
    co_await Engine::Delay(500);
    if (!alive.lock()) co_return;
    OpenPopup(item);
}

void SubscribePanelView::OpenPopup(const SubscribeItem& item) {
    const std::string url = item.MessageURL;
    // Undoes the press when no popup can be shown, so that the offer can be pressed again. The
    // popup's callback does the same through its own reference to the panel.
    auto release = [this, url] {
        std::erase(_pending, url);
        RefreshRow(url);
    };
    PopupSystem* popups = PopupSystem::Instance();
    if (popups == nullptr) {
        Engine::Debug::LogWarning("[SubscribePanelView] No popup system: " + url + " stays open");
        release();
        return;
    }
    Engine::SceneObject& rowObject = GetSceneObject().GetWorld().CreateSceneObject("RewardRow");
    rowObject.GetTransform().SetParent(&GetSceneObject().GetTransform(), false);
    auto& row = rowObject.AddComponent<BasePopUpCollectableItem>();
    row.AwardItem = item.AwardItem;
    row.ItemName = AwardTypeName(item.AwardItem.AwardType);
    row.ItemCost = item.AwardItem.AwardValue;
    _currentPopUpItem = &row;
    // Each popup lists its own row: neither the basket's nor another offer's.
    const CollectableItems rows{Engine::Ref<BasePopUpCollectableItem>(&row)};
    // Replaced by each new popup, while the popup itself is given the local list.
    _popupRows = rows;
    // References instead of raw pointers, since the popup may be answered after the row or the
    // panel has been destroyed.
    Engine::Ref<BasePopUpCollectableItem> made(&row);
    Engine::Ref<SubscribePanelView> self(this);
    popups->Show("Reward", {}, {},
                 [self, made, item](BasePopUpItem* popup) {
                     // If the panel is gone, so is the way to the task manager: nothing is paid,
                     // the offer stays open, and the row and the popup are still destroyed.
                     SubscribePanelView* panel = self.Get();
                     ::TaskManager* tasks = panel && panel->_taskSystem ? panel->_taskSystem->TaskManager() : nullptr;
                     // Paid and remembered together; a failed payment leaves the offer open.
                     if (tasks != nullptr && tasks->GiveReward(item.AwardItem)) item.MarkCompleted();
                     else Engine::Debug::LogError("[SubscribePanelView] The award of " + item.MessageURL + " was not paid");
                     if (panel != nullptr) {
                         // Removes only this popup's row, as the list may by now belong to a later
                         // popup.
                         std::erase_if(panel->_popupRows, [&](const auto& r) { return r == made; });
                         // The link is released before the refresh, which reads the list. After a
                         // failed payment the row can thus be pressed again; after a paid one it
                         // turns to its completed look.
                         std::erase(panel->_pending, item.MessageURL);
                         panel->RefreshRow(item.MessageURL);
                     }
                     if (BasePopUpCollectableItem* r = made.Get()) Engine::Object::Destroy(&r->GetSceneObject());
                     if (popup != nullptr) Engine::Object::Destroy(&popup->GetSceneObject());
                 },
                 {}, {}, {}, {}, rows);
}
