/*
 * Flips the target's active state on each click; without a target nothing happens.
 */
#include "race/hud/ToggleButton.h"

#include "engine/ui/Button.h"

void ToggleButton::Start() { click_.BindClick(GetComponent<Engine::Button>(), [this] { Toggle(); }); }

void ToggleButton::Toggle() {
    if (Engine::SceneObject* go = target.Get()) go->SetActive(!go->ActiveSelf());
}
