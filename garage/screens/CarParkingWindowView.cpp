/*
 * Runs the garage hub window between OnEnable, which sets the scene up and binds the buttons, and
 * OnDisable, which drops those bindings. Clicks that lead to another screen pass through Open,
 * which runs the opener first and then adjusts cameras, button group and characters. The exclusive
 * flag is read on enable and decides which handlers three of the buttons get, so Constructor has
 * to run before OnEnable for the flag to be found.
 */
#include "garage/screens/CarParkingWindowView.h"

#include "core/GameSession.h"
#include "core/GameSystem.h"
#include "core/catalog/CarShopData.h"
#include "engine/log/Debug.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "garage/screens/CarParkingView.h"
#include "ui/BuyButtonGroup.h"
#include "ui/PopUpItemDialogBuilder.h"
#include "ui/WindowsManager.h"

namespace Game::MainMenu::Garage {

namespace {
// Toggles the scene object that holds the camera; an unset reference is skipped.
void SetCameraActive(const Engine::Ref<Engine::VirtualCamera>& camera, bool active) {
    if (Engine::VirtualCamera* c = camera.Get()) c->GetSceneObject().SetActive(active);
}
void SetObjectActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* o = object.Get()) o->SetActive(active);
}
} // namespace

void CarParkingWindowView::Constructor(GameSession& gameSession, GameSystem& gameSystem) {
    _gameSession = &gameSession;
    _gameSystem = &gameSystem;
}

void CarParkingWindowView::CheckForExclusiveCar() {
    // Cleared first, so each early return and an out-of-range index leave the car non-exclusive.
    // With 5 cars, index 4 reads its flag, while 5 or -1 keeps false.
    _isExclusiveCar = false;
    if (_gameSession == nullptr || _gameSystem == nullptr || _gameSystem->CarData == nullptr) return;
    const auto& cars = _gameSystem->CarData->CarItems;
    const int index = _gameSession->SelectedCarIndex();
    // A stale save may name a car the catalogue no longer has.
    if (index >= 0 && index < static_cast<int>(cars.size())) _isExclusiveCar = cars[static_cast<std::size_t>(index)].IsExclusive;
}

void CarParkingWindowView::OpenPopUpInfo() {
    if (PopUpItemDialogBuilder* builder = _popupDialogBuilder.Get()) builder->OpenDialog("This car can't upgraded");
}

void CarParkingWindowView::Open(const Opener& open, const char* screen, Cameras cameras, Group group) {
    // Returning here, before anything is touched, leaves cameras, button group and characters as
    // they were.
    if (!open) {
        Engine::Debug::LogError(std::string("[CarParkingWindow] No way to open ") + screen);
        return;
    }
    open();
    // The close-up camera goes on before the garage camera goes off, so with both set there is no
    // moment when neither is active.
    if (cameras == Cameras::CloseUp) {
        SetCameraActive(_mainBodyPartsCamera, true);
        SetCameraActive(_garageCamera, false);
    }
    if (BuyButtonGroup* buttons = _buttonGroup.Get()) {
        if (group == Group::Square) buttons->SetSquarePosition();
        else buttons->SetCubePosition();
    }
    DisableCharacter();
}

void CarParkingWindowView::CarParkingButtonClick() {
    // This opener is built in place and is never empty, so the check in Open cannot stop it.
    Open([] { if (WindowsManager* w = WindowsManager::Instance()) w->OpenWindow<CarParkingView>(); }, "CarParkingView",
         Cameras::CloseUp, Group::Square);
}
// The screen name only feeds the error log; the opener alone decides what opens.
void CarParkingWindowView::TuningButtonClick() { Open(OpenTuning, "PerformanceView", Cameras::CloseUp, Group::Square); }
void CarParkingWindowView::RimsButtonClick() { Open(OpenRims, "RimsView", Cameras::Unchanged, Group::Cube); }
void CarParkingWindowView::BodyKitsButtonClick() { Open(OpenBodyKits, "BodyPartsView", Cameras::Unchanged, Group::Square); }
void CarParkingWindowView::PaintButtonClick() { Open(OpenPaint, "PaintScreenView", Cameras::Unchanged, Group::Cube); }
void CarParkingWindowView::VinylButtonClick() { Open(OpenVinyl, "VinylScreenView", Cameras::Unchanged, Group::Cube); }

void CarParkingWindowView::DisableCharacter() {
    SetObjectActive(_maleCharacter, false);
    SetObjectActive(_femaleCharacter, false);
}

void CarParkingWindowView::OnBackButtonClick() {
    SetCameraActive(_garageCamera, false);
    // Runs before DisableButton: if going back disables this window at once, OnDisable enables the
    // group, and the call below still has the last word.
    if (WindowsManager* windows = WindowsManager::Instance()) windows->BackWindow();
    if (BuyButtonGroup* buttons = _buttonGroup.Get()) buttons->DisableButton();
}

void CarParkingWindowView::OnEnable() {
    SetCameraActive(_garageCamera, true);
    if (Engine::Button* shop = _shopButton.Get()) shop->SetInteractable(true);
    if (BuyButtonGroup* buttons = _buttonGroup.Get()) buttons->DisableButton();
    // Must come before the binding below, which picks handlers by this flag and keeps them until
    // the next OnEnable.
    CheckForExclusiveCar();
    _back.BindClick(BackButton(), [this] { OnBackButtonClick(); });
    _car.BindClick(_carParkingButton.Get(), [this] { CarParkingButtonClick(); });
    _tuning.BindClick(_tuningButton.Get(), [this] { TuningButtonClick(); });
    _rims.BindClick(_rimsButton.Get(), [this] { RimsButtonClick(); });
    // For an exclusive car, Paint shows the popup, while Tuning and Rims still open their screens.
    if (_isExclusiveCar) {
        _bodyKits.BindClick(_bodyKitsButton.Get(), [this] { OpenPopUpInfo(); });
        _paint.BindClick(_paintButton.Get(), [this] { OpenPopUpInfo(); });
        _vinyl.BindClick(_vinylButton.Get(), [this] { OpenPopUpInfo(); });
    } else {
        _bodyKits.BindClick(_bodyKitsButton.Get(), [this] { BodyKitsButtonClick(); });
        _paint.BindClick(_paintButton.Get(), [this] { PaintButtonClick(); });
        _vinyl.BindClick(_vinylButton.Get(), [this] { VinylButtonClick(); });
    }
}

void CarParkingWindowView::OnDisable() {
    // The handlers capture this window, so they are released whenever it is disabled; OnEnable
    // binds them anew.
    for (ListenerBinding* binding : {&_back, &_car, &_tuning, &_rims, &_bodyKits, &_paint, &_vinyl}) binding->Unbind();
    if (Engine::Button* shop = _shopButton.Get()) {
        shop->SetInteractable(true);
        shop->GetSceneObject().SetActive(false);
    }
    // Reverses the DisableButton call made in OnEnable.
    if (BuyButtonGroup* buttons = _buttonGroup.Get()) buttons->EnableButton();
}

} // namespace Game::MainMenu::Garage
