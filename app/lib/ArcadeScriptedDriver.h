#pragma once
// The players' scripted hands in the arcade runs, in place of the keys: toward the path follower's
// target, easing off in sharp bends; held against something (a rock, a wall, another car) the car
// backs away, steering the other way, as a player would.

namespace Arcade {
class CarController;
}

namespace Vantor {

class ArcadeScriptedDriver {
public:
    void Drive(Arcade::CarController& car, float dt);

private:
    float stuckFor_ = 0.0f;
    float reverseFor_ = 0.0f;
};

} // namespace Vantor
