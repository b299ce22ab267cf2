/*
 * Keeps one colour, mirrors it on the tile's image and reports clicks through ColorChanged with
 * the colour and the tile itself. The click listener is attached only while the tile is enabled.
 */
#include "paint/screens/PaintColorView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Client {

Engine::Text* PaintColorView::MaterialLabel() const { return _materialLabel.Get(); }
Engine::Button* PaintColorView::DeleteButton() const { return _deleteButton.Get(); }
Engine::Button* PaintColorView::Button() const { return _button.Get(); }

void PaintColorView::UpdateValues(Engine::Color color) {
    _color = color;
    if (Engine::Image* image = _image.Get()) image->SetColor(color);
}

void PaintColorView::SetSelected(bool selected) {
    if (Engine::Image* frame = _selectedImage.Get()) frame->GetSceneObject().SetActive(selected);
}

void PaintColorView::ShowDeleteButton(bool shown) {
    if (Engine::Button* button = _deleteButton.Get()) button->GetSceneObject().SetActive(shown);
}

void PaintColorView::OnButtonClick() {
    // A listener may destroy this tile during the event, for instance by rebuilding the list. The
    // reference is taken beforehand and tested afterwards, so the calls below never touch a
    // destroyed tile.
    Engine::Ref<PaintColorView> self(this);
    ColorChanged.Invoke(_color, this);
    if (!self) return;
    ShowDeleteButton(true);
    SetSelected(true);
}

void PaintColorView::OnEnable() { click_.BindClick(_button.Get(), [this] { OnButtonClick(); }); }
void PaintColorView::OnDisable() { click_.Unbind(); }

} // namespace Client
