/*
 * Turns clicks on the two tool buttons into colours on the car and flags on the paint screen,
 * which sits on the same object and gives access to the car, the painting service and the part
 * tiles. The whole-car flag is held both here and as PaintFullCar on the screen, and the two are
 * written together. Enabling binds the clicks; disabling unbinds them and resets the toggle.
 */
#include "paint/screens/PaintToolController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "garage/BodyPartDetailView.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "paint/PaintingSystem.h"
#include "paint/screens/PaintScreenView.h"

namespace Client {

namespace {
void Show(Engine::Component* c, bool shown) {
    if (c) c->GetSceneObject().SetActive(shown);
}
} // namespace

void PaintToolController::OnCreate() { _paintScreenView = GetComponent<PaintScreenView>(); }

void PaintToolController::OnEnable() {
    _refresh.BindClick(_refreshButton.Get(), [this] { OnRefreshButtonClick(); });
    _carPainting.BindClick(_carPaintingButton.Get(), [this] { OnCarPaintingButtonClick(); });
}

void PaintToolController::OnDisable() {
    _refresh.Unbind();
    _carPainting.Unbind();
    ResetState();
}

void PaintToolController::ResetState() {
    if (Engine::Image* on = _carPaintingImage.Get()) on->SetColor(Engine::Color::white);
    _canPaintFullCar = false;
    if (PaintScreenView* screen = _paintScreenView.Get()) screen->PaintFullCar = false;
    Show(_carPaintingImage.Get(), false);
    Show(_noCarPaintingImage.Get(), true);
}

void PaintToolController::OnRefreshButtonClick() {
    PaintScreenView* screen = _paintScreenView.Get();
    if (screen == nullptr) return;
    screen->ResetColor();
    screen->IsIconColorClicked = true; // the picker stops its live preview
    PlayerBehaviour* car = screen->Car();
    PaintingSystem* paint = screen->PaintingStore();
    if (car == nullptr || paint == nullptr) return;
    const BodyPartsType current = screen->CurrentType();
    // A single part takes the colour the service returns for that part, and the other parts stay
    // as they are.
    if (current != BodyPartsType::Body) {
        car->ChangeDetailColor(current, paint->GetDefaultPartColor(screen->CarIndex(), current));
        return;
    }
    const Engine::Color body = paint->GetDefaultPartColor(screen->CarIndex(), BodyPartsType::Body);
    // The body's colour also goes to the parts that follow it. A tile with IsColored set keeps its
    // own colour, except the body's, whose mark is cleared first because the body is what is being
    // reset.
    for (const auto& ref : screen->DetailViews()) {
        BodyPartDetailView* tile = ref.Get();
        if (tile == nullptr) continue;
        if (tile->BodyPartsType == BodyPartsType::Body) tile->IsColored = false;
        else if (tile->IsColored) continue;
        car->ChangeDetailColor(tile->BodyPartsType, body);
    }
}

void PaintToolController::OnCarPaintingButtonClick() {
    _canPaintFullCar = !_canPaintFullCar;
    PaintScreenView* screen = _paintScreenView.Get();
    if (screen != nullptr) screen->PaintFullCar = _canPaintFullCar;
    Show(_carPaintingImage.Get(), _canPaintFullCar);
    Show(_noCarPaintingImage.Get(), !_canPaintFullCar);
    // The marks are cleared on switching off as well as on, so toggling twice does not bring them
    // back. A body reset after either click therefore recolours all the listed parts.
    if (screen != nullptr)
        for (const auto& ref : screen->DetailViews())
            if (BodyPartDetailView* tile = ref.Get()) tile->IsColored = false;
}

void PaintToolController::ShowCarPaintingIcon() { Show(_carPaintingButton.Get(), true); }
void PaintToolController::HideCarPaintingIcon() { Show(_carPaintingButton.Get(), false); }

} // namespace Client
