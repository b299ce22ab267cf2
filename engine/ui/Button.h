#pragma once
// A push button: its click listeners run when it is pressed while it can be operated.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Button : public Selectable, public IPointerClickListener {
public:
    UiEvent<>& OnClick() { return onClick_; }
    const UiEvent<>& OnClick() const { return onClick_; }

    // A press as the player makes it: the listeners run only when the button is interactable
    // (canvas groups included) and active in the hierarchy. True when they ran.
    bool Press();

    void OnPointerClick(PointerEvent& eventData) override;

private:
    UiEvent<> onClick_;
};

} // namespace Engine
