#pragma once
// Marks the object the track editing tools work on; no behaviour.
#include "engine/core/Component.h"

class TrackEditor : public Engine::Component {
public:
    TrackEditor() = default;
    TrackEditor(const TrackEditor&) = default;
};
