#pragma once
// What a timeline holds for the director: its length and its markers. A marker names a method that
// is called, through the method registry, on every component of the marker's receiver when the
// director's time crosses it (the director's own object when the marker names none).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MethodRegistry.h"
#include "engine/core/Ref.h"

namespace Engine {

struct TimelineMarker {
    float Time = 0.0f; // seconds from the start of the timeline
    std::string Method;
    MethodValue Argument;
    ObjectRef Receiver; // a SceneObject; null: the director's object
    // Fire once per director, however often the time crosses the marker again.
    bool EmitOnce = false;
    // Fire when playback starts after the marker's time without having crossed it.
    bool Retroactive = false;
};

struct Timeline {
    std::string Name;
    float Duration = 0.0f; // seconds
    std::vector<TimelineMarker> Markers;
};

} // namespace Engine
