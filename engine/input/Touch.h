#pragma once
// One finger on the screen during one frame.
#include "engine/math/Vector2.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // pixels, origin at the bottom left
    Vector2 deltaPosition; // moved since the previous frame
    Vector2 rawPosition;   // where the finger first touched
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace Engine
