#pragma once
// The coin wallet: the balance, its labels, and the coin pages' operations.
#include <string>

#include "arcade/menus/core/Data.h"

namespace Arcade {

// "#,0" with a single blank between groups of three digits: 1234567 -> "1 234 567".
std::string FormatCoins(long long amount);

// Marks a coin label; the label's text is the CurrentText on child 1 of its child 0.
class btnCoin : public Engine::Component {};

class InfoCoins : public Engine::Component {
public:
    static Engine::Ref<InfoCoins> instance;
    int currentPlayerCoins = 1000;
    // Where the labels live: the main-menu canvas object of the scene's pages (every label of the
    // loaded scenes when the scene sets none).
    Engine::Ref<Engine::SceneObject> labelsRoot;

    void OnCreate() override;
    void UpdateCoins(int addCoins);
    bool InitCoins(const std::string& sData);
    std::string SaveCoins() const { return std::to_string(currentPlayerCoins); }
    static void RegisterOperations();
};

class MonetizationManager : public Engine::Component {
public:
    static Engine::Ref<MonetizationManager> instance;
    int PageDoYouWantToBuyTheItem = 4;
    int PageActionNotAvailable = 5;
    int PageEarnCoins = 6;
    int PageShop = 7;
    int CoinReward = 300;
    void OnCreate() override;
    Engine::Routine EarnCoin();
};

class MonetizationAssitant : public Engine::Component {
public:
    // The price of a car is its own cost in the vehicle data.
    int carPrice(int carID) const;
    void CoinReward();
    void UnlockTrack(int) {}
    void UnlockChampionship(int) {}
};

} // namespace Arcade
