/*
 * Copies one settings set into the shared SceneEnvironment and the sun light, once from Start and
 * again whenever SetTimeOfDay is called.
 */
#include "race/scene/TimeOfDayManager.h"

#include "engine/core/Transform.h"
#include "engine/render/Light.h"

namespace Client {

SceneEnvironment& SceneEnvironment::Current() {
    static SceneEnvironment environment;
    return environment;
}

void TimeOfDayManager::Start() {
    SetTimeOfDay(timeOfDay == TimeOfDay::Night ? nightTimeSettings : dayTimeSettings);
}

void TimeOfDayManager::SetTimeOfDay(const TimeOfDaySettings& settings) {
    SceneEnvironment& scene = SceneEnvironment::Current();
    if (settings.skyboxMaterial) scene.skybox = settings.skyboxMaterial;
    scene.ambientIntensity = settings.ambientIntensity;
    if (Engine::Light* sun = directionalLight.Get()) {
        sun->SetColor(settings.directionalLightColor);
        sun->SetIntensity(settings.directionalLightIntensity);
        Engine::Transform& t = sun->GetTransform();
        const Engine::Vector3 euler = t.EulerAngles();
        // Only the X angle is replaced: a sun at (10, 30, 0) with a rotation setting of 50 is set
        // to (50, 30, 0), keeping its heading.
        t.SetEulerAngles(Engine::Vector3(settings.directionalLightRotation, euler.y, euler.z));
    }
    scene.fog = settings.useFog;
    // With fog off, the previous colour, mode and density stay in the environment.
    if (settings.useFog) {
        scene.fogColor = settings.fogColor;
        scene.fogMode = settings.fogMode;
        scene.fogDensity = settings.fogDensity;
    }
}

} // namespace Client
