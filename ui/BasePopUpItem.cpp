/*
 * Fills a popup with rows cloned from a template and joins its two buttons to callbacks. The five
 * item setters share one path: each picks a template and hands Fill a function that copies one
 * entry into one new row, and Fill stores the finished rows in Items. The setters return the popup
 * itself, so calls can be chained. Order matters for the accept button: SetPaintItems relabels it,
 * so SetAcceptButton has to come later for its text to stay. RemoveItem shrinks Items as rows are
 * deleted, and its count tells the row whether the popup should go too.
 */
#include "ui/BasePopUpItem.h"

#include <algorithm>

#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "ui/BasePopUpCollectableItem.h"

namespace {

// Widgets are optional throughout these helpers: a row without the label is left as it is, with no
// error.
void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (Engine::Text* t = text.Get()) t->SetText(value);
}
void SetTextColor(const Engine::Ref<Engine::Text>& text, Engine::Color color) {
    if (Engine::Text* t = text.Get()) t->SetColor(color);
}
template <typename C>
void SetShown(const Engine::Ref<C>& widget, bool shown) {
    if (C* w = widget.Get()) w->GetSceneObject().SetActive(shown);
}
void SetImage(const Engine::Ref<Engine::Image>& image, std::shared_ptr<const Engine::Sprite> sprite) {
    if (Engine::Image* i = image.Get()) i->SetSprite(std::move(sprite));
}
void SetImageColor(const Engine::Ref<Engine::Image>& image, Engine::Color color) {
    if (Engine::Image* i = image.Get()) i->SetColor(color);
}
// Catalogue icons are sprite names.
std::shared_ptr<const Engine::Sprite> SpriteNamed(const std::string& name) {
    // An empty name gives a null sprite, and SetImage still hands it to the image instead of
    // skipping the call.
    return name.empty() ? nullptr : Engine::Sprite::Create(name);
}

// Reads the picture from the entry's live widget, not from a stored field, so the entry's image
// has to exist when the fill runs; without it the row keeps what the template had.
void CopyIcon(BasePopUpCollectableItem& row, const BasePopUpCollectableItem& entry, bool sprite, bool color) {
    Engine::Image* from = entry.ItemIcon.Get();
    Engine::Image* to = row.ItemIcon.Get();
    if (from == nullptr || to == nullptr) return;
    if (sprite) to->SetSprite(from->GetSprite());
    if (color) to->SetColor(from->GetColor());
}

void CopyName(BasePopUpCollectableItem& row, const BasePopUpCollectableItem& entry) {
    row.ItemName = entry.ItemName;
    SetText(row.ItemNameLabel, entry.ItemName);
}

} // namespace

BasePopUpItem* BasePopUpItem::SetLabel(const std::string& label) {
    SetText(_label, label);
    return this;
}

BasePopUpItem* BasePopUpItem::SetAcceptButton(const std::string& label) {
    SetText(YesButton.Label, label);
    return this;
}

BasePopUpItem* BasePopUpItem::SetCancelButton(const std::string& label) {
    SetText(NoButton.Label, label);
    return this;
}

BasePopUpItem* BasePopUpItem::SetAcceptAction(Action action) {
    AcceptPressed = std::move(action);
    if (AcceptPressed)
        if (Engine::Button* button = YesButton.Button.Get()) {
            // The listener holds a Ref and looks the popup up on each click, so a click after the
            // popup is gone does nothing. It also reads AcceptPressed at that moment, so it runs
            // the callback stored then, and none if that was cleared.
            Engine::Ref<BasePopUpItem> self(this);
            button->OnClick().AddListener([self] {
                if (BasePopUpItem* popup = self.Get(); popup && popup->AcceptPressed) popup->AcceptPressed(popup);
            });
        }
    return this;
}

BasePopUpItem* BasePopUpItem::SetCancelAction(Action action) {
    CancelPressed = std::move(action);
    if (CancelPressed)
        if (Engine::Button* button = NoButton.Button.Get()) {
            // Works as in SetAcceptAction: CancelPressed is looked up at the click, not captured
            // here.
            Engine::Ref<BasePopUpItem> self(this);
            button->OnClick().AddListener([self] {
                if (BasePopUpItem* popup = self.Get(); popup && popup->CancelPressed) popup->CancelPressed(popup);
            });
        }
    return this;
}

