/*
 * Lets the player place, turn, resize and confirm one decal layer on the car by touch. A drag on
 * the move handle casts a ray into the scene and puts the decal on the surface it hits; release
 * starts a camera flight to face it, and apply hands the layer to the stand and, if unpaid, to the
 * cart. The turn and resize handle works on the layer itself, along the axes chosen by the mode
 * button. Both handles share the garage camera's CanMove flag, which they clear on press so that a
 * finger on a handle doesn't also move the camera. BindDecalTransform has to run before the move
 * handle has a decal to act on.
 */
#include "paint/screens/VinylManipulators.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Ease.h"
#include "engine/render/Screen.h"
#include "engine/render/Tweens.h"
#include "engine/render/TweenShortcuts.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "garage/VinylStand.h"
#include "garage/cameras/ManualVircamControl.h"
#include "paint/DecalFollower.h"
#include "paint/VinylLayer.h"
#include "paint/screens/VinylCategoryPanel.h"
#include "paint/screens/VinylScreenView.h"
#include "paint/screens/VinylViews.h"

namespace Game::Core::UI {

// The object is already active when the listeners run, so they can work with a live view.
void ViewComponent::Show() {
    GetSceneObject().SetActive(true);
    Showed.Invoke(this);
}

void ViewComponent::Hide() {
    GetSceneObject().SetActive(false);
    Hided.Invoke(this);
}

} // namespace Game::Core::UI

namespace Game::MainMenu::Garage {

namespace {

// Compared with squared distances, so the real tolerance is about 0.00001 per colour or axis
// vector.
constexpr float kEqualEpsilon = 9.99999944E-11f;

// Accepts null, so a button left unassigned is skipped.
void ShowWidget(Engine::Component* widget, bool shown) {
    if (widget != nullptr) widget->GetSceneObject().SetActive(shown);
}

bool SameColor(Engine::Color a, Engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < kEqualEpsilon;
}

// The ray from `camera` through a screen point in pixels (origin bottom left).
Engine::Ray ScreenRay(const Engine::Camera& camera, Engine::Vector2 point) {
    const float w = static_cast<float>(Engine::Screen::Width()), h = static_cast<float>(Engine::Screen::Height());
    // Falls back to the screen's shape when the camera reports no aspect, and to a square when the
    // height is zero, so the division can't fail.
    const float aspect = camera.Aspect() > 0.0f ? camera.Aspect() : (h > 0.0f ? w / h : 1.0f);
    const float t = std::tan(camera.FieldOfView() * 0.5f * Engine::Math::Deg2Rad);
    // Maps pixels to -1..1 from the centre. On a 1920x1080 screen, (960, 540) gives (0, 0),
    // straight ahead, and (1920, 540) gives (1, 0), the right edge.
    const float nx = w > 0.0f ? 2.0f * point.x / w - 1.0f : 0.0f, ny = h > 0.0f ? 2.0f * point.y / h - 1.0f : 0.0f;
    const Engine::Transform& tr = camera.GetTransform();
    // The field of view is taken as vertical, so only the sideways part is multiplied by the
    // aspect.
    const Engine::Vector3 dir = (tr.Forward() + tr.Right() * (nx * t * aspect) + tr.Up() * (ny * t)).Normalized();
    return Engine::Ray{tr.Position(), dir};
}

} // namespace

void VinylManipulatorComponent::OnCreate() {
    if (!_rectTransform) _rectTransform = GetComponent<Engine::RectTransform>();
    _vinylScreenView = GetComponentInParent<Client::VinylScreenView>(true);
}

void VinylManipulatorComponent::CanMove(bool value) {
    if (ManualVircamControl* camera = _vircamControl.Get()) camera->CanMove = value;
}

void VinylManipulatorComponent::OnEnable() {
    if (Client::VinylScreenView* screen = _vinylScreenView.Get())
        if (Engine::VirtualCamera* camera = screen->VirtualCamera.Get()) camera->GetSceneObject().SetActive(true);
    apply_.BindClick(_applyButton.Get(), [this] { OnApplyButtonClick(); });
    paint_.BindClick(_paintButton.Get(), [this] { OnPaintButtonClick(); });
}

// Stops a flight in progress, so the tweens don't keep steering the camera after the handle is
// disabled.
void VinylManipulatorComponent::OnDisable() {
    CanMove(false);
    apply_.Unbind();
    paint_.Unbind();
    _cameraMoveTween.Kill();
    _cameraRotateTween.Kill();
}

// Makes the given decal the one this handle moves, and flies the camera to it. The stand's
// CurrentVinyl must already be the matching layer, because the paint button is decided from that
// layer's colour and not from the transform.
void VinylManipulatorComponent::BindDecalTransform(Engine::Transform& transform) {
    _decalTransform = &transform;
    Show();
    _follower = transform.GetSceneObject().GetComponent<DecalFollower>();
    Client::VinylScreenView* screen = _vinylScreenView.Get();
    if (screen != nullptr) screen->CurrentDecal = _follower;
    // Only white decals can be painted.
    bool white = false;
    if (screen != nullptr && screen->VinylStand() != nullptr)
        if (Game::Core::Vinyls::VinylLayer* layer = screen->VinylStand()->CurrentVinyl(); layer != nullptr && layer->Decal() != nullptr)
            white = SameColor(layer->Color(), Engine::Color::white);
    ShowWidget(_paintButton.Get(), white);
    if (DecalFollower* follower = _follower.Get()) follower->BindDecalTransform(transform);
    if (ManualVircamControl* camera = _vircamControl.Get()) camera->SetDecalPosition(transform.Position());
    UpdateCameraPosition();
}

// The handle moves by the drag even when the ray misses the car; the decal then stays at its last
// hit until the ray finds a surface again.
void VinylManipulatorComponent::OnDrag(Engine::PointerEvent& eventData) {
    CanMove(false);
    Engine::RectTransform* rect = _rectTransform.Get();
    if (rect == nullptr) return;
    rect->SetAnchoredPosition(rect->AnchoredPosition() + eventData.Delta);
    Engine::Camera* camera = MainCamera.Get();
    Engine::Transform* decal = _decalTransform.Get();
    if (camera == nullptr || decal == nullptr) return;
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(ScreenRay(*camera, rect->AnchoredPosition()), hit, Engine::Physics::Infinity, _layerMask)) return;
    decal->SetPosition(hit.point);
    // The normal points out of the surface, so its negative makes the decal face into the car.
    // UpdateCameraPosition relies on this direction.
    decal->SetForward(-hit.normal);
    if (ManualVircamControl* vircam = _vircamControl.Get()) vircam->SetDecalPosition(decal->Position());
}

