#pragma once
// Sets the race scene's sky, ambient light, sun and fog for day or night when the scene starts.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "race/scene/SceneEnvironment.h"

namespace Engine {
class Light;
class Material;
} // namespace Engine

namespace Client {

enum class TimeOfDay { Day, Night };

struct TimeOfDaySettings {
    std::shared_ptr<Engine::Material> skyboxMaterial; // left unchanged when empty
    float ambientIntensity = 1.0f;
    Engine::Color directionalLightColor{0.5f, 0.5f, 0.5f, 1.0f};
    float directionalLightIntensity = 1.0f;
    float directionalLightRotation = 50.0f; // degrees about the world X axis
    bool useFog = false;
    Engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 300.0f;
};

class TimeOfDayManager : public Engine::Component {
public:
    TimeOfDayManager() = default;
    TimeOfDayManager(const TimeOfDayManager&) = default;

    TimeOfDay timeOfDay = TimeOfDay::Day;
    Engine::Ref<Engine::Light> directionalLight;
    TimeOfDaySettings dayTimeSettings, nightTimeSettings;

    void SetTimeOfDay(const TimeOfDaySettings& settings);

protected:
    void Start() override;
};

} // namespace Client
