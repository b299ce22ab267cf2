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
    // Shows page PageNumber (through the menu gate); the balance is not looked at.
    void CheckIfTHePlayerCanBuyTheItem(int PageNumber);
    std::string SaveCoins() const { return std::to_string(currentPlayerCoins); }
    static void RegisterOperations();
};

// What the coin pages need of the page system, which sits above the wallet and installs these
// when its container is created.
struct CoinPages {
    // Opens a page (no gate of its own).
    static bool (*open)(int page);
    // Return point 0 := the current page and the selected button.
    static void (*remember)();
    // Leaves the current page for return point 0's page, selecting its button.
    static void (*back)(bool fade, float duration);
    // The menu gate (state 0 holds, the loading canvas is not shown).
    static bool GateOpen();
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
    // The confirm page for the car shown in the garage, or the refusal page when the balance is
    // below its price; return point 0 remembers the page and the button to come back to.
    void BuyCar();
    void ExitMonetization();
    void DisplayPageEarnMoney();
    void DisplayPageShop();
    void CoinReward();
    void UnlockTrack(int) {}
    void UnlockChampionship(int) {}
};

} // namespace Arcade
