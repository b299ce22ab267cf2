/*
 * Direct presses and left clicks share one path, so the same interactable check guards both.
 */
#include "engine/ui/Button.h"

namespace Engine {

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick_.Invoke();
    return true;
}

void Button::OnPointerClick(PointerEvent& eventData) {
    if (eventData.Button != PointerEvent::InputButton::Left) return;
    Press();
}

} // namespace Engine
