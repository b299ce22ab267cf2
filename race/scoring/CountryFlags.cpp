/*
 * Finds the flag asset through the current content system and keeps a plain pointer to it,
 * together with the system it came from, so that a change of system is noticed.
 */
#include "race/scoring/CountryFlags.h"

#include "engine/content/ContentSystem.h"
#include "engine/ui/Sprite.h"

CountryFlags* CountryFlags::_instance = nullptr;

namespace {
// The content system the held asset came from; a different current system means a new load.
const Engine::ContentSystem* loadedFrom = nullptr;
} // namespace

CountryFlags* CountryFlags::Instance() {
    Engine::ContentSystem* content = Engine::ContentSystem::Current();
    if (_instance && loadedFrom == content) return _instance;
    // Cleared before the load, so a failed one leaves no pointer into the old system.
    _instance = nullptr;
    loadedFrom = nullptr;
    if (!content) return nullptr;
    _instance = content->LoadResource<CountryFlags>("CountryFlags");
    if (_instance) loadedFrom = content;
    return _instance;
}

void CountryFlags::ResetInstance() {
    _instance = nullptr;
    loadedFrom = nullptr;
}

std::shared_ptr<const Engine::Sprite> CountryFlags::GetFlag(Country country) const {
    for (const Flags& entry : flags)
        if (entry.country == country && entry.flag) return entry.flag;
    return nullptr;
}
