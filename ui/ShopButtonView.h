#pragma once
// The basket button: the items a screen is about to sell, their total as the screen computes it,
// and the counter label. The owning screens fill the basket, pass it to the popup system and clear
// it after the purchase; they react to the button themselves.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/BasePopUpItem.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Text;
} // namespace Engine

class ShopButtonView : public Engine::Component {
public:
    std::vector<Engine::Ref<BasePopUpCollectableItem>> CollectableItems;
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Text> ItemCounterLabel; // optional
    int TotalCost = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnButtonClick() {}
    // Writes the basket size into the counter label.
    void RefreshCounter();

private:
    ListenerBinding click_;
};
