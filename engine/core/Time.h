#pragma once
// The clock as game code reads it. Written by the main loop once per frame (and per physics step);
// with no loop running every value is at its start-up default.
#include <cstdint>

namespace Engine {

struct FrameTime;

class Time {
public:
    // Scaled seconds since start; inside PhysicsStep, the time of the physics step.
    static float time();
    static double timeAsDouble();
    // Scaled seconds of this frame; inside PhysicsStep, the fixed step.
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    // Scaled time of the current physics step.
    static float fixedTime();
    static float fixedDeltaTime();
    // Seconds, > 0; out-of-range values are ignored with an error.
    static void SetFixedDeltaTime(float seconds);
    // Caps the scaled frame delta (and with it the physics steps of one frame); 1/3 s by default.
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float timeScale();
    // 0 stops scaled time, scaled waits and physics; negative values are ignored with an error.
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static bool inFixedTimeStep();
    // Everything at once, as the scheduler receives it.
    static const FrameTime& Frame();

private:
    friend class MainLoop;
    static FrameTime& Mutable();
    static void Reset();
    static void SetFixedStep(bool inStep, double fixedTime);
    static double MaximumDeltaTimeAsDouble();
};

} // namespace Engine
