#pragma once
// Relays the contacts that begin on the car it sits on to one static event, so the drift scoring
// hears the player car's hits without being a component of the car. Every object carrying a relay
// raises the same event.
#include "engine/core/Component.h"
#include "race/RaceEvent.h"

namespace Engine {
struct Collision;
}

class DriftContactRelay : public Engine::Component {
public:
    DriftContactRelay() = default;
    DriftContactRelay(const DriftContactRelay&) = default;

    static RaceEvent<const Engine::Collision&> OnContactBegan;

protected:
    void OnContactBegin(const Engine::Collision& collision) override { OnContactBegan.Invoke(collision); }
};
