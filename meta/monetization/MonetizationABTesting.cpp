/*
 * Registers the experiments, draws one variant of each for this device, and answers queries from
 * that result. InitializeAsync must finish first: it fills the experiments, then
 * AssignUserVariants hashes the device identifier into a seed and draws through PickVariant. Until
 * then the queries answer with control, false or an empty list, and the track calls do nothing.
 * Shop items are changed through ApplyExperimentToPurchaseItem, which hands over to the method for
 * the named experiment.
 */
#include "meta/monetization/MonetizationABTesting.h"

#include <algorithm>
#include <exception>
#include <random>

#include "engine/format/CultureInfo.h"
#include "engine/format/NumberFormat.h"
#include "engine/io/Clock.h"
#include "engine/io/DeviceInfo.h"
#include "engine/log/Debug.h"
#include "engine/tasks/Waits.h"

namespace Client::Monetization::ABTesting {

namespace {

std::string Text(const MonetizationABTesting::Parameter& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(long long v) const { return std::to_string(v); }
        std::string operator()(double v) const { return Engine::NumberFormat::Format(v, "", Engine::CultureInfo::Invariant()); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
    };
    return std::visit(Visitor{}, value);
}

// ISO 8601 in UTC, whatever the device's culture.
std::string Timestamp() { return Engine::Clock::UtcNow().ToString("yyyy-MM-ddTHH:mm:ssZ", Engine::CultureInfo::Invariant()); }

} // namespace

std::uint32_t MonetizationABTesting::HashId(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        // Each byte is mixed in before the multiplication, whose unsigned overflow wraps at 32
        // bits as the hash needs. Changing the start value, the factor or this order would give
        // devices new seeds, and so perhaps other variants.
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

std::string MonetizationABTesting::PickVariant(const ABTestConfig& config, double r) {
    double sum = 0.0;
    for (const std::string& variant : config.Variants) {
        auto share = std::find_if(config.TrafficSplit.begin(), config.TrafficSplit.end(),
                                  [&](const auto& s) { return s.first == variant; });
        // A variant missing from the split has no range and cannot be drawn.
        if (share == config.TrafficSplit.end()) continue;
        sum += static_cast<double>(share->second);
        // With the price_test shares, r = 0.5 passes control at 0.33 and stops at 10_percent_off,
        // where the sum is about 0.66. The order of Variants sets the ranges, not the order of the
        // split.
        if (r <= sum) return variant;
    }
    // Reached when r lies above the total, as it can with shares that add up to less than 1, or
    // when there are no variants.
    return Control;
}

Engine::Task<bool> MonetizationABTesting::InitializeAsync() {
    try {
        // Emptied first so that a second call does not list the experiments twice.
        _activeExperiments.clear();
        _userVariants.clear();
        Engine::Task<void> load = LoadExperimentConfigs();
        co_await load;
        AssignUserVariants();
        // Set last, once the variants exist, so that queries during a first load do not see a
        // half-filled state.
        _isInitialized = true;
        Engine::Debug::Log("[MonetizationABTesting] Initialized successfully");
        co_return true;
    } catch (const std::exception& e) {
        // A failed load ends as false rather than as an exception, and after a failed first call
        // the queries go on answering control.
        Engine::Debug::LogError(std::string("[MonetizationABTesting] Initialization failed: ") + e.what());
    }
    co_return false;
}

Engine::Task<void> MonetizationABTesting::LoadExperimentConfigs() {
    // Order matters: the first experiment takes the generator's first draw. A new one put ahead of
    // these would shift their draws and could move devices to other variants.
    _activeExperiments.push_back({"price_test", "Testing different price points",
                                  {"control", "10_percent_off", "20_percent_off"},
                                  {{"control", 0.33f}, {"10_percent_off", 0.33f}, {"20_percent_off", 0.34f}}, {}, {}, false});
    _activeExperiments.push_back({"ad_frequency", "Testing ad frequency optimization",
                                  {"control", "reduced", "increased"},
                                  {{"control", 0.5f}, {"reduced", 0.25f}, {"increased", 0.25f}}, {}, {}, false});
    co_await Engine::Delay(100);
}

std::string MonetizationABTesting::GetUserId() { return Engine::DeviceInfo::DeviceUniqueIdentifier(); }

void MonetizationABTesting::AssignUserVariants() {
    // The C++ standard fixes the output of mt19937 for a given seed, so the same identifier gives
    // the same sequence on each platform.
    std::mt19937 random(HashId(GetUserId()));
    for (const ABTestConfig& config : _activeExperiments) {
        // One draw per experiment, from two outputs of the generator: 53 random bits.
        const double high = static_cast<double>(random() >> 5), low = static_cast<double>(random() >> 6);
        // high has 27 bits and low 26; high * 2^26 + low is a whole number below 2^53, and
        // dividing by 2^53 gives r in [0, 1).
        const double r = (high * 67108864.0 + low) / 9007199254740992.0;
        _userVariants[config.Name] = PickVariant(config, r);
    }
}

std::string MonetizationABTesting::GetVariant(const std::string& experimentName) const {
    if (!_isInitialized) return Control;
    auto found = _userVariants.find(experimentName);
    // An unknown experiment also answers control, so a caller needs IsInExperiment to learn
    // whether the name exists.
    return found == _userVariants.end() ? std::string(Control) : found->second;
}

bool MonetizationABTesting::IsInExperiment(const std::string& experimentName) const {
    return _isInitialized && std::any_of(_activeExperiments.begin(), _activeExperiments.end(),
                                         [&](const ABTestConfig& c) { return c.Name == experimentName; });
}

std::vector<ABTestConfig> MonetizationABTesting::GetActiveExperiments() const {
    return _isInitialized ? _activeExperiments : std::vector<ABTestConfig>{};
}

void MonetizationABTesting::TrackExperimentView(const std::string& experimentName, const std::string& variant) {
    if (!_isInitialized) return;
    SendAnalyticsEvent("experiment_view", {{"experiment_name", experimentName}, {"variant", variant}, {"timestamp", Timestamp()}});
}

void MonetizationABTesting::TrackExperimentConversion(const std::string& experimentName, const std::string& variant,
                                                      const std::string& conversionType) {
    if (!_isInitialized) return;
    SendAnalyticsEvent("experiment_conversion", {{"experiment_name", experimentName},
                                                 {"variant", variant},
                                                 {"conversion_type", conversionType},
                                                 {"timestamp", Timestamp()}});
}

void MonetizationABTesting::SendAnalyticsEvent(const std::string& eventName,
                                               const std::vector<std::pair<std::string, Parameter>>& parameters) {
    std::string line = "[MonetizationABTesting] " + eventName + ": ";
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) line += ", ";
        // Gives lines such as "experiment_view: [experiment_name, price_test], [variant,
        // control]", followed by the timestamp pair.
        line += "[" + parameters[i].first + ", " + Text(parameters[i].second) + "]";
    }
    Engine::Debug::Log(line);
}

