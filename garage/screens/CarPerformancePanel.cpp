/*
 * Shows the ratings of the car on the stand as texts and animated bars, and previews what one more
 * tuning level would bring. While enabled, the panel listens twice to the stand's
 * CarPerformanceUpdated: one handler writes names and numbers, the other moves the bars, and both
 * take fresh figures from CarRatings::Of. FakeFillBar draws a preview over that without storing a
 * level, and leaves one CanUpdate flag false to mark the previewed kind. The next text update
 * reads those flags.
 */
#include "garage/screens/CarPerformancePanel.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/log/Debug.h"
#include "engine/log/Exceptions.h"
#include "engine/render/Ease.h"
#include "engine/render/TweenHandle.h"
#include "engine/render/TweenShortcuts.h"
#include "engine/render/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "garage/screens/CarRatings.h"

// 250 gives "250" and 250.6 gives "250.6". to_chars writes no terminating zero, so the string is
// cut at result.ptr.
std::string CarPerformancePanel::Plain(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string CarPerformancePanel::F2(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

void CarPerformancePanel::SetAllFlags(bool value) {
    CanUpdateSpeed = CanUpdateTurbo = CanUpdateTires = CanUpdateTransmission = CanUpdateSuspension = CanUpdateNitro = value;
}

void CarPerformancePanel::OnEnable() {
    // Raised before the first draw, so a preview left from the last time the panel was open starts
    // no text tweens in the calls below.
    SetAllFlags(true);
    CarStand* stand = _carStand.Get();
    if (stand == nullptr) return;
    _updated.Bind(stand, stand->CarPerformanceUpdated, [this](PlayerBehaviour* car) { OnCarPerformanceUpdated(car); });
    _animated.Bind(stand, stand->CarPerformanceUpdated, [this](PlayerBehaviour* car) { OnCarPerformanceAnimated(car); });
    // The bindings only report later changes, so the current car is drawn at once; both handlers
    // return on a null car.
    OnCarPerformanceUpdated(stand->CurrentCar());
    OnCarPerformanceAnimated(stand->CurrentCar());
}

void CarPerformancePanel::OnDisable() {
    _updated.Unbind();
    _animated.Unbind();
}

void CarPerformancePanel::OnCarPerformanceUpdated(PlayerBehaviour* car) {
    if (car == nullptr) return;
    const CarRatings r = CarRatings::Of(*car, _carStand ? _carStand->GameSession() : nullptr);
    if (_carNameText) _carNameText->SetText(car->GetCarName());
    if (_carSubNameText) _carSubNameText->SetText(car->GetCarSubName());
    if (_carMaxSpeedText) _carMaxSpeedText->SetText(Plain(r.Speed));
    if (_carBoostText) _carBoostText->SetText(Plain(r.Boost));
    if (_carControlText) _carControlText->SetText(Plain(r.Control));
    if (_carNitroText) _carNitroText->SetText(Plain(r.Nitro));
    // FakeFillBar lowers the flag of the kind it previewed. AnimateText with equal ends then
    // rewrites the label with two decimals, so a 2.5 set above as "2.5" becomes "2.50".
    if (!CanUpdateSpeed || !CanUpdateTurbo) AnimateText(_carMaxSpeedText.Get(), r.Speed, r.Speed);
    if (!CanUpdateTires || !CanUpdateSuspension) AnimateText(_carBoostText.Get(), r.Boost, r.Boost);
    if (!CanUpdateTransmission) AnimateText(_carControlText.Get(), r.Control, r.Control);
    if (!CanUpdateNitro) AnimateText(_carNitroText.Get(), r.Nitro, r.Nitro);
}

float CarPerformancePanel::Fraction(float value) const {
    // An unset scale shows full bars instead of dividing by zero. With a scale of 400, a rating of
    // 250 gives 0.625.
    if (MaxValues <= 0.0f) return 1.0f;
    return std::clamp(value / MaxValues, 0.0f, 1.0f);
}

void CarPerformancePanel::Fill(Engine::Image* bar, float fraction) {
    if (bar == nullptr) return;
    // Clamped here as well, because the nitro fraction arrives as a bare quotient.
    Engine::DOFillAmount(*bar, std::clamp(fraction, 0.0f, 1.0f), AnimationSeconds).SetEase(Engine::Ease::Linear);
}

void CarPerformancePanel::OnCarPerformanceAnimated(PlayerBehaviour* car) {
    if (car == nullptr) return;
    const CarRatings r = CarRatings::Of(*car, _carStand ? _carStand->GameSession() : nullptr);
    Fill(_maxSpeedImage.Get(), Fraction(r.Speed));
    Fill(_boostImage.Get(), Fraction(r.Boost));
    Fill(_controlImage.Get(), Fraction(r.Control));
    Fill(_nitroImage.Get(), r.Nitro / NitroLevels);
}

// The kind is checked before the car, so a bad value throws even with no car. The stored ratings
// are drawn first, then one bar and label move on to the raised value. Repeated calls start from
// the stored level again, so previews do not add up.
void CarPerformancePanel::FakeFillBar(PlayerBehaviour* car, PerformanceName performanceName) {
    const int kind = static_cast<int>(performanceName);
    if (kind < 0 || kind > static_cast<int>(PerformanceName::Nitro)) throw Engine::ArgumentOutOfRangeException("performanceName");
    if (car == nullptr) return;
    OnCarPerformanceUpdated(car);
    const CarRatings r = CarRatings::Of(*car, _carStand ? _carStand->GameSession() : nullptr);
    float step = 1.0f;
    if (performanceName != PerformanceName::Nitro) {
        const CarPerformanceData* data = CarRatings::PerformanceData(*car);
        if (data == nullptr || kind >= static_cast<int>(data->CarPerformanceItems.size())) {
            Engine::Debug::LogError("[Performance] The car's tuning catalogue has no entry " + std::to_string(kind));
            return;
        }
        // The entry is picked by position, so the catalogue must list its items in PerformanceName
        // order. Nitro skips the lookup and goes up by one whole level.
        step = data->CarPerformanceItems[static_cast<std::size_t>(kind)].UpgradeValue;
    }
    Engine::Image* bar = nullptr;
    Engine::Text* label = nullptr;
    // The pairing of kinds and ratings is fixed here, while CarRatings::Of takes it from each
    // item's performanceType; the two must agree, or the preview moves a different bar from the
    // stored level.
    switch (performanceName) {
    case PerformanceName::Engine:
    case PerformanceName::Turbo:
        _oldValue = r.Speed;
        bar = _maxSpeedImage.Get();
        label = _carMaxSpeedText.Get();
        break;
    case PerformanceName::Tires:
    case PerformanceName::Suspension:
        _oldValue = r.Boost;
        bar = _boostImage.Get();
        label = _carBoostText.Get();
        break;
    case PerformanceName::Transmission:
        _oldValue = r.Control;
        bar = _controlImage.Get();
        label = _carControlText.Get();
        break;
    case PerformanceName::Nitro:
        _oldValue = r.Nitro;
        bar = _nitroImage.Get();
        label = _carNitroText.Get();
        break;
    }
    _newValue = _oldValue + step;
    Fill(bar, performanceName == PerformanceName::Nitro ? _newValue / NitroLevels : Fraction(_newValue));
    if (performanceName == PerformanceName::Engine)
        Engine::Debug::Log("Old value: " + Plain(_oldValue) + ", new value: " + Plain(_newValue));
    AnimateText(label, _oldValue, _newValue);
    SetAllFlags(true);
    switch (performanceName) {
    case PerformanceName::Engine: CanUpdateSpeed = false; break;
    case PerformanceName::Turbo: CanUpdateTurbo = false; break;
    case PerformanceName::Tires: CanUpdateTires = false; break;
    case PerformanceName::Transmission: CanUpdateTransmission = false; break;
    case PerformanceName::Suspension: CanUpdateSuspension = false; break;
    case PerformanceName::Nitro: CanUpdateNitro = false; break;
    }
}

void CarPerformancePanel::AnimateText(Engine::Text* label, float oldValue, float newValue) {
    if (label == nullptr) return;
    label->SetText(F2(oldValue));
    Engine::Ref<Engine::Text> target(label);
    // Getter and setter share this number, which lives as long as the tween holds the lambdas. The
    // label is held by Ref, so steps that run after it is gone write nothing.
    auto value = std::make_shared<float>(oldValue);
    Engine::Tweens::To([value] { return *value; },
                       [value, target](float v) {
                           *value = v;
                           if (Engine::Text* t = target.Get()) t->SetText(F2(v));
                       },
                       newValue, AnimationSeconds)
        .SetTarget(label);
}
