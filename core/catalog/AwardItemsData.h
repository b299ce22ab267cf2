#pragma once
// Rewards of a level and of reputation amounts.
#include <string>
#include <vector>

#include "core/catalog/PurchaseData.h"

enum class AwardType : int { Coin = 0, Gem = 1, Vinyl = 2, Wheel = 3, Car = 4 };

struct AwardItem {
    ::AwardType AwardType = ::AwardType::Coin;
    std::string Icon; // sprite name; not part of the JSON form
    std::string IconPath;
    int AwardValue = 0;
    Engine::Color CoinColor = kShopCoinColor;
    Engine::Color GemColor = kShopGemColor;
    int VinylId = 0;
    std::vector<int> WheelIds;
    int CarID = 0;
};

struct AwardItemsData {
    std::vector<AwardItem> AwardItems;
    int HowMaxReputationWeGiveFromThisLevel = 0;
    int ReputationForOneStar = 0;
    int ReputationForTwoStar = 0;
    int ReputationForThreeStar = 0;

    // Authoring: splits the maximum 25 % / 30 % (integer division) / the rest.
    void CountPoints();
};

struct ReputationData {
    std::vector<AwardItem> AwardItems;
    int ReputationAmount = 0;
};

struct PlayerReputationData {
    std::vector<ReputationData> ReputationDatas;
};
