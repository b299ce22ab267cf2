/*
 * Plays a race sequence through a timeline director that is looked up on every call, so one
 * assigned later is picked up.
 */
#include "race/RaceTimeline.h"

#include "engine/core/SceneObject.h"
#include "engine/log/Debug.h"
#include "engine/render/TimelinePlayer.h"

Engine::TimelinePlayer* RaceTimeline::Director() const {
    if (Engine::TimelinePlayer* set = director.Get()) return set;
    return GetComponent<Engine::TimelinePlayer>();
}

void RaceTimeline::Play() {
    Engine::TimelinePlayer* d = Director();
    if (!d) {
        Engine::Debug::LogWarning("[RaceTimeline] No timeline director on " + GetSceneObject().Name(), this);
        return;
    }
    d->Stop();
    d->Play();
}

double RaceTimeline::PlayTime() const {
    const Engine::TimelinePlayer* d = Director();
    // Without a director the time stays at zero, so a caller waiting on it sees no progress.
    return d ? d->GetTime() : 0.0;
}
