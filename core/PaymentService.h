#pragma once
// The one way a purchase takes the player's money. An order says what the purchase costs in each
// wallet; Pay checks every wallet against its own total, takes each total, runs the hand-over the
// caller gives it and saves once. When a wallet is short, the order is malformed or the hand-over
// throws, nothing is charged and nothing is kept. A paid order is never paid again, so a confirm
// pressed twice, or pressed again while its payment runs, pays once.
//
// The screens keep their own texts, popups and reports; only the money moves through here. Bound in
// the composition root; reached by injection or through PaymentService::Instance(). Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "core/catalog/CurrencyPrice.h"

namespace Engine {
template <typename... Args>
struct InjectArgs;
}

class GameSession;

class PaymentService {
public:
    using ConstructorArgs = Engine::InjectArgs<GameSession>;

    // What one purchase costs, wallet by wallet, and how far its payment has got.
    class Order {
    public:
        Order() = default;
        explicit Order(const CurrencyPrice& price) { Add(price); }

        // A negative cost, an unknown wallet or a total past the integer range spoils the order:
        // Pay refuses it.
        Order& Add(::WalletType wallet, int cost);
        Order& Add(const CurrencyPrice& price) { return Add(price.WalletType, price.Cost); }

        int Total(::WalletType wallet) const;
        bool Valid() const { return valid_; }
        bool Empty() const { return coins_ == 0 && gems_ == 0; }
        bool Paid() const { return state_ == State::Paid; }
        // "120", "5" or "120 + 5" (coins first); "0" for nothing.
        std::string Label() const;

    private:
        friend class PaymentService;
        enum class State { Open, Paying, Paid, Refunded };
        int coins_ = 0;
        int gems_ = 0;
        bool valid_ = true;
        State state_ = State::Open;
    };

    enum class Result {
        Paid,    // charged, handed over, saved
        Short,   // a wallet is below its total
        Refused, // a malformed order, or no save record loaded
        Ignored, // already paid, or asked while a payment runs
        Failed,  // the hand-over threw; everything it and the charge changed is undone
    };

    // Not owned; the session lives for the run.
    explicit PaymentService(GameSession& session);
    ~PaymentService();
    PaymentService(const PaymentService&) = delete;
    PaymentService& operator=(const PaymentService&) = delete;

    // The first service made; cleared when that one is destroyed.
    static PaymentService* Instance();

    // The first wallet (coins before gems) whose balance is below the order's total in it.
    std::optional<::WalletType> ShortWallet(const Order& order) const;
    bool CanPay(const Order& order) const { return order.Valid() && !ShortWallet(order); }

    // Charges the order and runs `handOver`, which records what was bought; one save covers both.
    Result Pay(Order& order, const std::function<void()>& handOver = {});
    // Gives a paid order's money back (its goods could not be had after all); once per order.
    bool Refund(Order& order);

private:
    GameSession& session_;
    bool paying_ = false;
};
