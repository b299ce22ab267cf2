#pragma once
// The shop catalogue: coin, gem, exclusive and rewarded items.
#include <string>
#include <vector>

#include "engine/format/DateTime.h"
#include "engine/math/Color.h"

enum class ShopCategory : int { Coins = 0, Gems = 1, Exclusive = 2, RewardedAd = 3, SpecialOffer = 4 };
enum class ExclusiveCategory : int { Car = 0, Rims = 1, Vinyls = 2 };
// The store's kinds of product.
enum class ProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// The daily state of one rewarded-ad item.
struct AdsItem {
    std::string _lastResetDate; // "yyyy-MM-dd"
    int Id = 0;

    // The stored date; the earliest date when the text does not parse.
    Engine::DateTime GetLastResetDate() const;
    void Reset(Engine::DateTime date);
};

inline const Engine::Color kShopCoinColor{1.0f, 0.9411765f, 0.4f, 1.0f};
inline const Engine::Color kShopGemColor{0.33f, 0.8627451f, 0.8627451f, 1.0f};

struct ShopItemData {
    std::string Icon;
    std::string Title;
    std::string Description;
    ShopCategory Category = ShopCategory::Coins;
    int Amount = 0; // currency granted
    int Price = 0;
    ::ProductType ProductType = ::ProductType::Consumable;
    bool IsAds = false;
    ::AdsItem AdsItem;
    bool IsExclusive = false;
    int ExclusiveID = 0;
    bool SwitchTo1x1Icon = false;
    ::ExclusiveCategory ExclusiveCategory = ::ExclusiveCategory::Car;
    int DiscountPercent = 0;
    bool HasTimer = false;
    Engine::DateTime EndTime;
    std::string ProductId;
    Engine::Color CoinColor = kShopCoinColor;
    Engine::Color GemColor = kShopGemColor;
};

struct PurchaseData {
    std::vector<ShopItemData> CoinsItem;
    std::vector<ShopItemData> GemsItem;
    std::vector<ShopItemData> ExclusiveItem;
    std::vector<ShopItemData> RewardItem;
};

struct DiscountData {
    float OriginalPrice = 0.0f;
    float DiscountPercentage = 0.0f;
};
