#pragma once
// One node of the track layout: road widths, the racing line and the computer driver's target speed.
// Its right axis carries the widths and the racing line; its forward axis is the node's heading.
#include "engine/core/Component.h"

class TrackNode : public Engine::Component {
public:
    TrackNode() = default;
    TrackNode(const TrackNode&) = default;

    float leftWidth = 0.0f;        // metres to the node's left
    float rightWidth = 0.0f;       // metres to the node's right
    float racingLineOffset = 0.0f; // metres along the right axis, positive = right
    float targetSpeed = 50.0f;     // km/h
};