void BasePopUpItem::ShowWallet(BasePopUpCollectableItem& row, ::WalletType wallet) {
    // Any wallet other than Coin is shown as gems. The accept button follows each row too, so it
    // ends with the icon of the last one: a Coin row followed by a non-Coin row leaves the gem
    // icon.
    const bool coin = wallet == ::WalletType::Coin;
    SetShown(row.CoinImage, coin);
    SetShown(row.GemImage, !coin);
    SetShown(YesButton.CoinImage, coin);
    SetShown(YesButton.GemImage, !coin);
}

void BasePopUpItem::Fill(
    const Engine::Ref<BasePopUpCollectableItem>& rowTemplate, const CollectableItems& items,
    const std::function<void(BasePopUpCollectableItem& row, const BasePopUpCollectableItem& entry)>& fill) {
    CollectableItems rows;
    BasePopUpCollectableItem* source = rowTemplate.Get();
    // An empty list needs no template, so the error is logged only when there were entries to
    // show. Either way Items ends up empty.
    if (source == nullptr && !items.empty())
        Engine::Debug::LogError("[Popup] Row template is missing on " + GetSceneObject().Name());
    if (source != nullptr) {
        for (const auto& ref : items) {
            const BasePopUpCollectableItem* entry = ref.Get();
            if (entry == nullptr) continue; // an entry destroyed with its screen has nothing to show
            auto& row = Engine::Object::Instantiate(*source, Content.Get());
            // A copy made under a popup finds it when created; one made before then is told here.
            row._basePopUpItem = this;
            fill(row, *entry);
            rows.emplace_back(&row);
        }
    }
    // Items is replaced as a whole, not appended to, so the count RemoveItem returns covers this
    // fill alone. Skipped entries are not in it: three references with one gone give two rows.
    Items = std::move(rows);
}

BasePopUpItem* BasePopUpItem::SetItems(const CollectableItems& items) {
    Fill(_itemTemplate, items, [this](BasePopUpCollectableItem& row, const BasePopUpCollectableItem& entry) {
        row.ItemCost = entry.ItemCost;
        CopyIcon(row, entry, true, true);
        SetText(row.CostLabel, std::to_string(entry.ItemCost));
        CopyName(row, entry);
        row.WalletType = entry.WalletType;
        ShowWallet(row, entry.WalletType);
    });
    return this;
}

BasePopUpItem* BasePopUpItem::SetRewardItems(const CollectableItems& items) {
    Fill(_rewardItemTemplate, items, [](BasePopUpCollectableItem& row, const BasePopUpCollectableItem& entry) {
        const ::AwardItem& award = entry.AwardItem;
        row.AwardItem = award;
        // Both icons start from the award's own sprite; the coin and gem cases below then swap the
        // large one for the row's reward icon, while the small one keeps it and is only tinted. An
        // award of 500 coins shows "500" in CoinColor.
        SetImage(row.ItemIcon, SpriteNamed(award.Icon));
        SetImage(row.AwardMiniIcon, SpriteNamed(award.Icon));
        row.ItemCost = award.AwardValue;
        SetText(row.CostLabel, std::to_string(award.AwardValue));
        CopyName(row, entry);
        switch (award.AwardType) {
        case AwardType::Vinyl:
        case AwardType::Wheel:
        case AwardType::Car: // a car is shown by its icon and name, as vinyls and wheels are
            SetShown(row.CostLabel, false);
            SetShown(row.AwardMiniIcon, false);
            break;
        case AwardType::Coin:
            SetImage(row.ItemIcon, row.CoinRewardIcon);
            SetTextColor(row.CostLabel, award.CoinColor);
            SetImageColor(row.AwardMiniIcon, award.CoinColor);
            break;
        case AwardType::Gem:
            SetImage(row.ItemIcon, row.GemsRewardIcon);
            SetTextColor(row.CostLabel, award.GemColor);
            SetImageColor(row.AwardMiniIcon, award.GemColor);
            break;
        }
    });
    return this;
}

