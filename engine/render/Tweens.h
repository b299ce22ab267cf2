#pragma once
// Making and controlling tweens: values moved from their current state to an end value over a
// duration, along an easing curve, by the world's TweenRunner.
//
//   Tweens::To([&] { return speed; }, [&](float v) { speed = v; }, 0.0f, 1.5f).SetEase(Ease::OutSine);
//   auto seq = Tweens::Sequence();
//   seq.Append(DOLocalMove(arrow, {0, 10, 0}, 0.3f)).AppendInterval(1.0f).AppendCallback([&] { ... });
//
// The start value is read when the tween starts (after its delay), so chained tweens follow on.
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/TweenHandle.h"

namespace Engine {

class Tweens {
public:
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    static TweenHandle To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                          float duration);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                          float duration);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
    static TweenHandle Sequence();
    // `callback` after `delay` seconds; on unscaled time unless told otherwise.
    static TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

    // Each returns how many tweens it killed.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int TotalActiveTweens();
};

} // namespace Engine
