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

} // namespace Arcade
