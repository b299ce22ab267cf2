/*
 * Turns each tracked event into a name and an ordered list of text pairs, then passes it to the
 * providers. The Track methods build the pairs, SendToAnalytics adds the timestamp and loops over
 * the providers, and SendToProvider logs the event and calls the one named. The list of providers
 * starts empty, so an event tracked before RegisterProvider is called is neither logged nor sent.
 */
#include "meta/monetization/MonetizationAnalytics.h"

#include <exception>

#include "engine/format/CultureInfo.h"
#include "engine/io/Clock.h"
#include "engine/log/Debug.h"

namespace Client::Monetization::Analytics {

namespace {

const char* TypeName(AdType type) {
    switch (type) {
    case AdType::Rewarded: return "Rewarded";
    case AdType::Interstitial: return "Interstitial";
    case AdType::Banner: return "Banner";
    }
    // Reached by a value that none of the cases names, so the function still returns valid text.
    return "Banner";
}

std::string Number(Engine::Decimal value) { return value.ToString("G", Engine::CultureInfo::Invariant()); }

} // namespace

MonetizationAnalytics::MonetizationAnalytics() { InitializeAnalyticsProviders(); }

void MonetizationAnalytics::InitializeAnalyticsProviders() {}

void MonetizationAnalytics::RegisterProvider(const std::string& name, Provider provider) {
    for (auto& [n, p] : _analyticsProviders)
        if (n == name) {
            // The new provider takes over the old one's place, so the calling order stays the same
            // and names stay unique.
            p = std::move(provider);
            return;
        }
    _analyticsProviders.emplace_back(name, std::move(provider));
}

// The list comes by value, so the timestamp goes on this call's own copy. The providers all get
// the same timestamp, as the last pair.
void MonetizationAnalytics::SendToAnalytics(const std::string& eventName, Parameters parameters) {
    parameters.emplace_back("timestamp", Engine::Clock::UtcNow().ToString("o", Engine::CultureInfo::Invariant()));
    // A provider must not call RegisterProvider from its callback: adding to the vector while this
    // loop runs could invalidate its iterators.
    for (const auto& [name, provider] : _analyticsProviders) {
        // Each provider has its own try, so one that throws a std::exception is logged and the
        // rest still get the event.
        try {
            SendToProvider(name, eventName, parameters);
        } catch (const std::exception& e) {
            Engine::Debug::LogError("[MonetizationAnalytics] Failed to send to " + name + ": " + e.what());
        }
    }
}

void MonetizationAnalytics::SendToProvider(const std::string& providerName, const std::string& eventName,
                                           const Parameters& parameters) {
    std::string line = "[MonetizationAnalytics] " + providerName + ": " + eventName + " - ";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) line += ", ";
        line += "[" + parameters[i].first + ", " + parameters[i].second + "]";
    }
    // Logged before the call, so the line is there even when the provider throws or is an empty
    // function.
    Engine::Debug::Log(line);
    // Names are unique, so at most one provider matches; an unknown name is logged and goes no
    // further. The test for an empty provider is needed because calling an empty std::function
    // throws.
    for (const auto& [name, provider] : _analyticsProviders)
        if (name == providerName && provider) provider(eventName, parameters);
}

void MonetizationAnalytics::TrackPurchaseAttempt(const std::string& productId, const std::string& currency,
                                                 Engine::Decimal price) {
    SendToAnalytics("purchase_attempt", {{"product_id", productId}, {"currency", currency}, {"price", Number(price)}});
}

void MonetizationAnalytics::TrackPurchaseSuccess(const std::string& productId, const std::string& currency,
                                                 Engine::Decimal price, const std::string& transactionId) {
    SendToAnalytics("purchase_success", {{"product_id", productId},
                                         {"currency", currency},
                                         {"price", Number(price)},
                                         {"transaction_id", transactionId}});
}

void MonetizationAnalytics::TrackPurchaseFailure(const std::string& productId, const std::string& reason) {
    SendToAnalytics("purchase_failure", {{"product_id", productId}, {"failure_reason", reason}});
}

void MonetizationAnalytics::TrackAdImpression(const std::string& adUnitId, AdType adType) {
    SendToAnalytics("ad_impression", {{"ad_unit_id", adUnitId}, {"ad_type", TypeName(adType)}});
}

void MonetizationAnalytics::TrackAdClick(const std::string& adUnitId, AdType adType) {
    SendToAnalytics("ad_click", {{"ad_unit_id", adUnitId}, {"ad_type", TypeName(adType)}});
}

void MonetizationAnalytics::TrackAdRevenue(const std::string& adUnitId, AdType adType, Engine::Decimal revenue,
                                           const std::string& currency) {
    // The amount travels as invariant text with its currency in a separate pair, so a provider has
    // to parse it before adding up revenue.
    SendToAnalytics("ad_revenue", {{"ad_unit_id", adUnitId},
                                   {"ad_type", TypeName(adType)},
                                   {"revenue", Number(revenue)},
                                   {"currency", currency}});
}

// With no pairs of its own, this event carries just the timestamp.
void MonetizationAnalytics::TrackShopOpen() { SendToAnalytics("shop_open", {}); }

void MonetizationAnalytics::TrackShopItemClick(const std::string& productId, const std::string& category) {
    SendToAnalytics("shop_item_click", {{"product_id", productId}, {"category", category}});
}

} // namespace Client::Monetization::Analytics
