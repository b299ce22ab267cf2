#pragma once
// Darkens the screen (alpha to 1) and clears it again over `_duration` seconds of real time, so it
// works while the game is paused. Callers await On, work behind the opaque screen, then await Off.
#include "core/BasePostProcess.h"

class Fader : public BasePostProcess {
public:
    // Seconds of one fade; 0 or less fades at once.
    float _duration = 0.5f;

    Engine::Task<void> On() override;
    Engine::Task<void> Off() override;
    // Clear at once, and opaque at once.
    void ResetEffect() override;
    void ResetToBegin();

private:
    Engine::Task<void> FadeTo(float alpha);
    void SetAlpha(float alpha);
};
