#pragma once
// A full-screen image that fades the view from or to its colour. The scene's fader is reachable
// through `instance`; it reveals the view when it is created. Fades run on unscaled time, so they keep
// their speed while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class Image;
}

namespace Kolvet {

class ScreenFader : public Engine::Component {
public:
    ScreenFader() = default;
    ScreenFader(const ScreenFader&) = default;

    // The scene's fader; null once it is destroyed. Does not own.
    static ScreenFader* instance;

    Engine::Ref<Engine::Image> fadeImage;
    bool isFading = false;
    bool fadeOnAwake = true;

    // Opacity 1 -> 0 over `duration` seconds (the view is revealed).
    void DoFadeOut(float duration);
    // Opacity 0 -> 1 (the view is covered).
    void DoFadeIn(float duration);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void StartFade(float duration, bool fadeIn);
    Engine::Routine Fade(float duration, bool fadeIn);
};

} // namespace Kolvet
