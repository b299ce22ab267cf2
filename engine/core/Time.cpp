/*
 * Keeps the one process-wide clock behind the static Time functions. Frame values live in a
 * FrameTime that is written through Mutable, and SetFixedStep switches time and deltaTime between
 * the frame's values and those of the fixed step. Values are held as doubles where precision
 * matters and narrowed to float in the plain getters.
 */
#include "engine/core/Time.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/tasks/FrameTime.h"

namespace Engine {

namespace {
struct Clock {
    FrameTime frame;
    double fixedTime = 0.0;
    double maximumDeltaTime = 1.0 / 3.0;
    bool inFixedStep = false;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}
} // namespace

float Time::time() { return static_cast<float>(timeAsDouble()); }

// Inside a fixed step this is the step's time, so the same calling code works in both kinds of
// update; unscaledTime and realtimeSinceStartup do not switch.
double Time::timeAsDouble() {
    const Clock& c = TheClock();
    return c.inFixedStep ? c.fixedTime : c.frame.time;
}

float Time::deltaTime() {
    const Clock& c = TheClock();
    return static_cast<float>(c.inFixedStep ? c.frame.fixedDeltaTime : c.frame.deltaTime);
}

float Time::unscaledTime() { return static_cast<float>(TheClock().frame.unscaledTime); }

float Time::unscaledDeltaTime() { return static_cast<float>(TheClock().frame.unscaledDeltaTime); }

float Time::fixedTime() { return static_cast<float>(TheClock().fixedTime); }

float Time::fixedDeltaTime() { return static_cast<float>(TheClock().frame.fixedDeltaTime); }

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negated comparison so that NaN is rejected too, along with zero and negatives;
    // the old value then stays.
    if (!(seconds > 0.0f)) {
        Debug::LogError("Time.fixedDeltaTime must be positive, got " + std::to_string(seconds));
        return;
    }
    TheClock().frame.fixedDeltaTime = seconds;
}

float Time::maximumDeltaTime() { return static_cast<float>(TheClock().maximumDeltaTime); }

void Time::SetMaximumDeltaTime(float seconds) {
    if (!(seconds > 0.0f)) {
        Debug::LogError("Time.maximumDeltaTime must be positive, got " + std::to_string(seconds));
        return;
    }
    TheClock().maximumDeltaTime = seconds;
}

float Time::timeScale() { return TheClock().frame.timeScale; }

void Time::SetTimeScale(float scale) {
    // Zero is allowed here, unlike for the two delta times; NaN and negatives are refused.
    if (!(scale >= 0.0f)) {
        Debug::LogError("Time.timeScale can't be negative, got " + std::to_string(scale));
        return;
    }
    TheClock().frame.timeScale = scale;
}

std::int64_t Time::frameCount() { return TheClock().frame.frameCount; }

float Time::realtimeSinceStartup() { return static_cast<float>(TheClock().frame.realtimeSinceStartup); }

double Time::realtimeSinceStartupAsDouble() { return TheClock().frame.realtimeSinceStartup; }

bool Time::inFixedTimeStep() { return TheClock().inFixedStep; }

const FrameTime& Time::Frame() { return TheClock().frame; }

FrameTime& Time::Mutable() { return TheClock().frame; }

// Restores the settings as well as the times: the maximum delta returns to one third of a second
// and the fixed step flag is cleared.
void Time::Reset() { TheClock() = Clock{}; }

// The time is stored even when inStep is false, so fixedTime() keeps answering between steps with
// the value last passed.
void Time::SetFixedStep(bool inStep, double fixedTime) {
    Clock& c = TheClock();
    c.inFixedStep = inStep;
    c.fixedTime = fixedTime;
}

double Time::MaximumDeltaTimeAsDouble() { return TheClock().maximumDeltaTime; }

} // namespace Engine
