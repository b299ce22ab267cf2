/*
 * Both lookups test components in order with dynamic_cast and cache nothing, so each call walks
 * the list again until a match.
 */
#include "race/AiRaceContext.h"

#include "engine/core/World.h"

IAiRace* FindAiRace(const Engine::World& world) {
    for (Engine::Component* c : world.AllComponents(true))
        if (auto* race = dynamic_cast<IAiRace*>(c)) return race;
    return nullptr;
}

IAiCompetitor* FindAiCompetitor(const Engine::SceneObject& car) {
    for (Engine::Component* c : car.Components())
        if (auto* competitor = dynamic_cast<IAiCompetitor*>(c)) return competitor;
    return nullptr;
}