void VinylManipulatorComponent::OnPointerDown(Engine::PointerEvent&) { CanMove(false); }

void VinylManipulatorComponent::OnPointerUp(Engine::PointerEvent&) {
    if (DecalFollower* follower = _follower.Get()) follower->Follow();
    UpdateCameraPosition();
    if (Engine::RectTransform* rect = _rectTransform.Get())
        if (Engine::Transform* decal = _decalTransform.Get()) rect->SetAnchoredPosition({decal->Position().x, decal->Position().y});
}

// Restarts the flight from wherever the camera is now. The old tweens are killed first, or two
// flights would pull the same transform to different places.
void VinylManipulatorComponent::UpdateCameraPosition() {
    _cameraMoveTween.Kill();
    _cameraRotateTween.Kill();
    ManualVircamControl* vircam = _vircamControl.Get();
    Engine::Transform* decal = _decalTransform.Get();
    Engine::VirtualCamera* camera = vircam != nullptr ? vircam->virtualCamera.Get() : nullptr;
    if (camera == nullptr || decal == nullptr) return;
    const Engine::Vector3 at = decal->Position();
    // Backing off against the decal's forward ends outside the car. A decal at (0, 1, 2) facing
    // (0, 0, -1) at distance 5 gives (0, 1.5, 7), so the camera looks slightly down at it.
    const Engine::Vector3 target = at + Engine::Vector3{0.0f, 0.5f, 0.0f} - decal->Forward() * _cameraDistance;
    Engine::Transform& cam = camera->GetTransform();
    _cameraMoveTween = Engine::DOMove(cam, target, FlightSeconds).SetEase(Engine::Ease::OutCubic);
    const Engine::Quaternion from = cam.Rotation();
    const Engine::Quaternion to = Engine::Quaternion::LookRotation((at - target).Normalized());
    Engine::Ref<Engine::Transform> camRef(&cam);
    Engine::Ref<VinylManipulatorComponent> self(this);
    // Shared by the getter and setter lambdas, which outlive this call. The tween runs a plain
    // 0..1 value that drives the Slerp, with the same length and ease as the move, so both finish
    // together.
    auto progress = std::make_shared<float>(0.0f);
    _cameraRotateTween = Engine::Tweens::To([progress] { return *progress; },
                                            [progress, camRef, from, to](float t) {
                                                *progress = t;
                                                if (Engine::Transform* c = camRef.Get()) c->SetRotation(Engine::Quaternion::Slerp(from, to, t));
                                            },
                                            1.0f, FlightSeconds)
                             .SetEase(Engine::Ease::OutCubic)
                             .SetTarget(this)
                             .OnComplete([self, at] {
                                 // Checked again because the handle may be gone by the time the
                                 // flight ends.
                                 VinylManipulatorComponent* handle = self.Get();
                                 if (handle == nullptr) return;
                                 handle->CanMove(true);
                                 if (ManualVircamControl* v = handle->_vircamControl.Get()) v->SetDecalPosition(at);
                                 Engine::Debug::Log("Camera synced with decal position");
                             });
}

