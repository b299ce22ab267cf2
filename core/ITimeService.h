#pragma once
// Time as timers read it, so they depend on an interface and not on the engine clock.
#include "engine/format/DateTime.h"

class ITimeService {
public:
    virtual ~ITimeService() = default;
    // Scaled seconds of the last frame.
    virtual float DeltaTime() const = 0;
    // Scaled seconds since the application started.
    virtual float InGameTime() const = 0;
    // The device clock in universal time; runs on while the game is paused.
    virtual Engine::DateTime UtcNow() const = 0;
};
