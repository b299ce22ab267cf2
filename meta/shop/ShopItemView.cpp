/*
 * Fills one shop tile from a ShopItemData and keeps its countdown running. Setup copies the item
 * and both handlers into the tile, and everything later works from those copies: UpdateTimer reads
 * the end time from _itemData, and HandleButtonClicked picks a handler by its IsAds. The engine's
 * Update redraws the timer while _isTimerActive is set, and UpdateTimer clears that flag itself at
 * the end. OnEnable and OnDisable attach and detach the press listener, so presses arrive only in
 * between.
 */
#include "meta/shop/ShopItemView.h"

#include "engine/core/SceneObject.h"
#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"
#include "engine/io/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "meta/monetization/LocalizedPriceUtil.h"
#include "meta/monetization/RemoteConfigServiceController.h"

namespace {

void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void Show(const Engine::Ref<Engine::SceneObject>& object, bool visible) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(visible);
}

void ShowImage(const Engine::Ref<Engine::Image>& image, bool visible) {
    if (Engine::Image* i = image.Get()) i->GetSceneObject().SetActive(visible);
}

// Anything below 1 becomes an empty text, so a missing amount draws nothing rather than "0". With
// a comma-grouping culture 1500 becomes "1,500".
std::string N0(int value) {
    return value < 1 ? std::string() : Engine::NumberFormat::Format(value, "N0", Engine::CultureInfo::Current());
}

} // namespace

// Static because the side widget's exclusive card calls it too, which keeps both places on the
// same fallback rule.
std::string ShopItemView::PriceText(const std::string& localizedPrice, int fallbackKzt) {
    if (!localizedPrice.empty()) return localizedPrice;
    if (fallbackKzt >= 1) return Utils::Price::LocalizedPriceUtil::FallbackPrice(fallbackKzt, Engine::CultureInfo::Current());
    return {};
}

void ShopItemView::Setup(const ShopItemData& item, const std::string& localizedPrice, Callback onBuy, Callback onAd) {
    _itemData = item;
    _hasItem = true;
    _onBuy = std::move(onBuy);
    _onAd = std::move(onAd);

    // Both images get the same sprite, but only the one chosen by SwitchTo1x1Icon is shown.
    const auto icon = Engine::Sprite::Create(item.Icon);
    ShowImage(_iconImage, !item.SwitchTo1x1Icon);
    ShowImage(_1x1Image, item.SwitchTo1x1Icon);
    if (Engine::Image* i = _iconImage.Get()) i->SetSprite(icon);
    if (Engine::Image* i = _1x1Image.Get()) i->SetSprite(icon);
    SetText(_titleText, item.Title);

    if (item.IsAds) {
        // An advert tile shows what it pays in the currency's colour; the template keeps the rest.
        ShowImage(_adsCoinImage, item.Category == ShopCategory::Coins);
        ShowImage(_adsGemImage, item.Category == ShopCategory::Gems);
        if (Engine::Text* t = _priceText.Get()) {
            t->SetColor(item.Category == ShopCategory::Gems ? item.GemColor : item.CoinColor);
            t->SetText(std::to_string(item.Amount));
        }
        return;
    }

    const std::string price = PriceText(localizedPrice, item.Price);
    SetText(_priceText, price);

    const int d = item.DiscountPercent;
    Show(_discountObject, d > 0);
    Show(_amountWithDiscountContainer, d > 0);
    if (d < 1) {
        SetText(_amountWithDiscountText, item.IsExclusive ? std::string() : N0(item.Amount));
        // Cleared so that a tile set up again does not keep the struck amount of its previous
        // item.
        SetText(_amountWithoutDiscountText, {});
    } else {
        // A discount of 20 gives "-20%".
        std::string badge(1, '-');
        badge.append(std::to_string(d)).push_back('%');
        SetText(_discountText, badge);
        if (item.IsExclusive) {
            // The price counts as already reduced, so it goes in as the amount after the discount
            // and the struck one is rebuilt from it.
            SetText(_amountWithoutDiscountText,
                    Utils::Price::LocalizedPriceUtil::BuildExclusiveOriginalLocalizedPrice(price, d, item.Price));
            SetText(_amountWithDiscountText, price);
        } else {
            // A pack's badge announces a bonus: the struck amount is the pack without it.
            SetText(_amountWithDiscountText, N0(item.Amount));
            SetText(_amountWithoutDiscountText,
                    N0(Utils::Price::LocalizedPriceUtil::ComputeBaseAmountBeforeDiscount(item.Amount, d)));
        }
    }

    // The flag is set before UpdateTimer, which may clear it again and hide the timer when the end
    // has already passed.
    _isTimerActive = item.HasTimer;
    Show(_timerObject, item.HasTimer);
    if (_isTimerActive) UpdateTimer();
}

void ShopItemView::SetLocked(bool isLocked) {
    if (Engine::Button* b = _mainButton.Get()) b->SetInteractable(!isLocked);
}

// Changes only the tile's own copy of the item, not the catalogue. It starts a countdown even for
// an item set up without a timer.
void ShopItemView::SetTimer(Engine::DateTime endTime) {
    _itemData.EndTime = endTime;
    _isTimerActive = true;
    Show(_timerObject, true);
    UpdateTimer();
}

// The remainder is worked out afresh from the UTC clock on each call, so skipped frames cause no
// drift; EndTime must therefore be in UTC.
void ShopItemView::UpdateTimer() {
    const Engine::TimeSpan remaining = _itemData.EndTime - Engine::Clock::UtcNow();
    if (remaining.TotalSeconds() <= 0.0) {
        SetText(_timerText, "00:00:00");
        _isTimerActive = false;
        Show(_timerObject, false);
        return;
    }
    SetText(_timerText, CountdownText(remaining));
}

void ShopItemView::Update() {
    if (_isTimerActive) UpdateTimer();
}

// A press before the first Setup does nothing. An advert without an advert handler does nothing
// either; it does not fall through to buying.
void ShopItemView::HandleButtonClicked() {
    if (!_hasItem) return;
    if (_itemData.IsAds) {
        if (_onAd) _onAd(_itemData);
    } else if (_onBuy) {
        _onBuy(_itemData);
    }
}

void ShopItemView::OnEnable() {
    if (Engine::Button* b = _mainButton.Get()) {
        // The button is remembered with the listener's id, so OnDisable detaches from the same
        // button even if _mainButton has been changed meanwhile.
        click_.Button = b;
        click_.Id = b->OnClick().AddListener([this] { HandleButtonClicked(); });
    }
}

void ShopItemView::OnDisable() {
    if (Engine::Button* b = click_.Button.Get()) b->OnClick().RemoveListener(click_.Id);
    click_.Button = nullptr;
}
