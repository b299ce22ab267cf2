#pragma once
// Relays the contacts and trigger passes of the object it sits on to four static events. Every
// object carrying a relay raises the same events. The drift scoring puts one on the player car to
// hear its hits.
#include "engine/core/Component.h"
#include "race/RaceEvent.h"

namespace Engine {
class Collider;
struct Collision;
} // namespace Engine

class ContactEventRelay : public Engine::Component {
public:
    ContactEventRelay() = default;
    ContactEventRelay(const ContactEventRelay&) = default;

    static RaceEvent<const Engine::Collision&> OnContactBeginEvent;
    static RaceEvent<const Engine::Collision&> OnContactEndEvent;
    static RaceEvent<Engine::Collider&> OnEnterTriggerEvent;
    static RaceEvent<Engine::Collider&> OnLeaveTriggerEvent;

protected:
    void OnContactBegin(const Engine::Collision& collision) override { OnContactBeginEvent.Invoke(collision); }
    void OnContactEnd(const Engine::Collision& collision) override { OnContactEndEvent.Invoke(collision); }
    void OnEnterTrigger(Engine::Collider& other) override { OnEnterTriggerEvent.Invoke(other); }
    void OnLeaveTrigger(Engine::Collider& other) override { OnLeaveTriggerEvent.Invoke(other); }
};
