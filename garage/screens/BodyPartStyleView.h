#pragma once
// A whole-style tile of the body-kit screen's category panel. The tile itself stands in the cart as
// the style entry (Index carries the style number).
#include <string>

#include "core/catalog/StyleData.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "ui/BasePopUpCollectableItem.h"
#include "ui/ListenerBinding.h"

class CategoryPanelView;
namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

class BodyPartStyleView : public BasePopUpCollectableItem {
public:
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Image> SelectedImage;
    Engine::Ref<Engine::Text> Name;
    int Id = 0;
    ::BodyStyleType BodyStyleType = ::BodyStyleType::Stock; // the template's value names the design event
    int Cost = 0;
    // Arguments: the style number, the tile.
    Engine::UiEvent<int, BodyPartStyleView*> StyleClicked;

    void OnButtonClick();
    void SetSelected(bool selected);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<CategoryPanelView> _categoryPanelView;
    ListenerBinding click_;
};
