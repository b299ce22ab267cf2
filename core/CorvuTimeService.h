#pragma once
// ITimeService over the engine's clock and the device clock.
#include "core/ITimeService.h"

class CorvuTimeService final : public ITimeService {
public:
    float DeltaTime() const override;
    float InGameTime() const override;
    Engine::DateTime UtcNow() const override;
};
