#pragma once
// Markers the computer drivers read from the track: obstacles near the path, zones where they may
// overtake, and zones that change their speed. Placed in the scene; the drivers give them their use.
#include "engine/core/Component.h"

namespace Arcade {

class ObstaclePosition : public Engine::Component {
public:
    int closestCheckPoint = -1;
    int dir = 1; // the side of the path: +1 left, -1 right, 0 on the line
    float distToPath = 0.0f;
    bool isObstacleAVehicle = false;
};

enum class Overtake { Left = 0, Right = 1, None = 2 };

class OvertakeTrigger : public Engine::Component {
public:
    Overtake allowOvertake = Overtake::None;
};

class OverrideAISpeed : public Engine::Component {
public:
    float offset = 0.0f;
};

} // namespace Arcade
