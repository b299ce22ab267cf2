#pragma once
// Relays the contacts and trigger passes of the object it sits on to four static events. Every
// object carrying a relay raises the same events.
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

    static RaceEvent<const Engine::Collision&> OnCollisionEnterEvent;
    static RaceEvent<const Engine::Collision&> OnCollisionExitEvent;
    static RaceEvent<Engine::Collider&> OnTriggerEnterEvent;
    static RaceEvent<Engine::Collider&> OnTriggerExitEvent;

protected:
    void OnCollisionEnter(const Engine::Collision& collision) override { OnCollisionEnterEvent.Invoke(collision); }
    void OnCollisionExit(const Engine::Collision& collision) override { OnCollisionExitEvent.Invoke(collision); }
    void OnTriggerEnter(Engine::Collider& other) override { OnTriggerEnterEvent.Invoke(other); }
    void OnTriggerExit(Engine::Collider& other) override { OnTriggerExitEvent.Invoke(other); }
};
