/*
 * Fills a bar that shows where one vehicle statistic lies between the lowest and highest value of
 * the vehicles, and scrolls a list to follow the selected entry. A scale request reads its value,
 * stops whatever the gauge was running and starts a fill routine; a fill that finds no range yet
 * starts a second routine to measure it, and waits. A depth counter shared by the gauges decides,
 * at the moment of the request, whether the menu's busy flag is theirs to change. The list
 * follower is independent of the gauges and works frame by frame.
 */
#include "arcade/menus/garage/Gauges.h"

#include <algorithm>
#include <cmath>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/core/Progression.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/format/NumberFormat.h"
#include "engine/input/Input.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace Arcade {

std::function<float(int, int)> GaugeScale::carControllerValue;

namespace {
// One decimal, halves to the even neighbour, in the plain number form ("3.1", "5").
std::string OneDecimal(float value) {
    // nearbyint follows the current rounding mode, by default halves to even: 2.25 becomes 22.5,
    // then 22, and gives 2.2.
    const float rounded = std::nearbyint(value * 10.0f) / 10.0f;
    // A small negative such as -0.04 rounds to negative zero; the comparison swaps it for plain
    // zero before it becomes text.
    return Engine::NumberFormat::RoundTrip(rounded == 0.0f ? 0.0f : rounded);
}
} // namespace

void GaugeScale::Busy(bool value) const {
    if (reportsThroughBusyFlag_ && InfoPlayerKQ::instance) InfoPlayerKQ::instance->b_IsPageCustomPartInProcess = value;
}

void GaugeScale::RegisterOperations() {
    using R = Engine::MethodRegistry;
    R::Register("NewScaleUsingCarParams", &GaugeScale::NewScaleUsingCarParams);
    R::Register("NewScale", &GaugeScale::NewScale);
    R::Register("InitScale", &GaugeScale::InitScale);
    R::Register("StopScale", &GaugeScale::StopScale);
}

void GaugeScale::OnCreate() { RegisterOperations(); }

// An assigned rect wins over the parent object's RectTransform. InitGaugeRoutine stores the bar it
// finds in rect, so later calls no longer depend on the parent.
Engine::RectTransform* GaugeScale::Bar() const {
    if (Engine::RectTransform* r = rect.Get()) return r;
    Engine::Transform* parent = GetSceneObject().GetTransform().Parent();
    return parent ? parent->GetSceneObject().GetComponent<Engine::RectTransform>() : nullptr;
}

void GaugeScale::SetWidth(float share) {
    Engine::RectTransform* bar = Bar();
    if (!bar) return;
    // Until the range is measured, the bar's present width stands in for the full one. A full
    // width of 200 and a share of 0.25 give 50; the height is kept.
    const Engine::Vector2 full = b_Init ? refSizeDelta : bar->SizeDelta();
    bar->SetSizeDelta({full.x * share, bar->SizeDelta().y});
}

float GaugeScale::BarShare() const {
    const Engine::RectTransform* bar = Bar();
    if (!bar || !b_Init || refSizeDelta.x == 0.0f) return 0.0f;
    return bar->SizeDelta().x / refSizeDelta.x;
}

float GaugeScale::ReturnParamValue(int vehicleID, float selectedParam) {
    const InfoVehicle* vehicles = InfoVehicle::instance.Get();
    // Answered before the list check, so the hook receives vehicleID without a range check. The
    // comparisons are exact: a selectedParam of 2.5 matches no statistic and gives 0.
    if (selectedParam == 8.0f || selectedParam == 9.0f || selectedParam == 10.0f)
        return carControllerValue ? carControllerValue(vehicleID, static_cast<int>(selectedParam)) : 0.0f;
    if (!vehicles || vehicleID < 0 || vehicleID >= static_cast<int>(vehicles->vehicleParametersInGameList.size())) return 0.0f;
    const auto& v = vehicles->vehicleParametersInGameList[static_cast<std::size_t>(vehicleID)];
    if (selectedParam == 0.0f) return static_cast<float>(v.vehicleCategory);
    if (selectedParam == 1.0f) return v.speed;
    if (selectedParam == 2.0f) return static_cast<float>(v.damageResistance);
    if (selectedParam == 3.0f) return v.boosterDuration;
    if (selectedParam == 4.0f) return v.boosterCooldown;
    if (selectedParam == 5.0f) return v.coinMultiplier;
    if (selectedParam == 6.0f) return static_cast<float>(v.cost);
    if (selectedParam == 7.0f) return v.boosterPower;
    return 0.0f;
}

