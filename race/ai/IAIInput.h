#pragma once
// The receiver of a computer driver's requests on its car: pedals, steering, handbrake and nitro.

namespace Client {

class IAIInput {
public:
    virtual ~IAIInput() = default;
    // Throttle and brake 0..1, steer -1..1, handbrake 0..1, boost 1 or 0.
    virtual void SetInputValues(float throttle, float steer, float brake, float handbrake, int boost) = 0;
};

} // namespace Client
