#pragma once
// One tile of the shop grid: icon, title, price (or an advert's reward amount), the discount badge
// with the amounts before and after it, and the countdown to the item's end. A press goes to the
// window's buy or advert handler. The four tile templates of the window all carry it.
#include <functional>

#include "core/catalog/PurchaseData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/format/DateTime.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace Engine

class ShopItemView : public Engine::Component {
public:
    using Callback = std::function<void(ShopItemData)>;

    Engine::Ref<Engine::Text> _titleText;
    Engine::Ref<Engine::Text> _amountWithDiscountText;
    Engine::Ref<Engine::Text> _amountWithoutDiscountText;
    Engine::Ref<Engine::SceneObject> _amountWithDiscountContainer;
    Engine::Ref<Engine::Text> _priceText;
    Engine::Ref<Engine::Text> _discountText;
    Engine::Ref<Engine::Text> _timerText;
    Engine::Ref<Engine::Image> _iconImage;
    Engine::Ref<Engine::Image> _1x1Image;
    Engine::Ref<Engine::Image> _adsCoinImage;
    Engine::Ref<Engine::Image> _adsGemImage;
    Engine::Ref<Engine::SceneObject> _discountObject;
    Engine::Ref<Engine::SceneObject> _timerObject;
    Engine::Ref<Engine::Button> _mainButton;

    const ShopItemData& ItemData() const { return _itemData; }
    bool HasItem() const { return _hasItem; }
    bool IsTimerActive() const { return _isTimerActive; }

    void Setup(const ShopItemData& item, const std::string& localizedPrice, Callback onBuy, Callback onAd);
    // The button is interactable exactly when not locked.
    void SetLocked(bool isLocked);
    void SetTimer(Engine::DateTime endTime);
    void ShowExclusiveBadge() {}
    void ShowAdBanner() {}
    void UpdateTimer();
    void HandleButtonClicked();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The price a tile shows: the store's text, else "{0:N0} KZT" of the fallback from 1 up, else "".
    static std::string PriceText(const std::string& localizedPrice, int fallbackKzt);

private:
    ShopItemData _itemData;
    bool _hasItem = false;
    Callback _onBuy, _onAd;
    bool _isTimerActive = false;
    // A copy of the tile (a template's clone) starts unbound.
    struct Binding {
        Engine::Ref<Engine::Button> Button;
        Engine::ListenerId Id = 0;
        Binding() = default;
        Binding(const Binding&) {}
        Binding& operator=(const Binding&) { return *this; }
    } click_;
};
