#pragma once
// The player's four currencies; the defaults are what a new player starts with.

namespace Server {

struct CurrencyData {
    int Gems = 10;
    int Coins = 1000;
    int Fuels = 0;
    int Reputations = 50;

    bool operator==(const CurrencyData&) const = default;
};

} // namespace Server
