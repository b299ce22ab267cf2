/*
 * Start picks the initial headlight state, and Update then pushes lamp states and material glow
 * levels every frame from headlightsOn, the brake input and the gear. Because the headlights are
 * rewritten each frame, changing headlightsOn is enough to switch them. OnDisable darkens the
 * materials, which would otherwise keep the last level written.
 */
#include "race/scene/VehicleLights.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "race/scene/TimeOfDayManager.h"
#include "race/vehicle/VehicleController.h"

namespace Client {

void VehicleLights::Start() {
    vehicleController = GetComponent<VehicleController>();
    TimeOfDayManager* timeOfDay = Engine::Object::FindInScene<TimeOfDayManager>();
    headlightsOn = timeOfDay && timeOfDay->timeOfDay == TimeOfDay::Night;
}

void VehicleLights::WriteValue(const std::vector<VehicleLightMaterial>& lights, float value) const {
    for (const VehicleLightMaterial& light : lights)
        if (light.material) light.material->SetFloat(propertyName, value);
}

void VehicleLights::Write(const std::vector<VehicleLightMaterial>& lights, bool on) const {
    for (const VehicleLightMaterial& light : lights)
        if (light.material) light.material->SetFloat(propertyName, on ? light.maxIntensity : light.minIntensity);
}

void VehicleLights::Update() {
    for (const auto& lamp : headLights)
        if (Engine::Light* l = lamp.Get()) l->SetEnabled(headlightsOn);
    Write(headLightMaterials, headlightsOn);
    VehicleController* car = vehicleController.Get();
    const bool braking = car && car->brakeInput() > 0.0f;
    Write(brakeLightMaterials, braking);
    // Order matters for a shared material: with headlights on, brake minimum 0 and tail maximum
    // 0.4, releasing the pedal writes 0 and then 0.4, so the tail glow stays lit.
    if (!braking) Write(tailLightMaterials, headlightsOn);
    Write(reverseLightMaterials, car && car->currentGear == 0);
}

void VehicleLights::OnDisable() {
    // Off means dark, not the designer's dim level.
    WriteValue(headLightMaterials, 0.0f);
    WriteValue(tailLightMaterials, 0.0f);
    WriteValue(brakeLightMaterials, 0.0f);
    WriteValue(reverseLightMaterials, 0.0f);
}

} // namespace Client
