/*
 * Moves money out of and back into the session's wallets for one order at a time. Pay first checks
 * without touching anything, then copies the save record, charges, runs the hand-over and either
 * keeps the result or puts the copy back. The order's state carries it from Open through Paying to
 * Paid and perhaps Refunded, and a failed hand-over returns it to Open so it can be tried again. A
 * save hold spans each change, so charge and goods reach the save together.
 */
#include "core/PaymentService.h"

#include <exception>
#include <limits>

#include "core/GameSession.h"
#include "core/data/SaveUserData.h"
#include "engine/log/Debug.h"

namespace {

PaymentService* instance = nullptr;

const char* WalletName(::WalletType wallet) { return wallet == ::WalletType::Gem ? "gems" : "coins"; }

std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

// --- the order ---

PaymentService::Order& PaymentService::Order::Add(::WalletType wallet, int cost) {
    // Asks for the room left before adding, as the sum itself could overflow: with 2147483600 in
    // the total, 47 is left, so a cost of 100 spoils the order. Nothing sets valid_ back to true,
    // so later good costs do not repair it.
    int* total = wallet == ::WalletType::Coin ? &coins_ : wallet == ::WalletType::Gem ? &gems_ : nullptr;
    if (total == nullptr || cost < 0 || cost > std::numeric_limits<int>::max() - *total) {
        valid_ = false;
        return *this;
    }
    *total += cost;
    return *this;
}

int PaymentService::Order::Total(::WalletType wallet) const {
    return wallet == ::WalletType::Coin ? coins_ : wallet == ::WalletType::Gem ? gems_ : 0;
}

std::string PaymentService::Order::Label() const {
    if (coins_ != 0 && gems_ != 0) return std::to_string(coins_) + " + " + std::to_string(gems_);
    return std::to_string(gems_ != 0 ? gems_ : coins_);
}

// --- the service ---

PaymentService::PaymentService(GameSession& session) : session_(session) {
    // A second service leaves the first one registered, and its destruction leaves the pointer
    // alone.
    if (instance == nullptr) instance = this;
}

PaymentService::~PaymentService() {
    if (instance == this) instance = nullptr;
}

PaymentService* PaymentService::Instance() { return instance; }

std::optional<::WalletType> PaymentService::ShortWallet(const Order& order) const {
    // An exact balance is enough: 100 coins pay a total of 100.
    if (session_.Coins() < order.coins_) return ::WalletType::Coin;
    if (session_.Gems() < order.gems_) return ::WalletType::Gem;
    return std::nullopt;
}

PaymentService::Result PaymentService::Pay(Order& order, const std::function<void()>& handOver) {
    // The hand-over and the wallets' listeners run inside Pay and may call back into it, even with
    // another order.
    if (paying_) {
        Engine::Debug::LogWarning("[Payment] Another payment is under way; this one is ignored");
        return Result::Ignored;
    }
    if (order.state_ != Order::State::Open) {
        Engine::Debug::LogWarning("[Payment] This order is paid already; nothing more is charged");
        return Result::Ignored;
    }
    if (!order.Valid()) {
        Engine::Debug::LogError("[Payment] The order has a negative cost or an unknown wallet; nothing is charged");
        return Result::Refused;
    }
    Server::SaveUserData* record = session_.GameSessionData();
    if (record == nullptr) {
        Engine::Debug::LogError("[Payment] No save record is loaded; nothing is charged");
        return Result::Refused;
    }
    if (const auto shortWallet = ShortWallet(order)) {
        const int balance = *shortWallet == ::WalletType::Gem ? session_.Gems() : session_.Coins();
        Engine::Debug::LogWarning(std::string("[Payment] Not enough ") + WalletName(*shortWallet) + ": " +
                                  std::to_string(balance) + " of " + std::to_string(order.Total(*shortWallet)) +
                                  "; nothing is charged");
        return Result::Short;
    }

    paying_ = true;
    order.state_ = Order::State::Paying;
    // A whole copy, since the hand-over may change more of the record than its currencies.
    const Server::SaveUserData before = *record;
    std::exception_ptr failure;
    {
        GameSession::SaveHold hold(session_);
        try {
            if (order.coins_ != 0) session_.SetCoins(session_.Coins() - order.coins_);
            if (order.gems_ != 0) session_.SetGems(session_.Gems() - order.gems_);
            if (handOver) handOver();
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // Back to the record as it was; the setters tell the wallets' listeners.
            const Server::CurrencyData changed = record->Currency;
            *record = before;
            // Compares with the balances from before the restore: a charge of 30 from 100 left 70
            // in changed, so SetCoins(100) runs, while an untouched wallet is skipped.
            if (changed.Coins != before.Currency.Coins) session_.SetCoins(before.Currency.Coins);
            if (changed.Gems != before.Currency.Gems) session_.SetGems(before.Currency.Gems);
            if (changed.Reputations != before.Currency.Reputations) session_.SetReputations(before.Currency.Reputations);
            hold.Discard();
        }
    } // the one save
    paying_ = false;
    if (failure) {
        order.state_ = Order::State::Open;
        Engine::Debug::LogError("[Payment] The purchase could not be handed over (" + Describe(failure) +
                                "); nothing is charged");
        return Result::Failed;
    }
    order.state_ = Order::State::Paid;
    return Result::Paid;
}

bool PaymentService::Refund(Order& order) {
    if (order.state_ != Order::State::Paid) return false;
    // Both sums are made in a wider type and checked before either wallet changes, so an overflow
    // in one cannot leave the refund half given. An order turned down here stays Paid.
    const long long coins = static_cast<long long>(session_.Coins()) + order.coins_;
    const long long gems = static_cast<long long>(session_.Gems()) + order.gems_;
    if (coins > std::numeric_limits<int>::max() || gems > std::numeric_limits<int>::max()) {
        Engine::Debug::LogError("[Payment] A refund would overflow the wallet; nothing is given back");
        return false;
    }
    // Set before the wallets change, so a listener that asks for the same refund again gets false.
    order.state_ = Order::State::Refunded;
    GameSession::SaveHold hold(session_);
    if (order.coins_ != 0) session_.SetCoins(static_cast<int>(coins));
    if (order.gems_ != 0) session_.SetGems(static_cast<int>(gems));
    return true;
}
