#pragma once
// One category tile of a parts panel's strip (a part type with its picture and name).
#include "core/catalog/CharacterItemData.h"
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

class CharacterCategoryItem : public Engine::Component {
public:
    Engine::Ref<Engine::Image> _backGroundImage, _image;
    Engine::Ref<Engine::Text> _label;
    Engine::Ref<Engine::Button> _button;
    Engine::UiEvent<::PartsType> Clicked;
    ::PartsType _partsType = ::PartsType::UpperBody;

    ::PartsType PartsType() const { return _partsType; }
    void UpdateValues(const PartItem& partItem);
    void ImageActivation(Engine::Image* background);
    void ImageDeactivation();
    void OnButtonClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding click_;
};

} // namespace Client
