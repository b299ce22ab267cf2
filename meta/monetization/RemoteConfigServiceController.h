#pragma once
// The timed exclusive-car sales of the remote configuration ("ExclusiveCars", a JSON list of
// {CarName, EventEndTime, DiscountPercent}). Each reader listens to the shared remote
// configuration from InitializeAsync until it goes, and raises CarEventsUpdated once per
// successful fetch.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/catalog/PurchaseData.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"

namespace Platform {
class RemoteConfig;
class ServicesStartup;
struct ConfigResponse;
} // namespace Platform

struct CarEvent {
    std::string CarName;
    std::string EventEndTime; // round trip, "2024-03-07T18:00:00Z" or with an offset
    int DiscountPercent = 0;
};

struct CarEventArray {
    std::vector<CarEvent> Events;
};

class RemoteConfigServiceController {
public:
    static constexpr const char* ExclusiveCarsKey = "ExclusiveCars";

    struct UserAttributes {};
    struct AppAttributes {};

    // The remote configuration and services the readers made from now on use (not owned).
    static void SetDefaultServices(Platform::RemoteConfig* remoteConfig, Platform::ServicesStartup* services);
    // Whether readers made with no arguments have a remote configuration to read.
    static bool HasDefaultServices();
    // Starts a reader's fetch; the reader is kept until its start-up is over, even if its owner
    // lets it go first. Nothing without a reader.
    static void Start(std::shared_ptr<RemoteConfigServiceController> reader);

    RemoteConfigServiceController();
    RemoteConfigServiceController(Platform::RemoteConfig* remoteConfig, Platform::ServicesStartup* services);
    ~RemoteConfigServiceController();
    RemoteConfigServiceController(const RemoteConfigServiceController&) = delete;
    RemoteConfigServiceController& operator=(const RemoteConfigServiceController&) = delete;

    Engine::UiEvent<std::vector<CarEvent>> CarEventsUpdated;

    Engine::Task<void> InitializeAsync();
    void Initialize();
    void ApplyRemoteSettings(const Platform::ConfigResponse& response);

    // Nothing (and no event) when the text is not a JSON list of sales.
    static bool ParseCarEvents(const std::string& json, std::vector<CarEvent>& events);

private:
    Platform::RemoteConfig* remoteConfig_;     // not owned
    Platform::ServicesStartup* services_;      // not owned
    std::uint64_t handler_ = 0;
};

// Gives the exclusive items named by the sales their discount and end time. An end time is read as
// an instant (its offset honoured) and kept in UTC; a sale without a readable end time, or for a
// name that matches no item exactly, is skipped. True when an item changed. The shop window logs
// each end time; the side widget does not.
bool ApplyCarEvents(std::vector<ShopItemData>& exclusiveItems, const std::vector<CarEvent>& events, bool logEndTimes = true);
// A sale's countdown: "00:00:59", "1d 02:03:04"; "00:00:00" once it has ended.
std::string CountdownText(Engine::TimeSpan remaining);
// The items of the exclusive tab: no timer, or an end still ahead of `utcNow`.
std::vector<ShopItemData> VisibleExclusiveItems(const std::vector<ShopItemData>& exclusiveItems, Engine::DateTime utcNow);