void MonetizationABTesting::ApplyExperimentToPurchaseItem(ShopItemData& item, const std::string& experimentName) {
    if (!IsInExperiment(experimentName)) return;
    const std::string variant = GetVariant(experimentName);
    // An experiment whose name is not matched here leaves the item as it is.
    if (experimentName == "price_test") ApplyPriceTestVariant(item, variant);
    else if (experimentName == "ad_frequency") ApplyAdFrequencyVariant(item, variant);
}

void MonetizationABTesting::ApplyPriceTestVariant(ShopItemData& item, const std::string& variant) {
    int discount = 0;
    if (variant == "10_percent_off") discount = 10;
    else if (variant == "20_percent_off") discount = 20;
    // Control and unknown variant names leave here with the item unchanged.
    if (discount == 0) return;
    // A badge the store does not charge would promise the player a price they never pay.
    const std::string product = item.ProductId + "_" + variant;
    // For "coins" and 20_percent_off the product asked for is "coins_20_percent_off".
    // ProductAvailable is tested before the call because calling an empty std::function throws.
    if (item.ProductId.empty() || !ProductAvailable || !ProductAvailable(product)) return;
    // The item's id now carries the variant, so a second pass would ask for
    // "coins_20_percent_off_20_percent_off"; apply the experiment once to a given item.
    item.ProductId = product;
    item.DiscountPercent = discount;
}

void MonetizationABTesting::ApplyAdFrequencyVariant(ShopItemData& item, const std::string& variant) {
    (void)item;
    if (variant == "reduced" || variant == "increased") return; // recognised; nothing is tuned by them yet
}

} // namespace Client::Monetization::ABTesting