BasePopUpItem* BasePopUpItem::SetIAPItems(const CollectableItems& items) {
    Fill(_rewardItemTemplate, items, [](BasePopUpCollectableItem& row, const BasePopUpCollectableItem& entry) {
        const ShopItemData& item = entry.ShopItem;
        row.ShopItem = item;
        SetImage(row.ItemIcon, SpriteNamed(item.Icon));
        SetImage(row.AwardMiniIcon, SpriteNamed(item.Icon));
        row.ItemCost = item.Amount;
        // The label shows the item's title, while ItemCost holds the amount.
        SetText(row.CostLabel, item.Title);
        CopyName(row, entry);
        switch (item.Category) {
        case ShopCategory::Coins:
            SetTextColor(row.CostLabel, item.CoinColor);
            // The reverse of SetRewardItems: here the small icon gets the currency sprite and the
            // large one keeps the shop item's own.
            SetImage(row.AwardMiniIcon, row.CoinRewardIcon);
            SetImageColor(row.AwardMiniIcon, item.CoinColor);
            break;
        case ShopCategory::Gems:
            SetTextColor(row.CostLabel, item.GemColor);
            SetImage(row.AwardMiniIcon, row.GemsRewardIcon);
            SetImageColor(row.AwardMiniIcon, item.GemColor);
            break;
        case ShopCategory::Exclusive:
        case ShopCategory::RewardedAd: // no currency to show beside these either
        case ShopCategory::SpecialOffer:
            SetShown(row.CostLabel, false);
            SetShown(row.AwardMiniIcon, false);
            break;
        }
    });
    return this;
}

BasePopUpItem* BasePopUpItem::SetPerformanceItems(const CollectableItems& items) {
    Fill(_performanceItemTemplate, items, [](BasePopUpCollectableItem& row, const BasePopUpCollectableItem& entry) {
        row.ItemCost = entry.ItemCost;
        // Only the sprite is copied, so the row keeps the template's tint.
        CopyIcon(row, entry, true, false);
        if (Engine::Image* to = row.PerformanceFillImage.Get())
            if (Engine::Image* from = entry.PerformanceFillImage.Get()) {
                to->SetSprite(from->GetSprite());
                to->SetFillAmount(from->FillAmount());
            }
        SetText(row.CostLabel, std::to_string(entry.ItemCost));
        CopyName(row, entry);
        row.PerformanceLevel = entry.PerformanceLevel;
        SetText(row.PerformanceLevelLabel, std::to_string(entry.PerformanceLevel));
    });
    return this;
}

BasePopUpItem* BasePopUpItem::SetPaintItems(const CollectableItems& items) {
    Fill(_paintItemTemplate, items, [this](BasePopUpCollectableItem& row, const BasePopUpCollectableItem& entry) {
        row.ItemCost = entry.ItemCost;
        row.ItemColor = entry.ItemColor;
        // No sprite is copied for paint: the template's picture stays and takes the entry's
        // colour.
        if (Engine::Image* icon = row.ItemIcon.Get()) icon->SetColor(entry.ItemColor);
        SetText(row.CostLabel, std::to_string(entry.ItemCost));
        CopyName(row, entry);
        row.MaterialSettingLabel = entry.MaterialSettingLabel;
        SetText(row.MaterialLabel, "M: " + entry.MaterialSettingLabel);
        // Each row relabels the accept button, so it ends up showing the last row's cost.
        SetText(YesButton.Label, std::to_string(entry.ItemCost));
        row.WalletType = entry.WalletType;
        ShowWallet(row, entry.WalletType);
    });
    return this;
}

std::size_t BasePopUpItem::RemoveItem(const BasePopUpCollectableItem* row) {
    // Rows are matched by address, so this has to run while the row still exists. A row that is
    // not in the list changes nothing, and the current size comes back.
    Items.erase(std::remove_if(Items.begin(), Items.end(),
                               [row](const Engine::Ref<BasePopUpCollectableItem>& r) { return r.Get() == row; }),
                Items.end());
    return Items.size();
}