void VinylManipulatorComponent::OnApplyButtonClick() {
    Client::VinylScreenView* screen = _vinylScreenView.Get();
    ShowWidget(_buyButton.Get(), false);
    Hide();
    _isDecalSpawned = false;
    if (screen == nullptr) return;
    if (Client::VinylCategoryPanel* panel = screen->GetVinylCategoryPanel()) panel->OffState();
    if (Client::VinylViewItem* tile = screen->CurrentItem()) tile->CostState();
    // Comes after Hide because OnDisable clears the flag; in the reverse order, hiding could lock
    // the camera again.
    CanMove(true);
    Client::VinylStand* stand = screen->VinylStand();
    Game::Core::Vinyls::VinylLayer* layer = stand != nullptr ? stand->CurrentVinyl() : nullptr;
    // An applied layer stops here, so a second press can't add it to the cart or to the stand's
    // list twice.
    if (layer == nullptr || layer->IsApplied) return;
    layer->IsApplied = true;
    // Without a selected tile the layer keeps its Id and skips the cart, but still joins the
    // stand's layers.
    if (Client::VinylViewItem* tile = screen->CurrentItem()) {
        layer->Id = tile->GetIndex();
        if (!layer->IsBought) screen->AddToCart(*layer, tile->GetIndex(), tile->VinylCost, tile->WalletType);
    }
    screen->ShowRowCount();
    stand->VinylLayers.emplace_back(layer);
}

void VinylManipulatorComponent::OnPaintButtonClick() {
    Client::VinylScreenView* screen = _vinylScreenView.Get();
    if (screen == nullptr) return;
    screen->ShowSVL(true);
    // Takes the same path as a press on the colour tab.
    if (Client::VinylCategoryPanel* panel = screen->GetVinylCategoryPanel()) panel->OnColorButtonClick();
}

// --- turn and resize ---

Engine::Vector3 ScaleRotateDecalManipulator::Scale() const {
    // With no layer or no decal, the answer is the neutral scale of 1.
    Game::Core::Vinyls::VinylLayer* layer = _layerContainer.Get();
    return layer != nullptr && layer->Decal() != nullptr ? layer->Scale() : Engine::Vector3{1.0f, 1.0f, 1.0f};
}

void ScaleRotateDecalManipulator::SetScale(Engine::Vector3 scale) {
    if (Game::Core::Vinyls::VinylLayer* layer = _layerContainer.Get(); layer != nullptr && layer->Decal() != nullptr) layer->SetScale(scale);
}

void ScaleRotateDecalManipulator::Drag(Engine::Vector2 delta) {
    Game::Core::Vinyls::VinylLayer* layer = _layerContainer.Get();
    if (layer == nullptr || layer->Decal() == nullptr) return;
    // Kept in one turn, as the layer keeps its angle, so a long drag never grows without bound.
    RotateAngle = std::fmod(RotateAngle + delta.y * _rotateSense, 360.0f);
    // fmod keeps the sign of its input: from 5 degrees, a drag of -100 pixels at 0.1 gives -5,
    // which becomes 355.
    if (RotateAngle < 0.0f) RotateAngle += 360.0f;
    layer->SetAngle(RotateAngle);
    const Engine::Vector3 s = layer->Scale();
    // Adds the same amount to each enabled axis, so it doesn't keep proportions: 10 pixels at 0.1
    // turn (2, 1) into (3, 2), or into (2, 2) when ScaleAxis is (0, 1, 0). Depth is left alone.
    layer->SetScale({s.x + delta.x * _scaleSense * ScaleAxis.x, s.y + delta.x * _scaleSense * ScaleAxis.y, s.z});
}

void ScaleRotateDecalManipulator::OnPointerDown(Engine::PointerEvent&) {
    if (ManualVircamControl* camera = _manualVircamControl.Get()) camera->CanMove = false;
}

// Gives the camera back at once, since this handle starts no flight that would do it later.
void ScaleRotateDecalManipulator::OnPointerUp(Engine::PointerEvent&) {
    if (ManualVircamControl* camera = _manualVircamControl.Get()) camera->CanMove = true;
}

// --- scale mode ---

Engine::Vector3 ScaleModeManipulatorButton::ResolveMode(Engine::Vector3 current) {
    auto same = [](Engine::Vector3 a, Engine::Vector3 b) { return (a - b).SqrMagnitude() < kEqualEpsilon; };
    if (same(current, {1, 1, 1})) return {0, 1, 0};
    if (same(current, {0, 1, 0})) return {1, 0, 0};
    // Reached from width only, and also from any unexpected axis, so the cycle always finds its
    // way back to both.
    return {1, 1, 1};
}

void ScaleModeManipulatorButton::OnCreate() {
    if (!_button) _button = GetComponent<Engine::Button>();
    if (!_image) _image = GetComponent<Engine::Image>();
    click_.BindClick(_button.Get(), [this] { OnClick(); });
}

void ScaleModeManipulatorButton::OnClick() {
    ScaleRotateDecalManipulator* handle = _scaleRotateDecalManipulator.Get();
    if (handle == nullptr) return;
    const Engine::Vector3 next = ResolveMode(handle->ScaleAxis);
    handle->ScaleAxis = next;
    // Exact comparison with zero works because ResolveMode returns literal zeros and ones. The
    // picture shows the mode just chosen, not the one a further click would bring.
    const auto& sprite = next.x == 0.0f ? _vertical : next.y == 0.0f ? _horizontal : _full;
    if (Engine::Image* image = _image.Get()) image->SetSprite(sprite);
}

} // namespace Game::MainMenu::Garage
