#pragma once
// The car's name and four rating bars (speed, boost, control, nitro) for the car on the stand; the
// tuning screen previews the next level of one kind on it. The ratings are derived from the
// catalogue and the car's stored levels.
#include <string>

#include "core/catalog/CarPerformanceData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui/ListenerBinding.h"

class CarStand;
class PlayerBehaviour;
namespace Engine {
class Image;
class Text;
} // namespace Engine

class CarPerformancePanel : public Engine::Component {
public:
    static constexpr float AnimationSeconds = 0.5f;
    static constexpr float NitroLevels = 6.0f;

    Engine::Ref<Engine::Text> _carNameText, _carSubNameText, _carCounter;
    Engine::Ref<Engine::Text> _carMaxSpeedText, _carBoostText, _carControlText, _carNitroText;
    Engine::Ref<Engine::Image> _maxSpeedImage, _boostImage, _controlImage, _nitroImage;
    Engine::Ref<CarStand> _carStand;
    float MaxValues = 0.0f;
    bool CanUpdateSpeed = true, CanUpdateTurbo = true, CanUpdateTires = true, CanUpdateTransmission = true,
         CanUpdateSuspension = true, CanUpdateNitro = true;

    float OldValue() const { return _oldValue; }
    float NewValue() const { return _newValue; }

    void OnCarPerformanceUpdated(PlayerBehaviour* car);
    void OnCarPerformanceAnimated(PlayerBehaviour* car);
    void FakeFillBar(PlayerBehaviour* car, PerformanceName performanceName);
    void AnimateText(Engine::Text* label, float oldValue, float newValue);
    void SetAllFlags(bool value);

    // C#-style texts: the float's shortest round-trip form, and two fixed decimals.
    static std::string Plain(float value);
    static std::string F2(float value);

    void OnEnable() override;
    void OnDisable() override;

private:
    float Fraction(float value) const;
    static void Fill(Engine::Image* bar, float fraction);

    float _oldValue = 0.0f;
    float _newValue = 0.0f;
    ListenerBinding _updated, _animated;
};
