#pragma once
// A car's lamps and light glows: headlights by the switch, brake lights by the brake pedal, tail
// lights with the headlights (left alone while braking, so a shared tail/brake material shows the
// brake), reverse lights in reverse gear. At night the headlights start switched on.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Light;
class Material;
} // namespace Engine

namespace Client {

class VehicleController;

struct VehicleLightMaterial {
    std::shared_ptr<Engine::Material> material; // shared with the car's renderers
    float minIntensity = 0.0f;
    float maxIntensity = 1.0f;
};

class VehicleLights : public Engine::Component {
public:
    VehicleLights() = default;
    VehicleLights(const VehicleLights&) = default;

    std::vector<Engine::Ref<Engine::Light>> headLights;
    std::vector<VehicleLightMaterial> headLightMaterials, brakeLightMaterials, tailLightMaterials,
        reverseLightMaterials;
    std::string propertyName = "_Intensity";
    Engine::Ref<VehicleController> vehicleController;
    bool headlightsOn = false;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Write(const std::vector<VehicleLightMaterial>& lights, bool on) const;
    void WriteValue(const std::vector<VehicleLightMaterial>& lights, float value) const;
};

} // namespace Client
