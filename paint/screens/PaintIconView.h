#pragma once
// One palette tile of the paint screen's tile row: a colour, the price of the current material,
// and the owned / installed marks the screen keeps on it.
#include "core/catalog/PaintMaterialsData.h"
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
class BaseIconStates;

namespace Client {

class PaintIconView : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _colorImage;    // shows the tile's colour
    Engine::Ref<Engine::Image> _selectedImage; // the selection frame
    Engine::Ref<Engine::Text> _costLabel;
    Engine::Ref<::BaseIconStates> _iconStates; // optional

    int PaintIndex = 0;
    Client::BodyPartsType BodyPartsType = Client::BodyPartsType::Body;
    bool IsOwned = false;
    bool IsInstalled = false;
    // colour, price, the tile
    Engine::UiEvent<Engine::Color, int, PaintIconView*> IconClicked;

    Engine::Color Color() const { return color_; }
    void SetColor(Engine::Color color);
    int Price() const { return price_; }
    void UpdateValues(const IconView& entry, const MaterialSettings& material);
    void UpdateCost(int price);
    // Selection frame on and the Installed look; off and the Cost look.
    void SetInstallState();
    void SetDefaultState();
    void SetSelected(bool selected);
    void OnClick();

    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Color color_ = Engine::Color::white;
    int price_ = 0;
    ListenerBinding click_;
};

} // namespace Client
