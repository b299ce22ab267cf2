/*
 * Decides whether a widget can be operated, follows explicit links to a neighbour, and hands
 * selection to the current event system.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(GetSceneObject());
}

Selectable* Selectable::FindSelectable(MoveDirection direction) const {
    if (navigation_.NavigationMode != Navigation::Mode::Explicit) return nullptr;
    Selectable* next = nullptr;
    switch (direction) {
    case MoveDirection::Up: next = navigation_.SelectOnUp.Get(); break;
    case MoveDirection::Down: next = navigation_.SelectOnDown.Get(); break;
    case MoveDirection::Left: next = navigation_.SelectOnLeft.Get(); break;
    case MoveDirection::Right: next = navigation_.SelectOnRight.Get(); break;
    case MoveDirection::None: break;
    }
    // Only one link is followed: a neighbour that cannot be operated gives null, not the widget
    // beyond it.
    return next && next->IsInteractable() ? next : nullptr;
}

void Selectable::Select() {
    // Without a current event system this does nothing.
    if (EventSystem* es = EventSystem::Current()) es->SetSelectedSceneObject(&GetSceneObject());
}

} // namespace Engine
