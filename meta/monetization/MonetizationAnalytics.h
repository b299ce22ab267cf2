#pragma once
// The monetization analytics events (purchases, adverts, the shop) with their named parameters and
// a UTC timestamp, handed to every registered provider. Timestamps are ISO 8601 and numbers use
// the invariant form, so the same event reads the same on every device.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/format/Decimal.h"
#include "meta/monetization/MonetizationRecords.h"

namespace Client::Monetization::Analytics {

// Ordered name and value text.
using Parameters = std::vector<std::pair<std::string, std::string>>;

class IMonetizationAnalytics {
public:
    virtual ~IMonetizationAnalytics() = default;
    virtual void TrackPurchaseAttempt(const std::string& productId, const std::string& currency, Engine::Decimal price) = 0;
    virtual void TrackPurchaseSuccess(const std::string& productId, const std::string& currency, Engine::Decimal price,
                                      const std::string& transactionId) = 0;
    virtual void TrackPurchaseFailure(const std::string& productId, const std::string& reason) = 0;
    virtual void TrackAdImpression(const std::string& adUnitId, AdType adType) = 0;
    virtual void TrackAdClick(const std::string& adUnitId, AdType adType) = 0;
    virtual void TrackAdRevenue(const std::string& adUnitId, AdType adType, Engine::Decimal revenue,
                                const std::string& currency) = 0;
    virtual void TrackShopOpen() = 0;
    virtual void TrackShopItemClick(const std::string& productId, const std::string& category) = 0;
};

class MonetizationAnalytics final : public IMonetizationAnalytics {
public:
    using Provider = std::function<void(const std::string& eventName, const Parameters& parameters)>;

    MonetizationAnalytics();

    // Registered in order; a second provider of the same name replaces the first.
    void RegisterProvider(const std::string& name, Provider provider);

    void TrackPurchaseAttempt(const std::string& productId, const std::string& currency, Engine::Decimal price) override;
    void TrackPurchaseSuccess(const std::string& productId, const std::string& currency, Engine::Decimal price,
                              const std::string& transactionId) override;
    void TrackPurchaseFailure(const std::string& productId, const std::string& reason) override;
    void TrackAdImpression(const std::string& adUnitId, AdType adType) override;
    void TrackAdClick(const std::string& adUnitId, AdType adType) override;
    void TrackAdRevenue(const std::string& adUnitId, AdType adType, Engine::Decimal revenue,
                        const std::string& currency) override;
    void TrackShopOpen() override;
    void TrackShopItemClick(const std::string& productId, const std::string& category) override;

    void InitializeAnalyticsProviders();
    void SendToAnalytics(const std::string& eventName, Parameters parameters);
    void SendToProvider(const std::string& providerName, const std::string& eventName, const Parameters& parameters);

private:
    std::vector<std::pair<std::string, Provider>> _analyticsProviders;
};

} // namespace Client::Monetization::Analytics
