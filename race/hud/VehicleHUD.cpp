/*
 * Draws the player's car on the dashboard from up to two sources. Update first draws the physics
 * kit's car from a ZarvekReadings snapshot, then, if a race car model is present, draws over the
 * same widgets from that model, so the later values are the ones that stay. Both paths share
 * DrawCommon for the widgets fed by the kit's readings. The car references are either assigned
 * beforehand or found by tag in OnEnable.
 */
#include "race/hud/VehicleHUD.h"

#include <algorithm>
#include <string>

#include "engine/format/NumberFormat.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/Gearbox.h"
#include "platform/vehiclekit/Stability.h"
#include "race/RaceManager.h"
#include "race/vehicle/Nitro.h"
#include "race/vehicle/VehicleController.h"

using Client::Nitro;
using Client::VehicleController;

namespace {
constexpr Engine::Color kRed{1, 0, 0, 1};
constexpr Engine::Color kWhite{1, 1, 1, 1};
} // namespace

float AnalogDial::AngleFor(float reading) const {
    // The zero test avoids a division by zero. With a maximum of 8000, angles 0 to 270 and offset
    // 1, a reading of 4000 gives t = 0.5 and an angle of -135.
    const float t = maxReading == 0.0f ? 0.0f : std::clamp(reading / maxReading, 0.0f, 1.0f);
    return -(minNeedleAngle + t * (maxNeedleAngle - minNeedleAngle)) * needleOffset;
}

void AnalogDial::Show(float reading) const {
    Engine::Transform* n = needle.Get();
    if (!n) return;
    // Only z is replaced, so a tilt of the needle around x or y is kept.
    Engine::Vector3 euler = n->LocalEulerAngles();
    euler.z = AngleFor(reading);
    n->SetLocalEulerAngles(euler);
}

void FillImage::Show(float fraction) const {
    // Maps 0..1 onto the visible part of the image: with fills 0.1 to 0.6, a fraction of 0.5 fills
    // 0.35.
    if (Engine::Image* i = image.Get()) i->SetFillAmount(minFill + (maxFill - minFill) * fraction);
}

ZarvekReadings ZarvekReadings::From(const Platform::VehicleKit::CarController& car) {
    using namespace Platform::VehicleKit;
    ZarvekReadings r;
    r.speedKmh = car.SpeedKmh();
    r.rpm = car.EngineRPM();
    r.maxRpm = car.MaxEngineRPM();
    // A car without a gearbox keeps the defaults, forward in gear 0, which DrawZarvek shows as
    // "1". Without stability aids both indicators stay off.
    if (const Gearbox* box = car.GetGearbox()) {
        r.gear = box->currentGear;
        r.forward = box->direction == GearDirection::Forward;
        r.neutral = box->neutralEngaged;
    }
    if (const Stability* aids = car.GetStability()) {
        r.tractionControl = aids->tractionControl;
        r.antiLock = aids->abs;
    }
    r.throttle = car.throttleInput;
    r.brake = car.brakeInput;
    return r;
}

void VehicleHUD::OnEnable() {
    // An assigned race car model skips the whole lookup, so the kit car and nitro must then be
    // assigned too. While no model is found, each enable searches again.
    if (vehicleController || !autoFindPlayer) return;
    Engine::SceneObject* player = Engine::SceneObject::FindWithTag("Player");
    if (!player) return;
    vehicleController = player->GetComponent<VehicleController>();
    zarvek = player->GetComponent<Platform::VehicleKit::CarController>();
    vehicleNitro = player->GetComponent<Nitro>();
}

void VehicleHUD::Start() {
    // The race's unit replaces the panel's own before the label is written.
    if (RaceManager* race = RaceManager::instance) speedUnit = race->speedUnit;
    if (Engine::Text* unit = speedUnitText.Get()) unit->SetText(speedUnit == SpeedUnit::MPH ? "MPH" : "KPH");
}

