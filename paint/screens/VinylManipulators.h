#pragma once
// The touch tools of the vinyl screen that put a decal layer where the player wants it.
//
// VinylManipulatorComponent: a handle dragged over the car; a ray from the garage camera through
// the handle finds the car's surface and the decal jumps there, facing into it. On release the
// garage camera flies to a point in front of the decal. It carries the apply (confirm) and paint
// (colour picker) buttons.
// ScaleRotateDecalManipulator: its drag turns the decal (vertical) and resizes it (horizontal);
// the layer keeps the angle within 0..360 and each scale axis above its minimum.
// ScaleModeManipulatorButton: cycles which axes the resizing changes: both, height, width.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/TweenHandle.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiEvent.h"
#include "ui/ListenerBinding.h"

class ManualVircamControl;
namespace Engine {
class Button;
class Camera;
class Image;
class RectTransform;
class Transform;
struct Sprite;
} // namespace Engine
namespace Game::Core::Vinyls {
class VinylLayer;
}
namespace Client {
class VinylScreenView;
}

namespace Game::Core::UI {

// A view that can be shown and hidden and tells both.
class ViewComponent : public Engine::Component {
public:
    Engine::UiEvent<ViewComponent*> Showed, Hided;
    void Show();
    void Hide();
};

} // namespace Game::Core::UI

namespace Game::MainMenu::Garage {

class DecalFollower;

class VinylManipulatorComponent : public Game::Core::UI::ViewComponent,
                                  public Engine::IDragListener,
                                  public Engine::IPointerDownListener,
                                  public Engine::IPointerUpListener {
public:
    static constexpr float FlightSeconds = 0.8f;

    Engine::Ref<Engine::RectTransform> _rectTransform;
    int _layerMask = ~0;
    Engine::Ref<Engine::Button> _applyButton, _buyButton, _paintButton;
    Engine::Ref<ManualVircamControl> _vircamControl;
    float _cameraDistance = 5.0f;
    Engine::Ref<Engine::Camera> MainCamera;

    bool IsDecalSpawned() const { return _isDecalSpawned; }
    void SetIsDecalSpawned(bool value) { _isDecalSpawned = value; }
    Engine::Transform* DecalTransform() const { return _decalTransform.Get(); }

    void BindDecalTransform(Engine::Transform& transform);
    void OnApplyButtonClick();
    void OnPaintButtonClick();
    void OnDrag(Engine::PointerEvent& eventData) override;
    void OnPointerDown(Engine::PointerEvent& eventData) override;
    void OnPointerUp(Engine::PointerEvent& eventData) override;
    // The camera flight to the front of the decal.
    void UpdateCameraPosition();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CanMove(bool value);

    Engine::TweenHandle _cameraMoveTween, _cameraRotateTween;
    Engine::Ref<Engine::Transform> _decalTransform;
    Engine::Ref<Client::VinylScreenView> _vinylScreenView;
    bool _isDecalSpawned = false;
    Engine::Ref<DecalFollower> _follower;
    ListenerBinding apply_, paint_;
};

class ScaleRotateDecalManipulator : public Engine::Component,
                                    public Engine::IDragListener,
                                    public Engine::IPointerDownListener,
                                    public Engine::IPointerUpListener {
public:
    float _rotateSense = 0.1f; // degrees per pixel of vertical drag
    float _scaleSense = 0.1f;  // scale units per pixel of horizontal drag
    Engine::Ref<Game::Core::Vinyls::VinylLayer> _layerContainer;
    Engine::Ref<ManualVircamControl> _manualVircamControl;
    Engine::Vector3 ScaleAxis{1.0f, 1.0f, 1.0f};
    float RotateAngle = 0.0f;

    void AcceptVinyl(Game::Core::Vinyls::VinylLayer* layer) { _layerContainer = layer; }
    Engine::Vector3 Scale() const;
    void SetScale(Engine::Vector3 scale);
    // One drag step of (dx, dy) pixels.
    void Drag(Engine::Vector2 delta);

    void OnDrag(Engine::PointerEvent& eventData) override { Drag(eventData.Delta); }
    void OnPointerDown(Engine::PointerEvent& eventData) override;
    void OnPointerUp(Engine::PointerEvent& eventData) override;
};

class ScaleModeManipulatorButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _button;
    Engine::Ref<Engine::Image> _image; // the button's picture
    std::shared_ptr<const Engine::Sprite> _full, _horizontal, _vertical;
    Engine::Ref<ScaleRotateDecalManipulator> _scaleRotateDecalManipulator;

    void OnClick();
    // The next axis after `current` and the sprite that shows it.
    static Engine::Vector3 ResolveMode(Engine::Vector3 current);

    void OnCreate() override;

private:
    ListenerBinding click_;
};

} // namespace Game::MainMenu::Garage
