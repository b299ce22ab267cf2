/*
 * Gives the four static events their single definition, which the relays' inline handlers need to
 * link.
 */
#include "race/ContactEventRelay.h"

RaceEvent<const Engine::Collision&> ContactEventRelay::OnContactBeginEvent;
RaceEvent<const Engine::Collision&> ContactEventRelay::OnContactEndEvent;
RaceEvent<Engine::Collider&> ContactEventRelay::OnEnterTriggerEvent;
RaceEvent<Engine::Collider&> ContactEventRelay::OnLeaveTriggerEvent;
