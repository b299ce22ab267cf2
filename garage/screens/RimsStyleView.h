/*
 * Declares a clickable tile that sends its name text to the listeners and then shows its own
 * selection mark.
 */
#pragma once
// A style tab tile of the rims screen.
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

class RimsStyleView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Image> SelectedImage;
    Engine::Ref<Engine::Text> Name;
    Engine::UiEvent<std::string> DetailClicked; // the name text

    Engine::Button* Button() const { return _button.Get(); }
    // Empty when the tile has no Name label.
    std::string NameText() const;
    void OnButtonClick();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Taken from the tile's own object in OnCreate, so it is null before that.
    Engine::Ref<Engine::Button> _button;
    ListenerBinding click_;
};
