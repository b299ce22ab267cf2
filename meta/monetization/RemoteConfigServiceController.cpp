/*
 * Fetches remote configuration, reads a list of car sales from it and announces the list through
 * CarEventsUpdated. Start keeps a reader alive while the services start and sign-in runs;
 * Initialize then registers the handler and requests the fetch, whose response arrives in
 * ApplyRemoteSettings. The free functions are the other half: ApplyCarEvents writes sales onto
 * shop items, VisibleExclusiveItems drops those that have ended, and CountdownText formats the
 * time left.
 */
#include "meta/monetization/RemoteConfigServiceController.h"

#include <cstdio>
#include <exception>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/format/DateTime.h"
#include "engine/format/DateTimeFormat.h"
#include "engine/log/Debug.h"
#include "platform/RemoteConfig.h"
#include "platform/ServicesStartup.h"

namespace {
Platform::RemoteConfig* defaultRemoteConfig = nullptr;
Platform::ServicesStartup* defaultServices = nullptr;
} // namespace

// The pointers are not owned, and are read only when a default-constructed reader is made;
// existing readers keep what they were given. The configuration must outlive its readers, whose
// destructor still calls it.
void RemoteConfigServiceController::SetDefaultServices(Platform::RemoteConfig* remoteConfig,
                                                       Platform::ServicesStartup* services) {
    defaultRemoteConfig = remoteConfig;
    defaultServices = services;
}

bool RemoteConfigServiceController::HasDefaultServices() { return defaultRemoteConfig != nullptr; }

void RemoteConfigServiceController::Start(std::shared_ptr<RemoteConfigServiceController> reader) {
    if (!reader) return;
    // The reader is passed as a parameter, not captured: parameters are copied into the coroutine
    // frame, while captures would die with the temporary lambda. The frame then owns the reader
    // until InitializeAsync ends.
    [](std::shared_ptr<RemoteConfigServiceController> kept) -> Engine::Task<void> {
        Engine::Task<void> start = kept->InitializeAsync();
        co_await start;
    }(std::move(reader))
        .Forget();
}

RemoteConfigServiceController::RemoteConfigServiceController()
    : RemoteConfigServiceController(defaultRemoteConfig, defaultServices) {}

RemoteConfigServiceController::RemoteConfigServiceController(Platform::RemoteConfig* remoteConfig,
                                                             Platform::ServicesStartup* services)
    : remoteConfig_(remoteConfig), services_(services) {}

// The configuration is shared: a handler left behind would answer fetches for a reader that is gone.
RemoteConfigServiceController::~RemoteConfigServiceController() {
    if (remoteConfig_ && handler_) remoteConfig_->RemoveFetchCompletedListener(handler_);
}

// Without services it goes straight to Initialize. With them, it signs in anonymously only if they
// reached Initialized and nobody is signed in, and the fetch is requested afterwards in either
// case. Standard exceptions from any step are logged and do not reach the caller.
Engine::Task<void> RemoteConfigServiceController::InitializeAsync() {
    try {
        if (services_) {
            const Platform::StartupOptions options;
            Engine::Task<void> start = services_->InitializeAsync(options);
            co_await start;
            if (services_->State() == Platform::ServicesState::Initialized && !services_->Authentication().IsSignedIn()) {
                Engine::Task<void> signIn = services_->Authentication().SignInAnonymouslyAsync();
                co_await signIn;
            }
        }
        Initialize();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("Failed to initialize Corvu Services: ") + e.what());
    }
}

void RemoteConfigServiceController::Initialize() {
    if (!remoteConfig_) throw std::runtime_error("no remote configuration");
    // Registered once and before the fetch, so the response finds its handler; calling Initialize
    // again only fetches again.
    if (!handler_)
        handler_ = remoteConfig_->AddFetchCompletedListener(
            [this](const Platform::ConfigResponse& response) { ApplyRemoteSettings(response); });
    remoteConfig_->FetchConfigsAsync().Forget();
}

// Returns false for malformed JSON, a non-array or an entry that is not an object; events may then
// hold the entries read so far. JSON null counts as an empty list. A field that is missing or of
// the wrong type keeps its CarEvent default, so a DiscountPercent of 12.5, not being an integer,
// is ignored.
bool RemoteConfigServiceController::ParseCarEvents(const std::string& json, std::vector<CarEvent>& events) {
    events.clear();
    // With the last argument false, a syntax error gives a discarded value instead of an
    // exception.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) return false;
    if (doc.is_null()) return true;
    if (!doc.is_array()) return false;
    for (const auto& e : doc) {
        if (!e.is_object()) return false;
        CarEvent event;
        if (e.contains("CarName") && e["CarName"].is_string()) event.CarName = e["CarName"].get<std::string>();
        if (e.contains("EventEndTime") && e["EventEndTime"].is_string()) event.EventEndTime = e["EventEndTime"].get<std::string>();
        if (e.contains("DiscountPercent") && e["DiscountPercent"].is_number_integer())
            event.DiscountPercent = e["DiscountPercent"].get<int>();
        events.push_back(std::move(event));
    }
    return true;
}

