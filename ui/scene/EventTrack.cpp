/*
 * Links timeline clips to named events on a scene object. A clip carries only a name; creating its
 * playable looks that name up in the owner's EventTable, and the playable invokes the event found
 * when the clip starts in playback.
 */
#include "ui/scene/EventTrack.h"

#include "engine/core/SceneObject.h"

Engine::Event<>* EventTable::GetEvent(const std::string& key, bool addIfNotFound) {
    for (Entry& e : m_Entries)
        if (e.m_Key == key) return &e.m_Event;
    if (!addIfNotFound) return nullptr;
    m_Entries.push_back({key, {}});
    return &m_Entries.back().m_Event;
}

// Compares addresses, not keys or handlers, so only a pointer into this table's own entries is
// found.
int EventTable::IndexOf(const Engine::Event<>* evt) const {
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
        if (&m_Entries[i].m_Event == evt) return static_cast<int>(i);
    return -1;
}

namespace TimelineExtension {

std::unique_ptr<CorvuEventPlayable> CorvuEventPlayable::Create(Engine::Event<>* event, EventTable* table) {
    auto playable = std::make_unique<CorvuEventPlayable>();
    playable->Initialize(event, table);
    return playable;
}

void CorvuEventPlayable::Initialize(Engine::Event<>* event, EventTable* table) {
    corvuEvent = event;
    table_ = Engine::Ref<EventTable>(table);
}

void CorvuEventPlayable::OnTrigger() {
    // `corvuEvent` points into the table's entries, so the table handle has to be checked before
    // the pointer is followed.
    if (corvuEvent && table_) corvuEvent->Invoke();
}

void CorvuEventPlayable::OnClipStart(bool playback) {
    // Scrubbing or previewing a cut-scene must not run game code.
    if (playback) OnTrigger();
}

std::unique_ptr<Engine::TimelinePlayable> EventClip::CreatePlayable(Engine::SceneObject* owner) const {
    if (eventName.empty() || !owner) return nullptr;
    auto* table = owner->GetComponent<EventTable>();
    if (!table) return nullptr;
    // The name is resolved once, here: an entry has to be in the table before the playable is
    // created.
    Engine::Event<>* event = table->GetEvent(eventName, false);
    if (!event) return nullptr;
    return CorvuEventPlayable::Create(event, table);
}

Engine::TimelineClip& EventTrack::AddEventClip(float start, std::string eventName) {
    auto asset = std::make_shared<EventClip>();
    asset->eventName = std::move(eventName);
    Engine::TimelineClip& clip = Clips.emplace_back();
    clip.Start = start;
    clip.Duration = EventClip::kDuration;
    clip.Asset = std::move(asset);
    return clip;
}

// Names are rewritten at each preparation, before the base class runs, so they follow a changed
// eventName. Clips with another kind of asset keep theirs.
void EventTrack::PrepareClips(std::size_t inputCount) {
    for (Engine::TimelineClip& clip : Clips)
        if (auto* event = dynamic_cast<const EventClip*>(clip.Asset.get()))
            clip.DisplayName = event->eventName.empty() ? "Empty" : event->eventName;
    TimelineTrack::PrepareClips(inputCount);
}

} // namespace TimelineExtension
