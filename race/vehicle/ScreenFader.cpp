/*
 * Fades the image on its own object by rewriting the alpha once per frame in a routine. Both
 * public fades go through StartFade, which admits one at a time: isFading is raised there and
 * lowered when the routine ends.
 */
#include "race/vehicle/ScreenFader.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Image.h"

namespace Kolvet {

ScreenFader* ScreenFader::instance = nullptr;

void ScreenFader::OnCreate() {
    instance = this;
    fadeImage = GetComponent<Engine::Image>();
    // Keeps the full-screen image from catching pointer input meant for the controls beneath it.
    if (Engine::Image* image = fadeImage.Get()) image->SetRaycastTarget(false);
    if (fadeOnAwake) DoFadeOut(2.0f);
}

void ScreenFader::OnDestroy() {
    // Another fader may have taken the slot since; the check leaves that one registered.
    if (instance == this) instance = nullptr;
}

void ScreenFader::DoFadeOut(float duration) { StartFade(duration, false); }
void ScreenFader::DoFadeIn(float duration) { StartFade(duration, true); }

void ScreenFader::StartFade(float duration, bool fadeIn) {
    if (isFading) return; // dropped, not queued
    // The last sibling is drawn on top, so the image covers the others.
    GetTransform().SetAsLastSibling();
    isFading = true; // at once, so a second request in the same frame is dropped too
    StartRoutine(Fade(duration, fadeIn));
}

Engine::Routine ScreenFader::Fade(float duration, bool fadeIn) {
    float timer = 0.0f;
    Engine::Image* image = fadeImage.Get();
    const Engine::Color color = image ? image->GetColor() : Engine::Color();
    isFading = true;
    while (timer < duration) {
        // Before the game clock starts, unscaled time has not started either.
        timer += Engine::Time::time() == 0.0f ? Engine::Time::deltaTime() : Engine::Time::unscaledDeltaTime();
        // At 0.5 s of a 2 s fade t is 0.25, so a fade-out shows alpha 0.75. The clamp makes an
        // overshooting last step land exactly on 0 or 1.
        const float t = Engine::Math::Clamp(timer / duration, 0.0f, 1.0f);
        // Looked up again after each wait, since the image can be destroyed between frames.
        if ((image = fadeImage.Get())) {
            Engine::Color c = color;
            c.a = fadeIn ? t : 1.0f - t;
            image->SetColor(c);
        }
        co_await Engine::Wait::NextFrame();
    }
    isFading = false;
}

} // namespace Kolvet
