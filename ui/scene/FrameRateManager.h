#pragma once
// Holds a target frame rate by sleeping, then spinning, at the end of each frame, on the real-time
// clock. The headless game is paced by its own main loop, so pacing is off unless switched on
// (a device build); tests switch it on with their own clock and sleep, since a real one would
// block the main thread.
#include <functional>

#include "engine/core/Component.h"
#include "engine/tasks/Routine.h"

class FrameRateManager : public Engine::Component {
public:
    float TargetFrameRate = 60.0f;
    float currentFrameTime = 0.0f; // real seconds since start at which the current frame should end

    struct Pacing {
        bool Enabled = false;
        std::function<double()> Now;              // real seconds since start
        std::function<void(int milliseconds)> Sleep;
    };
    // Off by default; the clock is the engine's real time and the sleep the thread's.
    static Pacing& Settings();

    void OnCreate() override;
    // One frame's end: the next deadline, the sleep and the spin.
    void PaceFrame();

private:
    Engine::Routine WaitForNextFrame();
};

// The frame-time and frame-rate readout of the screen's top-left corner.
class FPS : public Engine::Component {
public:
    float deltaTime = 0.0f; // smoothed frame duration, seconds

    void Update() override;
    // The readout's text, "{0:0.0} ms ({1:0.} fps)".
    std::string Text() const;
    // Its font size and height: 2 * screen height / 30.
    static int FontSize();
};
