#pragma once
// A two-button popup with a list of item rows: purchase baskets and rewards. Each fill operation
// makes one row per entry of the caller's list from its row template, under Content, copying what
// the row shows from the entry; the caller's entries are not changed. It never destroys itself
// (only its last row's delete does): the callbacks do.
#include <functional>
#include <string>
#include <vector>

#include "core/catalog/CurrencyPrice.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/PopupItemButton.h"

namespace Engine {
class Text;
class Transform;
} // namespace Engine
class BasePopUpCollectableItem;

using CollectableItems = std::vector<Engine::Ref<BasePopUpCollectableItem>>;

class BasePopUpItem : public Engine::Component {
public:
    using Action = std::function<void(BasePopUpItem*)>;

    Engine::Ref<Engine::Text> _label;
    PopupItemButton YesButton;
    PopupItemButton NoButton;
    Engine::Ref<Engine::Transform> Content;
    // Row templates (objects outside the popup, or content templates).
    Engine::Ref<BasePopUpCollectableItem> _itemTemplate;
    Engine::Ref<BasePopUpCollectableItem> _rewardItemTemplate;
    Engine::Ref<BasePopUpCollectableItem> _performanceItemTemplate;
    Engine::Ref<BasePopUpCollectableItem> _paintItemTemplate;
    CollectableItems Items; // the rows made by the last fill operation
    Action AcceptPressed;
    Action CancelPressed;

    BasePopUpItem* SetLabel(const std::string& label);
    BasePopUpItem* SetAcceptButton(const std::string& label);
    BasePopUpItem* SetCancelButton(const std::string& label);
    BasePopUpItem* SetAcceptAction(Action action);
    BasePopUpItem* SetCancelAction(Action action);

    BasePopUpItem* SetItems(const CollectableItems& items);
    BasePopUpItem* SetRewardItems(const CollectableItems& items);
    BasePopUpItem* SetIAPItems(const CollectableItems& items);
    BasePopUpItem* SetPerformanceItems(const CollectableItems& items);
    BasePopUpItem* SetPaintItems(const CollectableItems& items);

    // Drops the row from Items; returns how many remain.
    std::size_t RemoveItem(const BasePopUpCollectableItem* row);

private:
    // Makes the rows from `rowTemplate`, fills each through `fill(row, entry)`, stores them as Items.
    void Fill(const Engine::Ref<BasePopUpCollectableItem>& rowTemplate, const CollectableItems& items,
              const std::function<void(BasePopUpCollectableItem& row, const BasePopUpCollectableItem& entry)>& fill);
    void ShowWallet(BasePopUpCollectableItem& row, ::WalletType wallet);
};
