#pragma once
// One colour tile of the studio's colour lists: shows its colour, tells on a click, then shows its
// delete button and selection frame. The vinyl colour list links each tile to the colour-list entry
// it was made from (by position in that list).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UiEvent.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Client {

class PaintColorView : public Engine::Component {
public:
    Engine::Ref<Engine::Text> _materialLabel;
    Engine::Ref<Engine::Image> _selectedImage;
    Engine::Ref<Engine::Image> _image;
    Engine::Ref<Engine::Button> _deleteButton;
    Engine::Ref<Engine::Button> _button;
    Engine::UiEvent<Engine::Color, PaintColorView*> ColorChanged;
    // The colour-list entry the tile stands for; -1 for none.
    int PaintIconViewData = -1;

    Engine::Color Color() const { return _color; }
    Engine::Text* MaterialLabel() const;
    Engine::Button* DeleteButton() const;
    Engine::Button* Button() const;
    void UpdateValues(Engine::Color color);
    void SetSelected(bool selected);
    void ShowDeleteButton(bool shown);
    void OnButtonClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Color _color = Engine::Color::white;
    ListenerBinding click_;
};

} // namespace Client
