/*
 * Declares a clickable tile that sends its size class to the listeners and then shows its own
 * selection mark.
 */
#pragma once
// A size-class tab tile of the rims screen.
#include "core/catalog/CarRimsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

class RimsTypeView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Image> SelectedImage;
    Engine::Ref<Engine::Text> Name;
    ::RimsType RimsType = ::RimsType::Small;
    // Sends the RimsType that RimsCategoryPanel assigns at spawn; a tile left unassigned sends
    // Small.
    Engine::UiEvent<::RimsType> DetailClicked;

    Engine::Button* Button() const { return _button.Get(); }
    void OnButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Button> _button;
    ListenerBinding click_;
};
