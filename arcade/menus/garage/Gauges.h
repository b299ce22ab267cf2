#pragma once
// Small menu components of the garage and the car selection: the bar of one vehicle statistic
// placed between the lowest and the highest value of all vehicles, the options page's scroll
// follower that keeps the gamepad-selected entry in view, and the garage's marker.
#include <functional>

#include "arcade/menus/core/Data.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

namespace Engine {
class RectTransform;
class ScrollView;
} // namespace Engine

namespace Arcade {

class CurrentText;

class GaugeScale : public Engine::Component {
public:
    float scaleSpeed = 0.5f;
    float delay = 0.0f;
    Engine::AnimationCurve scaleCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float t = 0.0f;
    Engine::Ref<CurrentText> txtInfo;
    float multiplierRangeTextValue = 5.0f;
    bool b_Init = false;
    float minValue = 20.0f;
    float minRatio = 0.7f;
    float maxValue = 30.0f;
    int vehicleToSelect = 0; // 0 the garage vehicle, 1 player 1's choice, 2 player 2's choice
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Vector2 refSizeDelta;
    bool bInvert = false;

    // The car controller's statistics (8 top speed, 9 driving force, 10 brake force) of a vehicle
    // ID, given by the vehicles side; 0 while none is given.
    static std::function<float(int vehicleID, int statistic)> carControllerValue;

    void OnCreate() override;
    void NewScaleUsingCarParams(float selectedParam);
    void NewScale(float value);
    void InitScale(float value);
    void StopScale();
    float ReturnVehicleValue(float selectedParam) const;
    static float ReturnParamValue(int vehicleID, float selectedParam);
    // The bar's share of its full width now, 0..1.
    float BarShare() const;
    static void RegisterOperations();

    // Held by the garage and the car selection while they raise their new-vehicle event: their
    // browse holds the menu's busy flag until the car is shown, so the gauges started from that
    // event leave the flag to them (cleared under a swap it would let a buy button's feedback stop
    // the swap half way).
    struct HeldByVehicleEvent {
        HeldByVehicleEvent() { ++vehicleEventDepth_; }
        ~HeldByVehicleEvent() { --vehicleEventDepth_; }
        HeldByVehicleEvent(const HeldByVehicleEvent&) = delete;
        HeldByVehicleEvent& operator=(const HeldByVehicleEvent&) = delete;
    };

private:
    Engine::RectTransform* Bar() const;
    void Busy(bool value) const;
    void SetWidth(float share);
    Engine::Routine InitGaugeRoutine(float selectedParam);
    Engine::Routine scaleRectTransformRoutine(float value, float paramID);
    bool rangeStarted_ = false;
    // The request came from a page step (not from a vehicle event): the gauge reports its end
    // through the busy flag.
    bool reportsThroughBusyFlag_ = true;
    static inline int vehicleEventDepth_ = 0;
};

class UpDown : public Engine::Component {
public:
    Engine::Ref<Engine::ScrollView> _ScrollView;
    float _ScrollViewHeight = 0.0f;
    Engine::Ref<Engine::RectTransform> _content;
    Engine::Ref<Engine::RectTransform> _RefPos;
    float ScrollMovement = 0.4f;

    void Start() override;
    void Update() override;
};

class GarageParams : public Engine::Component {};

} // namespace Arcade
