#pragma once
// The embedded analytics: every event is kept in memory, in order, for tests to read, and written
// to the log at debug level. Events sent before Initialize are kept too (and flagged).
#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsBackend.h"

namespace Platform {

enum class AnalyticsEventKind { Design, Progression, Resource };

struct AnalyticsEvent {
    AnalyticsEventKind Kind = AnalyticsEventKind::Design;
    std::string Id;               // design id, or the progression joined by ':'
    std::optional<float> Value;   // design value, resource amount
    ProgressionStatus Progression = ProgressionStatus::Start;
    ResourceFlow Flow = ResourceFlow::Source;
    std::string Currency, ItemType, ItemId;
    bool BeforeInitialize = false;
};

class RecordingAnalytics final : public AnalyticsBackend {
public:
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    void NewDesignEvent(const std::string& eventId) override;
    void NewDesignEvent(const std::string& eventId, float value) override;
    void NewProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2 = {},
                             const std::string& p3 = {}) override;
    void NewResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                          const std::string& itemId) override;

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    std::vector<std::string> DesignIds() const;
    void Clear() { events_.clear(); }

private:
    void Record(AnalyticsEvent e);

    bool initialized_ = false;
    std::vector<AnalyticsEvent> events_;
};

} // namespace Platform
