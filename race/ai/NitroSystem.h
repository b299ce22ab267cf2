#pragma once
// The player's nitro during a race: as many charges as the car's nitro tuning level, regenerated one
// by one over the nitrous add-on's regeneration time after a wait, burnt one after the other once the
// button is pressed. While a charge burns the kit's mobile nitro control is held and the engine's
// torque multiplier is the add-on's; the exhaust flames show. Keeps the gauge, counter and icons.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine
namespace Platform::VehicleKit {
class CarController;
class Nitrous;
} // namespace Platform::VehicleKit
class NitroItem;

// The widget animators (set by the scene; the render layer plays the triggers).
class INitroAnimator {
public:
    virtual ~INitroAnimator() = default;
    virtual void SetTrigger(std::string_view name) = 0;
};

// The exhaust flames of the player's car.
class INitroFlames {
public:
    virtual ~INitroFlames() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class NitroSystem : public Engine::Component {
public:
    NitroSystem() = default;
    NitroSystem(const NitroSystem&) = default;

    Engine::Ref<NitroItem> _nitroItem;
    std::vector<Engine::Ref<Engine::Image>> _nitrosInSpeedometer;
    std::vector<INitroAnimator*> _iconAnimators; // per icon, may be shorter or hold nulls; not owned
    Engine::Ref<Engine::Text> _nitroCountLabel;
    INitroAnimator* _animator = nullptr;          // not owned; must outlive the system
    float _timeForActiveNitro = 3.0f;
    float _regenerateDelayTimer = 2.0f;
    Engine::Ref<Platform::VehicleKit::CarController> _carController;
    INitroFlames* _exhaustFlames = nullptr;       // not owned; may be null
    int _maxNitro = 0;
    int _nitroCount = 0;
    float _currentNitroTimer = 0.0f;
    float _regenerateTime = 0.0f;
    float _regenerateDelay = 0.0f;
    bool _isNitroStarted = false;

    // `nitroLevel` is the car's nitro tuning level (its whole part is the number of charges).
    void InitializeCar(Platform::VehicleKit::CarController* car, float nitroLevel, INitroFlames* flames = nullptr);
    void OnNitroStarted(float fill);
    // One frame of `dt` seconds.
    void Tick(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Platform::VehicleKit::Nitrous* CarNitrous() const;
    float RegenerationSeconds() const;
    void CountCheck();
    void Trigger(std::string_view name);
    float nitroLevel_ = 0.0f;
    Engine::ListenerId listener_ = 0;
};