float GaugeScale::ReturnVehicleValue(float selectedParam) const {
    const InfoVehicle* vehicles = InfoVehicle::instance.Get();
    // Vehicle 0 is the fallback for a player who has not chosen yet and for an unlisted
    // vehicleToSelect.
    int id = 0;
    if (vehicles) {
        const auto& chosen = vehicles->listSelectedVehicles;
        if (vehicleToSelect == 0) id = vehicles->currentVehicleDisplayedInTheGarage;
        else if (vehicleToSelect == 1) id = chosen.empty() ? 0 : chosen[0];
        else if (vehicleToSelect == 2) id = chosen.size() < 2 ? 0 : chosen[1];
    }
    return ReturnParamValue(id, selectedParam);
}

void GaugeScale::NewScaleUsingCarParams(float selectedParam) {
    if (!GetSceneObject().ActiveInHierarchy()) return;
    const float value = ReturnVehicleValue(selectedParam);
    StopAllRoutines();
    // Decided now and stored, because the routine runs on after the vehicle event has ended and
    // the depth is back to 0.
    reportsThroughBusyFlag_ = vehicleEventDepth_ == 0;
    // StopAllRoutines may have cut off a running measurement. Falling back to b_Init lets the next
    // fill start it again; left true, that fill would wait for ever.
    rangeStarted_ = b_Init;
    StartRoutine(scaleRectTransformRoutine(value, selectedParam));
}

// Takes a value from the caller instead of a vehicle. If no range exists yet, it is measured over
// statistic 0, the category.
void GaugeScale::NewScale(float value) {
    if (!GetSceneObject().ActiveInHierarchy()) return;
    StopAllRoutines();
    reportsThroughBusyFlag_ = vehicleEventDepth_ == 0;
    rangeStarted_ = b_Init;
    StartRoutine(scaleRectTransformRoutine(value, 0.0f));
}

// Here value is a share of the full width, not a statistic: the bar jumps to it without a fill.
void GaugeScale::InitScale(float value) {
    reportsThroughBusyFlag_ = vehicleEventDepth_ == 0;
    Busy(true);
    StopAllRoutines();
    rangeStarted_ = b_Init;
    SetWidth(value);
    Busy(false);
}

void GaugeScale::StopScale() {
    reportsThroughBusyFlag_ = vehicleEventDepth_ == 0;
    Busy(true);
    // The bar stays at the width it had reached. A fill stopped while waiting for its range can no
    // longer clear the busy flag, so that is done below.
    StopAllRoutines();
    rangeStarted_ = b_Init;
    Busy(false);
}

Engine::Routine GaugeScale::InitGaugeRoutine(float selectedParam) {
    co_await Engine::Wait::Until([] {
        const DataRef* data = DataRef::instance.Get();
        const InfoVehicle* vehicles = InfoVehicle::instance.Get();
        return data && vehicles && data->vehicleGlobalData.carParametersList.size() == vehicles->vehicleParametersInGameList.size();
    });
    const int count = static_cast<int>(InfoVehicle::instance->vehicleParametersInGameList.size());
    float lowest = 0.0f, highest = 0.0f;
    for (int i = 0; i < count; ++i) {
        float v = ReturnParamValue(i, selectedParam);
        // Inverted statistics are ranked by their reciprocal, so a smaller value gives a longer
        // bar: 2, 4 and 5 become 0.5, 0.25 and 0.2. Zero stays 0 to avoid the division.
        if (bInvert) v = v != 0.0f ? 1.0f / v : 0.0f;
        // The first vehicle seeds both ends; starting from 0 would pin the lowest value of
        // positive statistics to 0.
        lowest = i == 0 ? v : std::min(lowest, v);
        highest = i == 0 ? v : std::max(highest, v);
    }
    if (Engine::RectTransform* bar = Bar()) {
        rect = Engine::Ref<Engine::RectTransform>(bar);
        // The full width has to be read before the fill empties the bar, which is why the fill
        // waits for b_Init first.
        refSizeDelta = bar->SizeDelta();
    }
    maxValue = highest;
    // Lowering the minimum keeps the weakest vehicle's bar from being empty: with values from 100
    // to 200 and a ratio of 0.7 it is 70, so 100 fills 30/130, about 0.23.
    minValue = lowest * minRatio;
    // Set last: from here on SetWidth relies on refSizeDelta, and waiting fills go on.
    b_Init = true;
}

