#pragma once
// What a checkout costs in each wallet. A cart may mix coin and gem prices; each wallet pays its own
// total, and nothing is paid unless both balances cover their totals.
#include <optional>
#include <string>

#include "core/catalog/CurrencyPrice.h"

class GameSession;

struct WalletTotals {
    int Coins = 0;
    int Gems = 0;

    // Unknown wallets are refused (false) and add nothing.
    bool Add(::WalletType wallet, int cost);
    bool Empty() const { return Coins == 0 && Gems == 0; }
    // The first wallet (coins before gems) whose balance is below its total; none when both fit.
    std::optional<::WalletType> ShortWallet(const GameSession& session) const;
    // Takes both totals; false (nothing taken) when a balance is short.
    bool Charge(GameSession& session) const;
    // "120", "5" or "120 + 5" (coins first); "0" for an empty cart.
    std::string Label() const;
};