void VehicleHUD::Update() {
    // Must come before the race car pass; in the other order the kit's values would cover the
    // model's.
    UpdateZarvek();
    if (const VehicleController* car = vehicleController.Get()) {
        const Platform::VehicleKit::CarController* kit = zarvek.Get();
        ZarvekReadings readings;
        if (kit) readings = ZarvekReadings::From(*kit);
        DrawRaceCar(*car, kit ? &readings : nullptr);
    }
}

void VehicleHUD::UpdateZarvek() {
    if (const Platform::VehicleKit::CarController* kit = zarvek.Get()) DrawZarvek(ZarvekReadings::From(*kit));
}

void VehicleHUD::DrawZarvek(const ZarvekReadings& car) {
    analogTachometer.Show(car.rpm);
    analogSpeedometer.Show(car.speedKmh); // the dial reads km/h whatever the unit
    digitalTachometer.Show(car.maxRpm == 0.0f ? 0.0f : car.rpm / car.maxRpm);
    if (Engine::Text* speed = speedText.Get()) {
        // 100 km/h is shown as 62 in miles.
        const float shown = speedUnit == SpeedUnit::MPH ? car.speedKmh * 0.62f : car.speedKmh;
        speed->SetText(std::to_string(Engine::Math::RoundToInt(shown)));
    }
    if (Engine::Text* gear = gearText.Get()) {
        // Neutral is tested first, so it wins over the direction. Forward gears count from 0,
        // hence index 0 shows "1".
        gear->SetText(car.neutral ? "N" : car.forward ? std::to_string(car.gear + 1) : "R");
        // With a maximum of 7000 the number turns red above 6650. White is written back below
        // that, or the red would stay.
        if (rpmGearTextColor) gear->SetColor(car.rpm > 0.95f * car.maxRpm ? kRed : kWhite);
    }
    DrawCommon(car);
}

void VehicleHUD::DrawRaceCar(const VehicleController& car, const ZarvekReadings* kitCar) {
    analogTachometer.Show(car.engineRPM);
    analogSpeedometer.Show(car.CurrentSpeed());
    digitalTachometer.Show(car.maxEngineRPM == 0.0f ? 0.0f : car.engineRPM / car.maxEngineRPM);
    if (Engine::Text* speed = speedText.Get()) {
        if (kitCar) speed->SetText(Engine::NumberFormat::RoundTrip(kitCar->speedKmh));
        else speed->SetText(std::to_string(Engine::Math::RoundToInt(car.CurrentSpeed())));
    }
    if (Engine::Text* gear = gearText.Get()) {
        // The race car's own gear index: 0 reverse, 1 neutral, then the forward gears.
        const int g = car.currentGear;
        // Index 2 is the first forward gear and shows "1".
        gear->SetText(g == 0 ? "R" : g == 1 ? "N" : std::to_string(g - 1));
        if (rpmGearTextColor) gear->SetColor(car.engineRPM > car.maxEngineRPM ? kRed : kWhite);
    }
    if (kitCar) {
        DrawCommon(*kitCar);
    } else {
        // Without kit readings only engine speed and nitro are drawn; the indicators and pedal
        // bars keep their last state.
        if (Engine::Text* rpm = rpmText.Get()) rpm->SetText(std::to_string(Engine::Math::RoundToInt(car.engineRPM)));
        if (const Nitro* nitro = vehicleNitro.Get(); nitro && nitroBar.image) nitroBar.Show(nitro->capacity);
    }
}

void VehicleHUD::DrawCommon(const ZarvekReadings& car) {
    if (Engine::Text* rpm = rpmText.Get()) rpm->SetText(std::to_string(Engine::Math::RoundToInt(car.rpm)));
    if (const Nitro* nitro = vehicleNitro.Get(); nitro && nitroBar.image) nitroBar.Show(nitro->capacity);
    // Activity is set on every draw, so an indicator follows its flag both on and off.
    if (Engine::SceneObject* t = tcs.Get()) t->SetActive(car.tractionControl);
    if (Engine::SceneObject* a = abs.Get()) a->SetActive(car.antiLock);
    if (Engine::Image* bar = throttleBar.Get()) bar->SetFillAmount(car.throttle);
    if (Engine::Image* bar = brakeBar.Get()) bar->SetFillAmount(car.brake);
}
