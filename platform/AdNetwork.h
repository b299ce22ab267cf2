#pragma once
// The mobile ad network: initialise with the player's consent, load rewarded and interstitial
// adverts by unit id, show them, and hear their events. Adverts are named by handles; a handle of
// an advert that was destroyed or never loaded is simply not ready. Callbacks run on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Platform {

enum class AdKind { Rewarded, Interstitial };
using AdHandle = std::uint64_t; // 0: no advert

struct AdConsent {
    bool PersonalizedAds = false;
    bool ChildDirected = false;
};

struct AdError {
    std::string Message;
};

struct AdReward {
    std::string Type = "coins";
    double Amount = 1;
};

struct AdEvents {
    std::function<void(std::int64_t valueMicros, const std::string& currencyCode)> Paid;
    std::function<void()> ImpressionRecorded;
    std::function<void()> Clicked;
    std::function<void()> Closed;
    std::function<void(const AdError&)> FailedToShow;
};

class AdNetwork {
public:
    using LoadCallback = std::function<void(AdHandle ad, const std::optional<AdError>& error)>;

    virtual ~AdNetwork() = default;
    virtual void Initialize(AdConsent consent, std::function<void()> onInitialized) = 0;
    virtual void Load(AdKind kind, const std::string& unitId, LoadCallback callback) = 0;
    virtual bool CanShow(AdHandle ad) const = 0;
    virtual void SetEvents(AdHandle ad, AdEvents events) = 0;
    // `onReward` is called for a rewarded advert watched to the end.
    virtual void Show(AdHandle ad, std::function<void(const AdReward&)> onReward = {}) = 0;
    virtual void Destroy(AdHandle ad) = 0;
};

} // namespace Platform
