/*
 * Links a button and a gauge to the NitroStarted event, listening for clicks only while enabled
 * and tolerating absent widgets.
 */
#include "race/ai/NitroItem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void NitroItem::ChangeFill(float value) {
    if (Engine::Image* image = _fillImage.Get()) image->SetFillAmount(value);
}

void NitroItem::EnableNitro() {
    if (Engine::Button* b = _button.Get()) b->SetInteractable(true);
}

void NitroItem::DisableNitro() {
    if (Engine::Button* b = _button.Get()) b->SetInteractable(false);
}

bool NitroItem::CanPress() const {
    Engine::Button* b = _button.Get();
    return b && b->Interactable();
}

void NitroItem::OnButtonPressed() {
    Engine::Image* image = _fillImage.Get();
    // Without a gauge image the event still fires, with 0.
    NitroStarted.Invoke(image ? image->FillAmount() : 0.0f);
}

void NitroItem::OnEnable() {
    if (Engine::Button* b = _button.Get()) listener_ = b->OnClick().AddListener([this] { OnButtonPressed(); });
}

void NitroItem::OnDisable() {
    // The listener captures this component, so it must not outlast it; an id of 0 means none is
    // registered.
    if (Engine::Button* b = _button.Get(); b && listener_) b->OnClick().RemoveListener(listener_);
    listener_ = 0;
}
