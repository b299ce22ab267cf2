#pragma once
// Named events a timeline fires on the object it animates. A track's clips each name an event; when
// playback reaches a clip, the event of that name in the bound object's EventTable is invoked. The
// handlers behind each name are wired on the table by content.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Timeline.h"
#include "engine/ui/UiEvent.h"

class EventTable : public Engine::Component {
public:
    struct Entry {
        std::string m_Key;
        Engine::Event<> m_Event;
    };

    EventTable() = default;
    EventTable(const EventTable&) = default;

    // A deque so that an event handed out stays where it is when entries are added.
    std::deque<Entry> m_Entries;

    // The first entry with `key` wins; with none, `addIfNotFound` appends an empty one.
    Engine::Event<>* GetEvent(const std::string& key, bool addIfNotFound);
    // -1 when no entry holds exactly `evt`.
    int IndexOf(const Engine::Event<>* evt) const;
};

namespace TimelineExtension {

class CorvuEventPlayable : public Engine::TimelinePlayable {
public:
    // `table` owns `event`: a playable outliving its table stays silent.
    static std::unique_ptr<CorvuEventPlayable> Create(Engine::Event<>* event, EventTable* table);
    void Initialize(Engine::Event<>* event, EventTable* table);
    void OnTrigger();
    void OnClipStart(bool playback) override;

    Engine::Event<>* corvuEvent = nullptr;

private:
    Engine::Ref<EventTable> table_;
};

class EventClip : public Engine::TimelineClipAsset {
public:
    static constexpr float kDuration = 2.0f; // seconds

    std::string eventName;

    // Null (an empty playable) unless the owner's table holds the name; never adds to the table.
    std::unique_ptr<Engine::TimelinePlayable> CreatePlayable(Engine::SceneObject* owner) const override;
};

class EventTrack : public Engine::TimelineTrack {
public:
    // Appends a clip of an EventClip naming `eventName`.
    Engine::TimelineClip& AddEventClip(float start, std::string eventName);
    // Names each event clip after its event ("Empty" for none).
    void PrepareClips(std::size_t inputCount) override;
};

} // namespace TimelineExtension
