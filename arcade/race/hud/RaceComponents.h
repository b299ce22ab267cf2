#pragma once
// The small components of the race scenes: the frame-rate counter, a rotating object, the exhaust
// smoke, the boost and colour ramps of the post-processing volume, markers, and the hook for a
// custom time-trial save.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
struct FieldRecord;
class ParticleSystem;
class PostProcessVolume;
class Text;
} // namespace Engine

namespace Arcade {

class CarController;

class FramesPerSecond : public Engine::Component {
public:
    Engine::Ref<Engine::Text> txt;
    float timeBetweenTwoFPSCalculation = 0.5f;
    float timer = 0.0f;
    std::vector<int> fpsList;

    void Start() override;
    void Update() override;
};

class ObjectRotation : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> trans;
    float speed = 1000.0f;

    void Update() override;
};

// Shapes a car's exhaust by its speed and steering, on the car's frames of four. The particle
// system here counts particles only, so the shape's radius, the inherited velocity and the
// emission per distance are kept on the component for the effect to read.
class Smoke : public Engine::Component {
public:
    Engine::Ref<CarController> carController;
    Engine::Ref<Engine::ParticleSystem> ps;
    int inheritMode = 0;
    float currentSteer = 0.0f;
    float currentRateOverDistance = 0.0f;
    float rateOverDistanceMax = 5.0f;
    float minScale = 0.1f;
    float maxScale = 0.2f;
    float inheritVelocityMultiplier = 0.0f;
    float shapeRadius = 0.05f;
    float rateOverDistance = 0.0f;

    // The car it sits on, when nothing gave it one.
    void Start() override;
    void Update() override;
};

// Each operation is one step of a ramp, called every frame by the scene's events. The volume's
// profile holds the "Vignette", "ChromaticAberration" ("intensity") and "ColorAdjustments"
// ("saturation") settings.
class KQ_PostProcess : public Engine::Component {
public:
    Engine::Ref<Engine::PostProcessVolume> volume;
    std::shared_ptr<Engine::FieldRecord> volumeProfile;
    std::shared_ptr<Engine::FieldRecord> vignette;
    std::shared_ptr<Engine::FieldRecord> chromaticAberration;
    std::shared_ptr<Engine::FieldRecord> colorAdjustments;
    float currentchromaticAberration = 0.0f;
    float currentColorAdjustments = 0.0f;

    void OnCreate() override { RegisterOperations(); }
    void Start() override;
    void BoosterFxOn();
    void BoosterFxOff();
    void ColorAdjustmentsOn();
    void ColorAdjustmentsOff();
    static void RegisterOperations();
};

// The mode-five operation shows this marker's object.
class ModeFiveTag : public Engine::Component {};

class InitPosVehicleSetup : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> quad;
};

class PrepareBody : public Engine::Component {};

// Where a custom save of the time-trial score would go; it changes nothing.
class LeaderboardSaveCustom : public Engine::Component {
public:
    void OnCreate() override { RegisterOperations(); }
    void CustomSave() {}
    static void RegisterOperations();
};

namespace All {
class FocusTagCommandAllAssets : public Engine::Component {};
} // namespace All

} // namespace Arcade
