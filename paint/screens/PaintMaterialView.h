#pragma once
// One paint-material tile: its own copy of the catalogue material, whose price the paint screen
// writes when the tile is clicked.
#include "core/catalog/PaintMaterialsData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Client {

class PaintMaterialView : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _selectedImage;
    Engine::Ref<Engine::Text> _nameLabel, _costLabel;
    // the tile's material, its type, its price
    Engine::UiEvent<MaterialSettings*, MaterialType, int> MaterialChanged;

    MaterialSettings& Settings() { return settings_; }
    void UpdateValues(const MaterialSettings& settings);
    void SetSelected(bool selected);
    void OnClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    MaterialSettings settings_;
    ListenerBinding click_;
};

} // namespace Client
