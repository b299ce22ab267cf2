/*
 * Gives a panel one event to subscribe to for each segment, so it needn't deal with the button
 * behind it.
 */
#pragma once
// A clickable segment of an item panel.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

class PanelSegmentView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Text> _costLabel;
    // Set on creation from the component lookup, which replaces a reference assigned earlier.
    Engine::Ref<Engine::Button> _button;
    Engine::UiEvent<> Clicked;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // Inert: they change nothing.
    PanelSegmentView* SetImage() { return this; }
    // Returns the segment itself, so calls can be chained.
    PanelSegmentView* SetCost() { return this; }

private:
    // Holds the click listener from enabling to disabling.
    ListenerBinding click_;
};
