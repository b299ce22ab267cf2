/*
 * Turns each analytics call into an AnalyticsEvent and passes it to Record, which flags it, logs a
 * line and appends it to events_. The public event methods differ only in the fields they fill.
 * Initialize sets the flag that Record reads, and events are accepted without it.
 */
#include "platform/RecordingAnalytics.h"

#include "engine/log/Debug.h"

namespace Platform {

void RecordingAnalytics::Initialize() {
    initialized_ = true;
    Engine::Debug::LogDebug("[AnalyticsBackend] Initialized");
}

void RecordingAnalytics::Record(AnalyticsEvent e) {
    // Overwrites whatever the caller filled in, so the event keeps the state at the moment it was
    // sent.
    e.BeforeInitialize = !initialized_;
    std::string line = "[AnalyticsBackend] ";
    switch (e.Kind) {
    case AnalyticsEventKind::Design: line += "design " + e.Id; break;
    case AnalyticsEventKind::Progression: line += "progression " + e.Id; break;
    case AnalyticsEventKind::Resource: line += "resource " + e.Currency + " " + e.ItemType + " " + e.ItemId; break;
    }
    // An absent value adds nothing, while a value of 0 is still written; 2.5 appears as " =
    // 2.500000".
    if (e.Value) line += " = " + std::to_string(*e.Value);
    Engine::Debug::LogDebug(line);
    // Moved last, because building the log line still reads the fields.
    events_.push_back(std::move(e));
}

void RecordingAnalytics::NewDesignEvent(const std::string& eventId) {
    // Kind stays at its default, Design.
    AnalyticsEvent e;
    e.Id = eventId;
    Record(std::move(e));
}

void RecordingAnalytics::NewDesignEvent(const std::string& eventId, float value) {
    AnalyticsEvent e;
    e.Id = eventId;
    e.Value = value;
    Record(std::move(e));
}

void RecordingAnalytics::NewProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                                             const std::string& p3) {
    AnalyticsEvent e;
    e.Kind = AnalyticsEventKind::Progression;
    e.Id = p1;
    // An empty part adds no extra colon: "a", "" and "c" give "a:c".
    if (!p2.empty()) e.Id += ":" + p2;
    if (!p3.empty()) e.Id += ":" + p3;
    e.Progression = status;
    Record(std::move(e));
}

void RecordingAnalytics::NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                          const std::string& itemType, const std::string& itemId) {
    AnalyticsEvent e;
    e.Kind = AnalyticsEventKind::Resource;
    e.Value = amount;
    e.Flow = flow;
    e.Currency = currency;
    e.ItemType = itemType;
    e.ItemId = itemId;
    Record(std::move(e));
}

std::vector<std::string> RecordingAnalytics::DesignIds() const {
    std::vector<std::string> ids;
    for (const auto& e : events_) {
        if (e.Kind == AnalyticsEventKind::Design) ids.push_back(e.Id);
    }
    return ids;
}

} // namespace Platform
