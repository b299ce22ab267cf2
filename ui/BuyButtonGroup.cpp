/*
 * Caches the button on its own object and moves the block vertically, leaving its anchored x as it
 * was.
 */
#include "ui/BuyButtonGroup.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void BuyButtonGroup::OnCreate() { _button = GetComponent<Engine::Button>(); }

void BuyButtonGroup::SetY(float y) {
    if (Engine::RectTransform* rect = _rectTransform.Get()) {
        Engine::Vector2 position = rect->AnchoredPosition();
        position.y = y;
        rect->SetAnchoredPosition(position);
    }
}
