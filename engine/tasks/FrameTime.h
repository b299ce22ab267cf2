#pragma once
// The clock of one frame, handed to the scheduler by the main loop before anything of the frame runs.
#include <cstdint>

namespace Engine {

struct FrameTime {
    double time = 0;                 // scaled seconds since start; stands still at time scale 0
    double unscaledTime = 0;         // real seconds of the virtual clock since start
    double deltaTime = 0;            // scaled seconds since the previous frame
    double unscaledDeltaTime = 0;    // real seconds since the previous frame
    double fixedDeltaTime = 0.02;    // the physics step, seconds
    float timeScale = 1;             // 0 pauses scaled time
    std::int64_t frameCount = 0;
    double realtimeSinceStartup = 0; // seconds
};

} // namespace Engine
