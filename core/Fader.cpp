/*
 * Fades the alpha of one image with a tween and reports the end as a task. On and Off differ only
 * in the target alpha; the other colour channels are kept.
 */
#include "core/Fader.h"

#include "engine/render/Tweens.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Image.h"

Engine::Task<void> Fader::On() {
    return FadeTo(1.0f);
}

Engine::Task<void> Fader::Off() {
    return FadeTo(0.0f);
}

void Fader::SetAlpha(float alpha) {
    Engine::Image* image = Image.Get();
    if (!image) return;
    Engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
}

Engine::Task<void> Fader::FadeTo(float alpha) {
    Engine::Image* image = Image.Get();
    // Without an image or a duration there is nothing to animate, so the caller gets a finished
    // task.
    if (!image || _duration <= 0.0f) {
        SetAlpha(alpha);
        return Engine::Task<void>::CompletedTask();
    }
    Engine::TaskCompletionSource<void> done;
    // Not bound to the image: a fade whose image goes away still ends, so no caller waits forever.
    Engine::Ref<Engine::Image> target(image);
    // The getter falls back to the starting alpha once the image is gone. Completion and kill both
    // resolve the task; TrySetResult lets whichever comes second pass without effect.
    Engine::Tweens::To(
        [target, start = image->GetColor().a]() { return target ? target->GetColor().a : start; },
        [target](float a) {
            if (Engine::Image* live = target.Get()) {
                Engine::Color color = live->GetColor();
                color.a = a;
                live->SetColor(color);
            }
        },
        alpha, _duration)
        .SetUpdate(true)
        .OnComplete([done]() mutable { done.TrySetResult(); })
        .OnKill([done]() mutable { done.TrySetResult(); });
    return done.Task();
}

void Fader::ResetEffect() {
    SetAlpha(0.0f);
}

void Fader::ResetToBegin() {
    SetAlpha(1.0f);
}
