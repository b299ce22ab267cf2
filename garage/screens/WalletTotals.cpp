/*
 * Adds up costs per wallet and settles them against a session, with one shortage check shared by
 * queries and payment.
 */
#include "garage/screens/WalletTotals.h"

#include <string>

#include "core/GameSession.h"

bool WalletTotals::Add(::WalletType wallet, int cost) {
    switch (wallet) {
    case ::WalletType::Coin: Coins += cost; return true;
    case ::WalletType::Gem: Gems += cost; return true;
    }
    return false;
}

std::optional<::WalletType> WalletTotals::ShortWallet(const GameSession& session) const {
    if (session.Coins() < Coins) return ::WalletType::Coin;
    if (session.Gems() < Gems) return ::WalletType::Gem;
    return std::nullopt;
}

bool WalletTotals::Charge(GameSession& session) const {
    // Both balances are checked before either is written: with 120 coins and 5 gems due and only 4
    // gems held, no coins are taken.
    if (ShortWallet(session)) return false;
    if (Coins != 0) session.SetCoins(session.Coins() - Coins);
    if (Gems != 0) session.SetGems(session.Gems() - Gems);
    return true;
}

std::string WalletTotals::Label() const {
    if (Coins != 0 && Gems != 0) return std::to_string(Coins) + " + " + std::to_string(Gems);
    return std::to_string(Gems != 0 ? Gems : Coins);
}
