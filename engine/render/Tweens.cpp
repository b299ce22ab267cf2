/*
 * Passes each request to the current world's TweenRunner, fetched anew on every call. With no
 * runner, the makers return a default TweenHandle, and kills and queries answer 0 or false. The
 * typed To overloads share one template, which splits a tween into a startup step that reads the
 * start value and an apply step that writes the interpolated one.
 */
#include "engine/render/Tweens.h"

#include <memory>

#include "engine/render/TweenRunner.h"

namespace Engine {

namespace {

template <typename T>
TweenHandle Make(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    TweenRunner* runner = TweenRunner::Instance();
    // Empty functions are refused here, because calling one later, when the tween starts or
    // applies, would throw std::bad_function_call.
    if (!runner || !getter || !setter) return {};
    // Startup writes this value and apply reads it. The two closures are separate objects, so a
    // plain captured T would leave apply with its own, never filled copy.
    auto start = std::make_shared<T>();
    return runner->Create([start, getter] { *start = getter(); },
                          [start, setter, end](float eased, int loop) {
                              // Unclamped, so that Back and Elastic overshoot; each incremental loop adds one span.
                              const T span = end - *start;
                              // With start 2 and end 5 the span is 3: eased 0.5 gives 3.5 in loop
                              // 0 and 2 + 3 * 2.5 = 9.5 in loop 2.
                              setter(*start + span * (eased + static_cast<float>(loop)));
                          },
                          duration);
}

} // namespace

TweenHandle Tweens::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
    return Make<float>(std::move(g), std::move(s), end, duration);
}
TweenHandle Tweens::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration) {
    return Make<Vector2>(std::move(g), std::move(s), end, duration);
}
TweenHandle Tweens::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
    return Make<Vector3>(std::move(g), std::move(s), end, duration);
}
TweenHandle Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
    return Make<Color>(std::move(g), std::move(s), end, duration);
}

TweenHandle Tweens::Sequence() {
    TweenRunner* runner = TweenRunner::Instance();
    return runner ? runner->CreateSequence() : TweenHandle{};
}

TweenHandle Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    TweenRunner* runner = TweenRunner::Instance();
    if (!runner) return {};
    // The tween has no length and nothing to apply; the delay is the whole wait, and the callback
    // hangs on its completion.
    return runner->Create(nullptr, nullptr, 0.0f).SetDelay(delay).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
}

int Tweens::Kill(const Object* target, bool complete) {
    TweenRunner* runner = TweenRunner::Instance();
    return runner ? runner->KillTarget(target, complete) : 0;
}
int Tweens::Kill(const std::string& id, bool complete) {
    TweenRunner* runner = TweenRunner::Instance();
    return runner ? runner->KillById(id, complete) : 0;
}
int Tweens::KillAll(bool complete) {
    TweenRunner* runner = TweenRunner::Instance();
    return runner ? runner->KillAll(complete) : 0;
}
bool Tweens::IsTweening(const Object* target) {
    TweenRunner* runner = TweenRunner::Instance();
    return runner && runner->IsTweening(target);
}
int Tweens::TotalActiveTweens() {
    TweenRunner* runner = TweenRunner::Instance();
    return runner ? runner->ActiveCount() : 0;
}

} // namespace Engine
