#pragma once
// A part-type tile of the body-kit screen's category panel and of the paint screen; the paint screen
// uses the colour fields.
#include "core/data/BodyPartsType.h"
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

class BodyPartDetailView : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Image> SelectedImage;
    Engine::Ref<Engine::Text> Name;
    Client::BodyPartsType BodyPartsType = Client::BodyPartsType::FrontBumper;
    bool IsColored = false;
    Engine::Color Color = Engine::Color::white;
    Engine::Ref<Engine::Button> _button;
    // Raised before the tile marks itself: un-marking the previous tile is the listener's job.
    Engine::UiEvent<Client::BodyPartsType, BodyPartDetailView*> DetailClicked;

    Engine::Button* Button() const { return _button.Get(); }
    void OnButtonClick();
    void SetSelected(bool selected);

    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerBinding click_;
};
