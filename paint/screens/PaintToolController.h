#pragma once
// The paint screen's two tool buttons, on the screen's own object: reset (the current part's colour
// leaves the cart and the car shows its stored paint again) and the whole-car toggle, which makes a
// whole-car colour cover the separately painted parts too; its two pictures show whether it is on.
// The toggle is off whenever the screen opens, and its button is shown only while the whole car is
// chosen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ListenerBinding.h"

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace Client {

class PaintScreenView;

class PaintToolController : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _refreshButton;
    Engine::Ref<Engine::Button> _carPaintingButton;
    Engine::Ref<Engine::Image> _carPaintingImage, _noCarPaintingImage;

    bool CanPaintFullCar() const { return _canPaintFullCar; }

    void ResetState();
    void OnRefreshButtonClick();
    void OnCarPaintingButtonClick();
    void ShowCarPaintingIcon();
    void HideCarPaintingIcon();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<PaintScreenView> _paintScreenView;
    bool _canPaintFullCar = false;
    ListenerBinding _refresh, _carPainting;
};

} // namespace Client
