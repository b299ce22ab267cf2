#include "race/RaceTimeline.h"

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/PlayableDirector.h"

Engine::PlayableDirector* RaceTimeline::Director() const {
    if (Engine::PlayableDirector* set = director.Get()) return set;
    return GetComponent<Engine::PlayableDirector>();
}

void RaceTimeline::Play() {
    Engine::PlayableDirector* d = Director();
    if (!d) {
        Engine::Debug::LogWarning("[RaceTimeline] No timeline director on " + GetGameObject().Name(), this);
        return;
    }
    d->Stop();
    d->Play();
}

double RaceTimeline::PlayTime() const {
    const Engine::PlayableDirector* d = Director();
    return d ? d->GetTime() : 0.0;
}
