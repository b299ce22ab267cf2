/*
 * Finds its button on creation and counts the basket when enabled; an owner that changes the items
 * later calls RefreshCounter itself.
 */
#include "ui/ShopButtonView.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void ShopButtonView::OnCreate() { Button = GetComponent<Engine::Button>(); }

void ShopButtonView::OnEnable() {
    RefreshCounter();
    click_.BindClick(Button.Get(), [this] { OnButtonClick(); });
}

void ShopButtonView::OnDisable() { click_.Unbind(); }

void ShopButtonView::RefreshCounter() {
    if (Engine::Text* label = ItemCounterLabel.Get()) label->SetText(std::to_string(CollectableItems.size()));
}
