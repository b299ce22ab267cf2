/*
 * Drives the instruments of a car: gear and speed texts, the RPM needle and the turning steering
 * wheel. InitRoutine waits for the car's player number, then gathers the widgets of the
 * CanvasRPMTag objects with that number, and Update does nothing until this is done. From then on
 * Update reads the rigidbody, engine and car state and passes the results to the gathered widgets.
 * SteeringWheel works on its own, from CarState alone.
 */
#include "arcade/vehicles/effects/Dashboard.h"

#include <cmath>

#include "arcade/menus/core/LanguageManager.h"
#include "arcade/vehicles/audio/AudioCarEngine.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/CarState.h"
#include "arcade/vehicles/car/RaceLinks.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"

namespace Arcade {

using Engine::Math;

// A canvas inside a vehicle follows that vehicle's number; others, or one without VInfo, use the
// PlayerID set on them.
int CanvasRPMTag::ReturnPlayerID() const { return CanvasInsideVehicle && VInfo ? VInfo->playerNumber : PlayerID; }

void DisplayGearRPMAndSpeed::OnCreate() {
    Engine::MethodRegistry::Register("BAudioCarEngineRoutine", &DisplayGearRPMAndSpeed::BAudioCarEngineRoutine);
    Engine::MethodRegistry::Register("RPMmoduleState", &DisplayGearRPMAndSpeed::RPMmoduleState);
}

void DisplayGearRPMAndSpeed::Start() {
    if (AutoInit) BAudioCarEngineRoutine();
}

// Answers true as soon as the routine is started, not when it has ended; IsInitDone tells that.
// Call it once, as the routine appends to the widget lists without clearing them.
bool DisplayGearRPMAndSpeed::BAudioCarEngineRoutine() {
    StartRoutine(InitRoutine());
    return true;
}

void DisplayGearRPMAndSpeed::RPMmoduleState(bool isEnabled) {
    for (auto& o : CanvasRpmModuleList)
        if (o) o->SetActive(isEnabled);
}

void DisplayGearRPMAndSpeed::InitMaxRPMRedBorer(CanvasRPMTag& canvasRPM) const {
    if (!canvasRPM.imMaxRPM) return;
    const float m = needleRotationMaxRPM, r = needleRefRotationMaxRPM;
    // Below 1 the sizes of the angles are compared, otherwise the angles themselves. With m = -120
    // and r = 30 the span is 30 - 120 = -90, and the fill is 90 * 0.0028 = 0.252.
    const float span = m < 1.0f ? std::fabs(r) - std::fabs(m) : m - r;
    canvasRPM.imMaxRPM->SetFillAmount(std::fabs(span) * 0.0028f);
}

Engine::Routine DisplayGearRPMAndSpeed::InitRoutine() {
    VehicleInfo* info = carController ? carController->vehicleInfo.Get() : nullptr;
    if (info) {
        // The record may be destroyed during the wait, so it is held as a Ref and tested again
        // afterwards. If it is gone, or there was none, playerID keeps its value.
        Engine::Ref<VehicleInfo> ref(info);
        co_await Engine::Wait::Until([ref] { return !ref || ref->b_InitDone; });
        if (ref) playerID = ref->playerNumber;
    }
    for (CanvasRPMTag* tag : Engine::Object::FindAllInScene<CanvasRPMTag>(true)) {
        if (tag->ReturnPlayerID() != playerID) continue;
        if (tag->TxtGear) TxtGearList.push_back(tag->TxtGear);
        if (tag->TxtSpeed) TxtSpeedList.push_back(tag->TxtSpeed);
        if (tag->Needle) NeedleList.push_back(tag->Needle);
        // Canvases inside the vehicle stay out of this list, so RPMmoduleState does not switch
        // them.
        if (!tag->CanvasInsideVehicle) CanvasRpmModuleList.push_back(Engine::Ref<Engine::SceneObject>(&tag->GetSceneObject()));
        InitMaxRPMRedBorer(*tag);
    }
    IsInitDone = true;
}

float DisplayGearRPMAndSpeed::SpeedMultiplier() const {
    switch (speedType) {
    case SpeedType::KmH: return 3.6f;
    case SpeedType::MPH: return 2.237f;
    default: return customSpeedMultiplier;
    }
}

std::string DisplayGearRPMAndSpeed::GearText() const { return gearText_; }
std::string DisplayGearRPMAndSpeed::SpeedText() const { return speedText_; }

void DisplayGearRPMAndSpeed::Update() {
    if (!IsInitDone) return;
    const bool human = carState && carState->carPlayerType == CarState::CarPlayerType::Human;
    if (!human && playerID != 0) return;
    const float speed = rb ? rb->Velocity().Magnitude() : 0.0f;

    if (rb) {
        const float kmh = speed * 3.6f;
        std::string gear;
        if (CarEngine)
            for (int i = static_cast<int>(CarEngine->gearSpeed.size()) - 1; i >= 0; --i)
                if (kmh >= CarEngine->gearSpeed[static_cast<std::size_t>(i)]) {
                    gear = std::to_string(CarEngine->currentGear);
                    break;
                }
        const CarState::CarDirection dir = carState ? carState->carDirection : CarState::CarDirection::Forward;
        // Reverse wins over a number. Neutral needs both a stopped car and a speed below every
        // threshold.
        if (dir == CarState::CarDirection::Backward) gear = sRevers;
        else if (gear.empty()) gear = dir == CarState::CarDirection::Stop ? sNeutral : sFirstGear;
        // The widgets are written when their text changes, not every frame.
        if (gear != gearText_ || !textsShown_)
            for (auto& t : TxtGearList)
                if (t) t->DisplayTextComponent(&t->GetSceneObject(), gear, false);
        gearText_ = gear;
    }

    const float share = CarEngine ? CarEngine->rpm : 0.0f;
    // A share of 1 points at the maximum angle and 0 at the minimum, which is also where the
    // needle goes without an engine. From 120 down to -120, a share of 0.75 gives -120 + 0.25 *
    // 240 = -60.
    const float target = needleRotationMaxRPM + (1.0f - share) * (needleRotationMinRPM - needleRotationMaxRPM);
    needleZ = Math::MoveTowards(needleZ, target, speedNeedle * Engine::Time::deltaTime());
    // The maximum angle may be the smaller of the two, so the bounds are sorted first; clamping
    // needs them in order.
    needleZ = Math::Clamp(needleZ, std::min(needleRotationMaxRPM, needleRotationMinRPM), std::max(needleRotationMaxRPM, needleRotationMinRPM));
    for (auto& n : NeedleList)
        if (n) n->SetLocalRotation(Engine::Quaternion::Euler(0.0f, 0.0f, needleZ));

    KMHorMPH = speed * SpeedMultiplier();
    const auto& countdown = RaceLinks::Current().countdownRunning;
    // Halves go to the even neighbour.
    const long shown = std::lrint(KMHorMPH);
    // During the countdown the text reads 0 while KMHorMPH keeps the measured speed. Without a
    // countdown source the real speed is shown.
    std::string speedLine = (countdown && countdown() ? std::string("0") : std::to_string(shown)) + sKMHorMPH;
    if (speedLine != speedText_ || !textsShown_)
        for (auto& t : TxtSpeedList)
            if (t) t->DisplayTextComponent(&t->GetSceneObject(), speedLine, false);
    speedText_ = std::move(speedLine);
    // Set after both texts, so the first pass writes them even where they equal the stored
    // strings.
    textsShown_ = true;
}

void SteeringWheel::Start() {
    if (!carState) carState = Engine::Ref<CarState>(GetSceneObject().GetComponentInParent<CarState>());
}

void SteeringWheel::Update() {
    const CarState* state = carState.Get();
    Engine::Transform* wheel = steeringWheel.Get();
    if (!state || !wheel || state->carPlayerType != CarState::CarPlayerType::Human) return;
    // Any direction other than left or right takes the first reference, which brings the wheel
    // back when the driver lets go.
    const Engine::Transform* target = state->steeringDir == CarSteeringDirection::Left    ? steeringWheelRef02.Get()
                                      : state->steeringDir == CarSteeringDirection::Right ? steeringWheelRef03.Get()
                                                                                                    : steeringWheelRef01.Get();
    if (!target) return;
    // World rotations are used on both sides, so references that turn with the car carry the wheel
    // along. The step is limited by speed times the frame time, which keeps the pace independent
    // of the frame rate.
    wheel->SetRotation(Engine::Quaternion::RotateTowards(wheel->Rotation(), target->Rotation(), speed * Engine::Time::deltaTime()));
}

} // namespace Arcade
