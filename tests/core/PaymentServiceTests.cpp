// The payment service over a loaded session: each wallet against its own total, the charge and the
// hand-over saved once, and everything else (short, malformed, repeated, nested, failed) charging
// nothing.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameSession.h"
#include "core/IPlayerDataController.h"
#include "core/PaymentService.h"
#include "core/data/SaveUserData.h"
#include "core/data/SavedCarContainer.h"
#include "platform/backend/BackendStore.h"
#include "platform/backend/CloudBackend.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace {

using Result = PaymentService::Result;
using Order = PaymentService::Order;

// Turns each local save into a "save" line in the list that the wallet events and hand-overs also
// write to, so one vector comparison checks both how often and in which order they happened. A
// sync request leaves no line.
class Journal final : public IPlayerDataController {
public:
    explicit Journal(std::vector<std::string>& lines) : lines_(lines) {}
    void SaveLocally() override { lines_.push_back("save"); }
    void TrySyncWithServer(bool) override {}

private:
    std::vector<std::string>& lines_;
};

class Payments : public ::testing::Test {
protected:
    Payments() : backend(store) {
        Platform::CloudBackend::SetDefaultInstance(&backend);
        session = &world.CreateObject("GameSession").AddComponent<GameSession>();
        // Replaces the container's write with a journal line, which keeps it distinct from a full
        // save through the controller.
        session->SetContainerSaveWriter([this](const Server::SaveUserData&) { journal.push_back("container write"); });
        session->CoinsChanged.AddListener([this](int v) { journal.push_back("coins " + std::to_string(v)); });
        session->GemsChanged.AddListener([this](int v) { journal.push_back("gems " + std::to_string(v)); });
        session->ReputationChanged.AddListener([this](int v) { journal.push_back("reputation " + std::to_string(v)); });
        payments = std::make_unique<PaymentService>(*session);
    }
    ~Payments() override {
        // The service was built on the session, which the world owns, so it goes while both are
        // still alive; members are destroyed only after this body.
        payments.reset();
        Platform::CloudBackend::SetDefaultInstance(nullptr);
    }

    // 500 coins, 20 gems, car 0 owned.
    void Load() {
        record.Currency.Coins = 500;
        record.Currency.Gems = 20;
        record.Currency.Reputations = 50;
        record.Garage.Cars.resize(1);
        session->Init(record, controller);
        // Whatever Init announced or logged is dropped, so a test compares only the lines it
        // caused itself.
        journal.clear();
        world.Log().Clear();
    }

    // A hand-over that records car `index` and notes that it ran.
    std::function<void()> BuyCar(int index) {
        // The index is captured by value because the function runs after BuyCar has returned. The
        // note is pushed before AddCar, so a write caused by the new car would follow it in the
        // journal.
        return [this, index] {
            journal.push_back("hand over");
            session->SavedCarContainer()->AddCar(index);
        };
    }

    Engine::Testing::TempFolder folder;
    Platform::BackendStore store{Platform::BackendStoreOptions{folder.File("backend")}};
    // Follows the store it is built on and precedes the world, so the session is destroyed while
    // the backend still exists.
    Platform::CloudBackend backend;
    Engine::Testing::TestWorld world;
    std::vector<std::string> journal;
    Journal controller{journal};
    Server::SaveUserData record;
    GameSession* session = nullptr;
    std::unique_ptr<PaymentService> payments;
};

TEST_F(Payments, EachWalletPaysItsOwnTotalAndTheHandOverIsSavedWithTheChargeOnce) {
    Load();
    EXPECT_EQ(PaymentService::Instance(), payments.get());
    Order order;
    // Lines for one wallet add up: 300 and 200 coins make 500, the whole balance, beside 15 of the
    // 20 gems.
    order.Add(::WalletType::Coin, 300).Add(::WalletType::Gem, 15).Add({::WalletType::Coin, 200});
    EXPECT_EQ(order.Label(), "500 + 15");
    EXPECT_TRUE(payments->CanPay(order)) << "exactly the balance is enough";

    EXPECT_EQ(payments->Pay(order, BuyCar(4)), Result::Paid);
    EXPECT_TRUE(order.Paid());
    EXPECT_EQ(session->Coins(), 0);
    EXPECT_EQ(session->Gems(), 5);
    EXPECT_TRUE(session->SavedCarContainer()->ContainsCar(4));
    // Both wallets are charged before the hand-over runs and the save comes last, so one write
    // covers the charge and the car. AddCar yields no "container write" of its own here.
    EXPECT_EQ(journal, (std::vector<std::string>{"coins 0", "gems 5", "hand over", "save"}));

    // A free purchase moves no wallet; its hand-over is still written, once.
    journal.clear();
    Order free;
    EXPECT_EQ(free.Label(), "0");
    EXPECT_EQ(payments->Pay(free, BuyCar(5)), Result::Paid);
    // With no wallet to charge there is no full save either; the car goes out through the
    // container writer instead.
    EXPECT_EQ(journal, (std::vector<std::string>{"hand over", "container write"}));
}

