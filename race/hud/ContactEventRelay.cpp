/*
 * Holds the storage of the four shared events; the handlers that raise them are inline.
 */
#include "race/hud/ContactEventRelay.h"

RaceEvent<const Engine::Collision&> ContactEventRelay::OnCollisionEnterEvent;
RaceEvent<const Engine::Collision&> ContactEventRelay::OnCollisionExitEvent;
RaceEvent<Engine::Collider&> ContactEventRelay::OnTriggerEnterEvent;
RaceEvent<Engine::Collider&> ContactEventRelay::OnTriggerExitEvent;