// A failed fetch or an unusable list returns without invoking CarEventsUpdated, so listeners keep
// what they had. An empty list is still announced.
void RemoteConfigServiceController::ApplyRemoteSettings(const Platform::ConfigResponse& response) {
    if (response.RequestStatus != Platform::ConfigRequestStatus::Success) {
        const char* name = response.RequestStatus == Platform::ConfigRequestStatus::Failed    ? "Failed"
                           : response.RequestStatus == Platform::ConfigRequestStatus::Pending ? "Pending"
                                                                                              : "None";
        Engine::Debug::LogError(std::string("Remote Config fetch failed: ") + name);
        return;
    }
    std::vector<CarEvent> events;
    if (!ParseCarEvents(remoteConfig_->GetJson(ExclusiveCarsKey, "[]"), events)) {
        Engine::Debug::LogWarning("[RemoteConfigServiceController] \"ExclusiveCars\" is not a list of sales");
        return;
    }
    CarEventsUpdated.Invoke(events);
}

// Matches CarName to the first item with exactly that Title; later events for the same car
// overwrite earlier ones. Returns true once any event was applied, even if the values were the
// same as before.
bool ApplyCarEvents(std::vector<ShopItemData>& exclusiveItems, const std::vector<CarEvent>& events, bool logEndTimes) {
    bool changed = false;
    for (const CarEvent& e : events) {
        auto item = std::find_if(exclusiveItems.begin(), exclusiveItems.end(),
                                 [&](const ShopItemData& i) { return i.Title == e.CarName; });
        if (item == exclusiveItems.end()) continue;
        Engine::DateTime end;
        Engine::TimeSpan offset;
        // An event whose end time is empty or does not parse is skipped whole, before the discount
        // is touched.
        if (e.EventEndTime.empty() || !Engine::DateTime::TryParseRoundTrip(e.EventEndTime, end, &offset)) continue;
        item->DiscountPercent = e.DiscountPercent;
        // An offset names an instant: the parser gives it as local time, which is turned back here.
        if (end.Kind() == Engine::DateTimeKind::Local)
            end = Engine::DateTime::SpecifyKind(end.ToUniversalTime(Engine::DateTimeFormat::LocalUtcOffset()),
                                                Engine::DateTimeKind::Utc);
        else
            end = Engine::DateTime::SpecifyKind(end, Engine::DateTimeKind::Utc);
        // Held in UTC: 12:00 with offset +02:00 is stored as 10:00, and 12:00 with no offset is
        // taken as 12:00 UTC.
        item->EndTime = end;
        item->HasTimer = true;
        if (logEndTimes)
            Engine::Debug::Log("[Timer] End time for " + e.CarName + ": " + item->EndTime.ToString("o") +
                           ". But Event End time: " + e.EventEndTime);
        changed = true;
    }
    return changed;
}

// Items without a timer are always kept. A timed item is gone at the exact moment it ends, and
// utcNow must be UTC to compare with EndTime.
std::vector<ShopItemData> VisibleExclusiveItems(const std::vector<ShopItemData>& exclusiveItems, Engine::DateTime utcNow) {
    std::vector<ShopItemData> out;
    for (const ShopItemData& item : exclusiveItems)
        if (!item.HasTimer || item.EndTime > utcNow) out.push_back(item);
    return out;
}

// Anything under one second, negative spans included, shows as zero. The day part appears only
// from one full day on: 2 hours, 3 minutes and 4 seconds give "02:03:04", and a day more gives "1d
// 02:03:04".
std::string CountdownText(Engine::TimeSpan remaining) {
    if (remaining.TotalSeconds() < 1.0) return "00:00:00";
    char text[48];
    if (remaining.Days() < 1)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", remaining.Hours(), remaining.Minutes(), remaining.Seconds());
    else
        std::snprintf(text, sizeof text, "%dd %02d:%02d:%02d", remaining.Days(), remaining.Hours(), remaining.Minutes(),
                      remaining.Seconds());
    return text;
}
