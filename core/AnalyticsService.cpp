/*
 * Passes each report to one backend, looked up again at every call. The design events write a log
 * line first; progression and resource events go straight to the backend.
 */
#include "core/AnalyticsService.h"

#include "engine/log/Debug.h"
#include "platform/RecordingAnalytics.h"

namespace {

Platform::AnalyticsBackend* installed = nullptr;

// Built on first use, so a process that installs its own backend before the first report never
// creates this one.
Platform::AnalyticsBackend& BuiltIn() {
    static Platform::RecordingAnalytics backend;
    return backend;
}

constexpr const char* kItemType = "default";

} // namespace

// Takes effect with the next call. It does not initialize the new backend, so install it before
// Initialize() runs.
void AnalyticsService::SetBackend(Platform::AnalyticsBackend* backend) { installed = backend; }

Platform::AnalyticsBackend& AnalyticsService::Backend() { return installed ? *installed : BuiltIn(); }

void AnalyticsService::Initialize() { Backend().Initialize(); }

void AnalyticsService::LogDesign(const std::string& eventName) {
    Engine::Debug::Log("[Analytics] Sending event: " + eventName);
    Backend().NewDesignEvent(eventName);
}

void AnalyticsService::LogDesign(const std::string& eventName, float value) {
    Engine::Debug::Log("[Analytics] Sending event: " + eventName);
    Backend().NewDesignEvent(eventName, value);
}

void AnalyticsService::LogProgressionStart(const std::string& level) {
    Backend().NewProgressionEvent(Platform::ProgressionStatus::Start, level);
}

void AnalyticsService::LogProgressionComplete(const std::string& level) {
    Backend().NewProgressionEvent(Platform::ProgressionStatus::Complete, level);
}

void AnalyticsService::LogProgressionFail(const std::string& level) {
    Backend().NewProgressionEvent(Platform::ProgressionStatus::Fail, level);
}

// Pass a positive amount: the direction is carried by Sink or Source, not by a sign. The
// conversion to float is exact up to 16,777,216.
void AnalyticsService::LogResourceSpent(const std::string& currency, int amount, const std::string& itemId) {
    Backend().NewResourceEvent(Platform::ResourceFlow::Sink, currency, static_cast<float>(amount), kItemType, itemId);
}

void AnalyticsService::LogResourceEarned(const std::string& currency, int amount, const std::string& source) {
    Backend().NewResourceEvent(Platform::ResourceFlow::Source, currency, static_cast<float>(amount), kItemType, source);
}