Engine::Routine GaugeScale::scaleRectTransformRoutine(float value, float paramID) {
    if (!b_Init) {
        if (!rangeStarted_) {
            rangeStarted_ = true;
            StartRoutine(InitGaugeRoutine(paramID));
        }
        co_await Engine::Wait::Until([this] { return b_Init; });
    }
    SetWidth(0.0f);
    // Released before the delay and the fill, so the menu is not held up by the animation.
    Busy(false);
    t = 0.0f;
    while (t < delay) {
        if (!PauseManager::IsGamePaused()) t += Engine::Time::deltaTime() / delay;
        co_await Engine::Wait::NextFrame();
    }
    // With a minimum of 70 and a maximum of 200, a value of 150 gives 80/130, about 0.62 of the
    // bar.
    const float range = maxValue - minValue;
    const float v = bInvert ? (value != 0.0f ? 1.0f / value : 0.0f) : value;
    // With every vehicle at the same value there is no range to place it in: a full bar.
    const float scaled = range != 0.0f ? (v - minValue) / range : 1.0f;
    t = 0.0f;
    while (t < scaleSpeed) {
        if (!PauseManager::IsGamePaused()) {
            t += scaleSpeed > 0.0f ? Engine::Time::deltaTime() / scaleSpeed : 1.0f;
            const float d = scaleCurve.Evaluate(scaleSpeed > 0.0f ? t / scaleSpeed : 1.0f);
            SetWidth(d * scaled);
            // The text counts up with the bar and shows its share times the multiplier, not the
            // raw statistic: 0.62 with a multiplier of 5 ends at "3.1".
            if (CurrentText* text = txtInfo.Get())
                text->DisplayTextComponent(&text->GetSceneObject(), OneDecimal(d * scaled * multiplierRangeTextValue), false);
        }
        co_await Engine::Wait::NextFrame();
    }
}

void UpDown::Start() {
    Engine::ScrollView* view = _ScrollView.Get();
    if (!view) view = GetSceneObject().GetComponent<Engine::ScrollView>();
    if (!view) return;
    _ScrollView = Engine::Ref<Engine::ScrollView>(view);
    if (auto* r = view->GetSceneObject().GetComponent<Engine::RectTransform>()) _ScrollViewHeight = r->SizeDelta().y;
    if (view->Content()) _content = Engine::Ref<Engine::RectTransform>(view->Content());
}

void UpDown::Update() {
    Engine::EventSystem* events = Engine::EventSystem::Current();
    if (!events) return;
    if (Engine::Input::MouseScrollDelta().y != 0.0f) {
        // Wheel scrolling drops the selection; otherwise the code below would pull the list back
        // to the selected entry.
        events->SetSelectedSceneObject(nullptr);
        return;
    }
    Engine::SceneObject* selected = events->CurrentSelectedSceneObject();
    Engine::RectTransform* content = _content.Get();
    Engine::ScrollView* view = _ScrollView.Get();
    if (!selected || !content || !view) return;
    Engine::Transform* p1 = selected->GetTransform().Parent();
    Engine::Transform* p2 = p1 ? p1->Parent() : nullptr;
    Engine::Transform* p3 = p2 ? p2->Parent() : nullptr;
    // Follows a selection exactly three levels below the content; p2 is then the entry that lies
    // directly in it.
    if (!p3 || &p3->GetSceneObject() != &content->GetSceneObject()) return;
    const float refY = _RefPos ? _RefPos->GetSceneObject().GetTransform().LocalPosition().y : 0.0f;
    // The entry's distance below the reference. With a reference at 0, an entry at -700 and the
    // content at 200 it is 500; in a view 400 high that moves the list one step, repeated each
    // frame until the entry is within bounds.
    const float a = refY - p2->LocalPosition().y - content->GetSceneObject().GetTransform().LocalPosition().y;
    if (a < 15.0f) view->SetVerticalNormalizedPosition(view->VerticalNormalizedPosition() + ScrollMovement);
    else if (a > _ScrollViewHeight) view->SetVerticalNormalizedPosition(view->VerticalNormalizedPosition() - ScrollMovement);
}

} // namespace Arcade
