#pragma once
// What a timeline holds for the director: its length and its markers. A marker names a method that
// is called, through the method registry, on every component of the marker's receiver when the
// director's time crosses it (the director's own object when the marker names none).
//
// Tracks hold clips. When the director starts playing, each track prepares its clips and each clip
// makes its playable for the track's bound object (the director's own object when none is bound);
// a playable is told when the playing time reaches its clip's start. Scrubbing (SetTime) and
// evaluating tell nothing, so clip starts run game code only in playback.
#include <cstddef>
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

class SceneObject;

class TimelinePlayable {
public:
    virtual ~TimelinePlayable() = default;
    // The clip's start was reached; `playback` is false while the timeline is only evaluated.
    virtual void OnClipStart(bool playback) { (void)playback; }
};

class TimelineClipAsset {
public:
    virtual ~TimelineClipAsset() = default;
    // Null: an empty playable, which does nothing.
    virtual std::unique_ptr<TimelinePlayable> CreatePlayable(SceneObject* owner) const = 0;
};

struct TimelineClip {
    float Start = 0.0f;    // seconds from the start of the timeline
    float Duration = 1.0f; // seconds
    std::string DisplayName;
    std::shared_ptr<TimelineClipAsset> Asset;
};

class TimelineTrack {
public:
    virtual ~TimelineTrack() = default;
    std::string Name;
    ObjectRef Binding; // a SceneObject; null: the director's object
    std::vector<TimelineClip> Clips;
    // Runs when a director builds its playables for this track, with one input per clip.
    virtual void PrepareClips(std::size_t inputCount) { (void)inputCount; }
};

struct Timeline {
    std::string Name;
    float Duration = 0.0f; // seconds
    std::vector<TimelineMarker> Markers;
    std::vector<std::shared_ptr<TimelineTrack>> Tracks;
};

} // namespace Engine
