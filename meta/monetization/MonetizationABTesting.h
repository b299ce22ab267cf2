#pragma once
// The shop's experiments: each device falls into one variant of each, drawn from a generator seeded
// with a hash of the device's identifier, so it keeps its variants across runs without storing
// them. Views and conversions are written to the log as analytics lines (never the identifier).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/catalog/PurchaseData.h"
#include "engine/format/DateTime.h"
#include "engine/tasks/Task.h"

namespace Client::Monetization::ABTesting {

struct ABTestConfig {
    std::string Name;
    std::string Description;
    std::vector<std::string> Variants;
    std::vector<std::pair<std::string, float>> TrafficSplit; // variant name and its share, in order
    Engine::DateTime StartDate;
    Engine::DateTime EndDate;
    bool IsActive = false;
};

class IMonetizationABTesting {
public:
    virtual ~IMonetizationABTesting() = default;
    virtual Engine::Task<bool> InitializeAsync() = 0;
    virtual std::string GetVariant(const std::string& experimentName) const = 0;
    virtual bool IsInExperiment(const std::string& experimentName) const = 0;
    virtual void TrackExperimentView(const std::string& experimentName, const std::string& variant) = 0;
    virtual void TrackExperimentConversion(const std::string& experimentName, const std::string& variant,
                                           const std::string& conversionType) = 0;
    virtual std::vector<ABTestConfig> GetActiveExperiments() const = 0;
};

class MonetizationABTesting final : public IMonetizationABTesting {
public:
    using Parameter = std::variant<std::string, long long, double, bool>;
    static constexpr const char* Control = "control";

    // Whether the store sells a product; the price experiment shows only discounts it can charge.
    std::function<bool(const std::string& productId)> ProductAvailable;

    Engine::Task<bool> InitializeAsync() override;
    std::string GetVariant(const std::string& experimentName) const override;
    bool IsInExperiment(const std::string& experimentName) const override;
    void TrackExperimentView(const std::string& experimentName, const std::string& variant) override;
    void TrackExperimentConversion(const std::string& experimentName, const std::string& variant,
                                   const std::string& conversionType) override;
    std::vector<ABTestConfig> GetActiveExperiments() const override;
    bool IsInitialized() const { return _isInitialized; }

    Engine::Task<void> LoadExperimentConfigs();
    void AssignUserVariants();
    static std::string GetUserId();
    void SendAnalyticsEvent(const std::string& eventName, const std::vector<std::pair<std::string, Parameter>>& parameters);
    void ApplyExperimentToPurchaseItem(ShopItemData& item, const std::string& experimentName);
    // A discounted variant is applied only when the store sells its product, "<ProductId>_<variant>":
    // the item then sells that product and shows its discount. Otherwise, and for "control", the
    // item keeps its own price and discount.
    void ApplyPriceTestVariant(ShopItemData& item, const std::string& variant);
    void ApplyAdFrequencyVariant(ShopItemData& item, const std::string& variant);

    // The deterministic 32-bit hash of an identifier (FNV-1a over its bytes).
    static std::uint32_t HashId(const std::string& text);
    // The variant a draw r in [0, 1) lands on: the first whose running share total reaches r;
    // "control" when none does.
    static std::string PickVariant(const ABTestConfig& config, double r);

private:
    std::vector<ABTestConfig> _activeExperiments; // in registration order
    std::map<std::string, std::string> _userVariants;
    bool _isInitialized = false;
};

} // namespace Client::Monetization::ABTesting
