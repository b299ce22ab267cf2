#pragma once
// Opens the shop on a category for the garage screens. Kept apart so that the screens need not see
// the shop facade's header (its category enumeration clashes with the catalogue's of the same name).
#include "core/catalog/CurrencyPrice.h"

class MonetizationSystem;

class GarageShop {
public:
    // The shop's category values.
    static constexpr int Coins = 0;
    static constexpr int Gems = 1;
    static constexpr int Exclusive = 2;

    // Nothing for a null facade.
    static void Open(MonetizationSystem* shop, int category);
    // The category that sells a wallet's currency.
    static int CategoryOf(::WalletType wallet) { return wallet == ::WalletType::Gem ? Gems : Coins; }
    // The overlay with the run's one shop window, which shows its first category.
    static void OpenOverlay();
    // The settings overlay with the shop window, opened on the category of the short wallet.
    static void OpenOverlayFor(MonetizationSystem* shop, ::WalletType wallet);
};
