#pragma once
// The group of track-side virtual cameras, the replay's default view.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {
class VirtualCamera;
}

class TrackCameras : public Engine::Component {
public:
    TrackCameras() = default;
    TrackCameras(const TrackCameras&) = default;

    float heightOffset = 2.0f; // editor setting
    Engine::Color color{1.0f, 0.92156863f, 0.015686275f, 1.0f};

    // Every active virtual camera below the group, in hierarchy order.
    std::vector<Engine::VirtualCamera*> GetVirtualTrackCameras() const;
};
