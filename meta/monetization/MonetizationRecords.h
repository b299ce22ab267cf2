#pragma once
// What the store and ad services report to the facade, and what the facade reports to the screens.
#include <optional>
#include <string>

#include "core/catalog/PurchaseData.h"

struct PurchaseResult {
    bool Success = false;
    std::optional<ShopItemData> Item; // empty when the product is not in the catalogue
    std::string ErrorMessage;
    std::string TransactionId;
};

enum class AdType : int { Rewarded = 0, Interstitial = 1, Banner = 2 };

// "rewarded", "interstitial", "banner"
const char* AdTypeName(AdType type);

struct AdResult {
    bool Success = false;
    ::AdType AdType = ::AdType::Rewarded;
    std::optional<ShopItemData> RewardItem; // empty for interstitials
    std::string ErrorMessage;
};

enum class MonetizationEventType : int {
    Initialized = 0,
    PurchaseCompleted = 1,
    PurchaseFailed = 2,
    AdCompleted = 3,
    AdFailed = 4,
    AdStarted = 5,
};

struct MonetizationEvent {
    MonetizationEventType Type = MonetizationEventType::Initialized;
    bool Success = false;
    std::optional<ShopItemData> PurchaseItem;
    std::string ErrorMessage;
};
