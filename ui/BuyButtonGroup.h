#pragma once
// The garage's buy-button block, whose height follows the open screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Button;
class RectTransform;
} // namespace Engine

class BuyButtonGroup : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> _rectTransform;
    float MoveY1 = 0.0f; // anchored height over the car, tuning and body-kit screens
    float MoveY2 = 0.0f; // over the rims, paint, vinyl and character screens
    Engine::UiEvent<> Clicked;
    Engine::Ref<Engine::Button> _button;

    // Finds the button on its own object.
    void OnCreate() override;
    // Bound to the button in the scene.
    void OnBuyButtonClick() { Clicked.Invoke(); }
    void EnableButton() { GetSceneObject().SetActive(true); }
    void DisableButton() { GetSceneObject().SetActive(false); }
    void SetSquarePosition() { SetY(MoveY1); }
    void SetCubePosition() { SetY(MoveY2); }

private:
    void SetY(float y);
};