TEST_F(Payments, AnOrderThatWouldTakeAWalletBelowZeroChargesNothing) {
    Load();
    struct Case {
        const char* name;
        Order order;
        Result result;
        const char* line;
    };
    // No charge is made until the whole order has passed: 10 coins would be affordable, yet 21
    // gems against 20 stop it all. A cost of -50 would add gems, and INT_MAX + 2 does not fit an
    // int, so both are refused rather than reported as short.
    const std::vector<Case> cases{
        {"coins short", Order({::WalletType::Coin, 501}), Result::Short, "[Payment] Not enough coins: 500 of 501; nothing is charged"},
        {"gems short beside enough coins", Order({::WalletType::Coin, 10}).Add(::WalletType::Gem, 21), Result::Short,
         "[Payment] Not enough gems: 20 of 21; nothing is charged"},
        {"negative cost", Order({::WalletType::Coin, 100}).Add(::WalletType::Gem, -50), Result::Refused,
         "[Payment] The order has a negative cost or an unknown wallet; nothing is charged"},
        {"unknown wallet", Order({static_cast<::WalletType>(7), 1}), Result::Refused,
         "[Payment] The order has a negative cost or an unknown wallet; nothing is charged"},
        {"total past the integer range", Order({::WalletType::Coin, INT_MAX}).Add(::WalletType::Coin, 2), Result::Refused,
         "[Payment] The order has a negative cost or an unknown wallet; nothing is charged"},
    };
    for (Case c : cases) {
        // Three rows expect the same line, so one left from an earlier row would satisfy the
        // check.
        world.Log().Clear();
        EXPECT_FALSE(payments->CanPay(c.order)) << c.name;
        EXPECT_EQ(payments->Pay(c.order, BuyCar(4)), c.result) << c.name;
        EXPECT_FALSE(c.order.Paid()) << c.name;
        EXPECT_TRUE(world.Log().Contains(c.line)) << c.name;
    }
    EXPECT_EQ(session->Coins(), 500);
    EXPECT_EQ(session->Gems(), 20);
    EXPECT_FALSE(session->SavedCarContainer()->ContainsCar(4));
    EXPECT_TRUE(journal.empty()) << "no hand-over, no save, no wallet event";
}

TEST_F(Payments, AConfirmThatComesAgainPaysOnce) {
    Load();
    Order order({::WalletType::Coin, 100});
    // A short order stays open: once the wallet is filled, the same confirm pays.
    session->SetCoins(50);
    EXPECT_EQ(payments->Pay(order, BuyCar(4)), Result::Short);
    session->SetCoins(500);
    journal.clear();

    // Pressed again from inside its own hand-over, and another order paid from there too.
    Order other({::WalletType::Coin, 1});
    int handOvers = 0;
    // The nested calls run after the 100 coins are taken but before the outer Pay returns. The
    // wallet then holds 400, so the order for 1 coin is ignored because a payment is under way,
    // not for lack of coins.
    EXPECT_EQ(payments->Pay(order,
                            [&] {
                                ++handOvers;
                                EXPECT_EQ(payments->Pay(order), Result::Ignored);
                                EXPECT_EQ(payments->Pay(other), Result::Ignored);
                            }),
              Result::Paid);
    EXPECT_EQ(payments->Pay(order, [&] { ++handOvers; }), Result::Ignored) << "pressed after it was paid";
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(session->Coins(), 400);
    EXPECT_FALSE(other.Paid());
    EXPECT_EQ(journal, (std::vector<std::string>{"coins 400", "save"}));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "[Payment] This order is paid already; nothing more is charged"));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Warning, "[Payment] Another payment is under way; this one is ignored"));
}

TEST_F(Payments, AHandOverThatThrowsUndoesTheChargeAndWhatItRecorded) {
    Load();
    Order order;
    order.Add(::WalletType::Coin, 200).Add(::WalletType::Gem, 5);
    const Result result = payments->Pay(order, [this] {
        session->SavedCarContainer()->AddCar(4);
        session->SetReputations(80);
        // Thrown after the car and the reputation are recorded, so the rollback has to cover the
        // hand-over's changes as well as the charge.
        throw std::runtime_error("no such part");
    });
    EXPECT_EQ(result, Result::Failed);
    EXPECT_FALSE(order.Paid());
    // The fields in order are 20 gems, 500 coins, an untouched 0 and 50 reputation, the same as
    // Load set.
    EXPECT_EQ(record.Currency, (Server::CurrencyData{20, 500, 0, 50}));
    EXPECT_FALSE(session->SavedCarContainer()->ContainsCar(4));
    // The listeners saw the charge and then the wallets as they are again; nothing reached the file.
    EXPECT_EQ(journal, (std::vector<std::string>{"coins 300", "gems 15", "reputation 80", "coins 500", "gems 20",
                                                 "reputation 50"}));
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error,
                                "[Payment] The purchase could not be handed over (no such part); nothing is charged"));
    journal.clear();
    EXPECT_EQ(payments->Pay(order, BuyCar(4)), Result::Paid) << "the order stays open for another try";
    EXPECT_EQ(session->Coins(), 300);
}

TEST_F(Payments, ARefundGivesAPaidOrderBackOnce) {
    Load();
    Order order({::WalletType::Gem, 8});
    EXPECT_FALSE(payments->Refund(order)) << "nothing was paid";
    ASSERT_EQ(payments->Pay(order), Result::Paid);
    journal.clear();
    // Paying took the gems from 20 to 12; the refund adds the 8 back and saves once. The second
    // call finds nothing left to return, and the order stays closed to Pay.
    EXPECT_TRUE(payments->Refund(order));
    EXPECT_FALSE(payments->Refund(order));
    EXPECT_EQ(session->Gems(), 20);
    EXPECT_EQ(journal, (std::vector<std::string>{"gems 20", "save"}));
    EXPECT_EQ(payments->Pay(order), Result::Ignored) << "a refunded order is not paid again";
}

TEST_F(Payments, WithoutALoadedRecordNothingIsCharged) {
    // Load is not called. A cost of 0 cannot be short, so the refusal comes from the absent record
    // and not from the wallet check.
    Order order({::WalletType::Coin, 0});
    EXPECT_EQ(payments->Pay(order, BuyCar(1)), Result::Refused);
    EXPECT_TRUE(world.Log().Has(Engine::LogType::Error, "[Payment] No save record is loaded; nothing is charged"));
    EXPECT_TRUE(journal.empty());
}

} // namespace
