#pragma once
// Base of the widgets a player can operate: the interactable flag (combined with the canvas groups
// above) and the explicit navigation between widgets.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"

namespace Engine {

class Selectable;

enum class MoveDirection { Left, Up, Right, Down, None };

struct Navigation {
    // Only Explicit links are followed here; the other modes find no neighbour (no layout is computed).
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    Mode NavigationMode = Mode::Automatic;
    Ref<Selectable> SelectOnUp;
    Ref<Selectable> SelectOnDown;
    Ref<Selectable> SelectOnLeft;
    Ref<Selectable> SelectOnRight;
};

class Selectable : public Component {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable itself, every enabled canvas group above allows interaction, and the widget is
    // active and enabled.
    bool IsInteractable() const;

    const Navigation& GetNavigation() const { return navigation_; }
    Navigation& GetNavigation() { return navigation_; }
    void SetNavigation(Navigation navigation) { navigation_ = std::move(navigation); }
    // The neighbour in that direction when the link is explicit and the neighbour can be operated.
    Selectable* FindSelectable(MoveDirection direction) const;
    Selectable* FindSelectableOnUp() const { return FindSelectable(MoveDirection::Up); }
    Selectable* FindSelectableOnDown() const { return FindSelectable(MoveDirection::Down); }
    Selectable* FindSelectableOnLeft() const { return FindSelectable(MoveDirection::Left); }
    Selectable* FindSelectableOnRight() const { return FindSelectable(MoveDirection::Right); }

    // Makes this the current event system's selection.
    void Select();

private:
    Navigation navigation_;
    bool interactable_ = true;
};

} // namespace Engine
