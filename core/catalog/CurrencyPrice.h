#pragma once
// The price pair every catalogue uses: an amount in one of the two wallets.

enum class WalletType : int {
    Coin = 0,
    Gem = 1,
};

struct CurrencyPrice {
    ::WalletType WalletType = ::WalletType::Coin;
    int Cost = 0;

    bool operator==(const CurrencyPrice&) const = default;
};

// The same pair with the fields the other way round, as the category prices carry it.
struct CostItem {
    int Cost = 0;
    ::WalletType WalletType = ::WalletType::Coin;

    bool operator==(const CostItem&) const = default;
};
