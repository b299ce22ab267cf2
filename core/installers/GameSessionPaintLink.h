#pragma once
// Gives the session on the "GameSession" template its paint system when the container injects
// the template: the session's own creation step does not ask for it, and the save data provider
// takes it from the session later. Resolving it here makes the paint system first when it is
// bound; without a binding (the reduced project installer) the session has none.
#include "engine/content/IInjectable.h"
#include "engine/core/Component.h"

class GameSessionPaintLink : public Engine::Component, public Engine::IInjectable {
public:
    void InjectDependencies(Engine::InjectionContainer& container) override;
};
