/*
 * Drives small per-frame effects of a race scene and registers the operations that scenes call by
 * name. The frame-rate counter, the rotating object and the exhaust each advance in Update by the
 * frame's delta time. The post-processing ramps work differently: Start looks up the setting
 * records, and each operation then moves a remembered value one step and writes it into the
 * record. Until Start has found a setting, the operations on it do nothing.
 */
#include "arcade/race/hud/RaceComponents.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/car/VehicleInfo.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/FieldRecord.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Text.h"

namespace Arcade {

// --- frame-rate counter ---------------------------------------------------------------------------

void FramesPerSecond::Start() {
    txt = Engine::Ref<Engine::Text>(GetComponent<Engine::Text>());
    fpsList.clear();
}

// Collects one whole-number rate per frame and shows their mean once the timer passes the
// interval. Samples 59, 60 and 61 sum to 180, the mean is 60, and the text reads "61 FPS".
void FramesPerSecond::Update() {
    const float dt = Engine::Time::deltaTime();
    if (timer > timeBetweenTwoFPSCalculation) {
        const long long sum = std::accumulate(fpsList.begin(), fpsList.end(), 0LL);
        // An interval without samples would divide by zero, so its mean counts as 0. The sum is
        // 64-bit, which leaves room for very high rates from tiny frame times.
        const long long mean = fpsList.empty() ? 0 : sum / static_cast<long long>(fpsList.size());
        if (Engine::Text* text = txt.Get()) text->SetText(std::to_string(mean + 1) + " FPS");
        fpsList.clear();
        timer = 0.0f;
    } else if (dt > 0.0f) {
        // A paused frame has no rate to count.
        fpsList.push_back(static_cast<int>(1.0f / dt));
    }
    // Added after the reset as well, so the frame that shows the text counts towards the next
    // interval.
    timer += dt;
}

// --- rotation -------------------------------------------------------------------------------------

void ObjectRotation::Update() {
    // Without a transform there is nothing to turn. Otherwise the angle is read back, advanced
    // about z by speed times the frame time, and written again.
    Engine::Transform* t = trans.Get();
    if (!t) return;
    Engine::Vector3 euler = t->LocalEulerAngles();
    euler.z += Engine::Time::deltaTime() * speed;
    t->SetLocalEulerAngles(euler);
}

// --- exhaust smoke --------------------------------------------------------------------------------

void Smoke::Start() {
    if (!carController) carController = Engine::Ref<CarController>(GetSceneObject().GetComponentInParent<CarController>());
}

// Works on one frame in four, picked by the player number, so cars with neighbouring numbers
// update on different frames.
void Smoke::Update() {
    CarController* car = carController.Get();
    if (!car) return;
    const int player = car->vehicleInfo ? car->vehicleInfo->playerNumber : 0;
    // The double remainder keeps the slot within 0 to 3 for negative numbers too: player -1 gives
    // (-1 + 4) % 4 = 3, and player 6 gives 2.
    if (Engine::Time::frameCount() % 4 != ((player % 4) + 4) % 4) return;
    const float dt = Engine::Time::deltaTime();
    const float v = car->rb ? car->rb->Velocity().Magnitude() : 0.0f;
    // Speed as a share of 50, capped at 1: a speed of 25 gives 0.5 and an inherited velocity of
    // 0.25.
    const float k = std::min(v / 50.0f, 1.0f);
    inheritVelocityMultiplier = k * 0.5f;
    currentSteer = Engine::Math::MoveTowards(currentSteer, std::fabs(car->steer), dt);
    const float size = Engine::Math::Clamp(currentSteer * 0.2f, minScale, maxScale);
    if (Engine::ParticleSystem* system = ps.Get()) system->Main().startSize = size;
    // Standing still with no steering gives 0.075. Full steering at rest gives 0.15, cut to 0.12,
    // and full speed without steering gives 0, raised to 0.05.
    shapeRadius = Engine::Math::Clamp((1.0f - k) * 0.075f + currentSteer * 0.075f, 0.05f, 0.12f);
    // Published before the ramp moves, so the effect reads the value reached at the previous
    // update.
    rateOverDistance = currentRateOverDistance;
    currentRateOverDistance = Engine::Math::MoveTowards(currentRateOverDistance, v < 4.0f ? 0.0f : rateOverDistanceMax, dt);
}

// --- post-processing ramps ------------------------------------------------------------------------

namespace {
// Finds a nested settings record by name. A missing profile, a missing name or a value of another
// kind gives null, which the operations test for. The result shares ownership with the profile, so
// writing to its fields changes the profile's own record.
std::shared_ptr<Engine::FieldRecord> Setting(const std::shared_ptr<Engine::FieldRecord>& profile, const char* name) {
    if (!profile) return nullptr;
    Engine::FieldValue* v = profile->Find(name);
    if (!v || !std::holds_alternative<std::shared_ptr<Engine::FieldRecord>>(*v)) return nullptr;
    return std::get<std::shared_ptr<Engine::FieldRecord>>(*v);
}
} // namespace

void KQ_PostProcess::RegisterOperations() {
    Engine::MethodRegistry::Register("BoosterFxOn", &KQ_PostProcess::BoosterFxOn);
    Engine::MethodRegistry::Register("BoosterFxOff", &KQ_PostProcess::BoosterFxOff);
    Engine::MethodRegistry::Register("ColorAdjustmentsOn", &KQ_PostProcess::ColorAdjustmentsOn);
    Engine::MethodRegistry::Register("ColorAdjustmentsOff", &KQ_PostProcess::ColorAdjustmentsOff);
}

void KQ_PostProcess::Start() {
    volume = Engine::Ref<Engine::PostProcessVolume>(GetComponent<Engine::PostProcessVolume>());
    volumeProfile = volume ? volume->Profile : nullptr;
    vignette = Setting(volumeProfile, "Vignette");
    chromaticAberration = Setting(volumeProfile, "ChromaticAberration");
    colorAdjustments = Setting(volumeProfile, "ColorAdjustments");
}

// Rises by 2 per second, so the full ramp from 0 to 1 takes half a second; BoosterFxOff needs a
// whole second to come down.
void KQ_PostProcess::BoosterFxOn() {
    if (!chromaticAberration) return;
    currentchromaticAberration = Engine::Math::MoveTowards(currentchromaticAberration, 1.0f, 2.0f * Engine::Time::deltaTime());
    chromaticAberration->Fields["intensity"] = currentchromaticAberration;
}

void KQ_PostProcess::BoosterFxOff() {
    if (!chromaticAberration) return;
    currentchromaticAberration = Engine::Math::MoveTowards(currentchromaticAberration, 0.0f, Engine::Time::deltaTime());
    chromaticAberration->Fields["intensity"] = currentchromaticAberration;
}

// Moves the saturation towards -10 at 50 per second, which takes 0.2 seconds from 0.
void KQ_PostProcess::ColorAdjustmentsOn() {
    if (!colorAdjustments) return;
    currentColorAdjustments = Engine::Math::MoveTowards(currentColorAdjustments, -10.0f, 50.0f * Engine::Time::deltaTime());
    colorAdjustments->Fields["saturation"] = currentColorAdjustments;
}

void KQ_PostProcess::ColorAdjustmentsOff() {
    // Once the ramp is back at zero the record is left alone, so calling this each frame does not
    // keep overwriting the saturation.
    if (!colorAdjustments || currentColorAdjustments == 0.0f) return;
    currentColorAdjustments = Engine::Math::MoveTowards(currentColorAdjustments, 0.0f, 50.0f * Engine::Time::deltaTime());
    colorAdjustments->Fields["saturation"] = currentColorAdjustments;
}

void LeaderboardSaveCustom::RegisterOperations() {
    Engine::MethodRegistry::Register("CustomSave", &LeaderboardSaveCustom::CustomSave);
}

} // namespace Arcade
