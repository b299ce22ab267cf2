/*
 * Defines the one event that all relays share and raise.
 */
#include "race/scoring/DriftContactRelay.h"

#include "engine/physics/Collision.h"

RaceEvent<const Engine::Collision&> DriftContactRelay::OnContactBegan;
