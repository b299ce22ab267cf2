// `vantor shop` over a temporary data folder: a purchase delivered, refused answers, and a run
// stopped between payment and delivery whose purchase the next run delivers once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/lib/Game.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

// Drives whole shop runs through RunGame and judges them by their log lines and by the files they
// leave in the data folder. The fixture points the game at the source tree's content and builds
// the options; a test gets its own folder, so runs within one test see each other's wallet, store
// record and delivery journal. That persistence carries the later tests: one run is stopped or has
// its files altered, and the next must settle the purchase exactly once. Runs made only to look at
// the wallet answer "cancel", so they add no coin pack themselves.
class ShopRun : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

    // The answer is what the store replies to the purchase, and stop ends the run between payment
    // and delivery. The fixed clock keeps the countdowns the tests compare constant.
    Vantor::Options Shop(std::string answer = "success", bool stop = false) const {
        Vantor::Options options;
        options.dataFolder = folder.PersistentDataPath();
        options.frames = 10;
        options.timeLimit = 120.0;
        options.clock = "2024-05-01T10:00:00Z";
        options.command = "shop";
        options.shop = Vantor::ShopRequest{std::move(answer), stop};
        return options;
    }

    Engine::Testing::TempFolder folder;
};

} // namespace

TEST_F(ShopRun, ACoinPackIsBoughtAndARewardedAdvertOpensTheNextItem) {
    Engine::CapturingLogSink log;
    Vantor::Options options = Shop();
    options.remoteConfigFile = VANTOR_SOURCE_DIR "/content/remote/ShopSales.json";
    EXPECT_EQ(Vantor::RunGame(options), 0);
    EXPECT_TRUE(log.Has("[Shop] Opened the shop from the menu on \"Coins\""));
    EXPECT_TRUE(log.Has("[Shop] Coins tile \"Coins S\": 990.00 \u20b8, 5,000"));
    // The countdown runs to midnight: from the fixed clock's 10:00 that leaves 14 hours.
    EXPECT_TRUE(log.Has("[Shop] Tab \"RewardedAd\", next chain in 14:00:00"));
    EXPECT_TRUE(log.Has("[Shop] RewardedAd tile \"Daily gems\": 5, locked"));
    EXPECT_TRUE(log.Has("[Shop] Popup \"IAPReward\" row: Coins Coins S 5000"));
    EXPECT_TRUE(log.Has("[Shop] Next in the chain: \"Daily gems\""));
    EXPECT_TRUE(log.Has("[Shop] Exclusive tile \"Volna Turbo\": 9,990.00 \u20b8, -30% (was 14,271 \u20b8), sale ends in 2d 03:00:00"));
    EXPECT_TRUE(log.Has("[Shop] Wallet before: coins 1000, gems 10"));
    // The wallet adds up step by step: 1000 + 5000 for the pack = 6000, + 500 for the advert =
    // 6500, + 1500 for the follow-link offer = 8000.
    EXPECT_TRUE(log.Has("[Shop] Purchase delivered; wallet after: coins 6000, gems 10"));
    EXPECT_TRUE(log.Has("[Shop] Advert rewarded: coins 6000 -> 6500, gems 10 -> 10"));
    EXPECT_TRUE(log.Has("[Shop] Chain item 1 \"Daily gems\": open"));
    EXPECT_TRUE(log.Has("[Shop] Reward popups shown: 2"));
    // The garage's side widget: the sale on its card, the advert button, a follow-link offer.
    EXPECT_TRUE(log.Has("[Shop] Side widget card \"Volna Turbo\": 9,990.00 \u20b8, 30% off (was 14,271 \u20b8), 2d 03:00:00"));
    EXPECT_TRUE(log.Has("[Shop] Side widget advert button: the shop shows \"RewardedAd\""));
    EXPECT_TRUE(log.Has("[Shop] Popup \"Reward\" row: Coin 1500"));
    EXPECT_TRUE(log.Has("[Shop] Followed https://vantor.example/follow: paid and done; wallet coins 6500, gems 10 -> coins 8000, gems 10"));
    EXPECT_TRUE(log.Has("[Analytics] Sending event: iap:success:vantor.coins.small"));
    EXPECT_FALSE(log.Contains("vantor-headless-device"));
}

TEST_F(ShopRun, ACancelledOrDeclinedPurchaseGrantsNothing) {
    for (const char* answer : {"cancel", "decline"}) {
        SCOPED_TRACE(answer);
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(Shop(answer)), 0);
        EXPECT_TRUE(log.Contains("[Shop] Purchase not delivered"));
        EXPECT_TRUE(log.Contains(LogType::Error, "[CorvuIAPService] Purchase failed: "));
        EXPECT_FALSE(log.Contains("[Shop] Popup \"IAPReward\" row: Coins Coins S"));
    }
}

// Three runs on one folder. The first pays but ends with 1000 coins, the second delivers the pack
// before its own cancelled purchase, and the third must find nothing left to deliver.
TEST_F(ShopRun, APurchaseStoppedBeforeDeliveryIsDeliveredOnceByTheNextRuns) {
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(Shop("success", true)), 0);
        EXPECT_TRUE(log.Has("[Shop] Purchase not delivered; wallet after: coins 1000, gems 10"));
    }
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(Shop("cancel")), 0);
        EXPECT_TRUE(log.Has("[CorvuIAPService] Purchase completed: Coins S"));
        // 1000 + 5000: the pending pack is already in the wallet when the shop takes its first
        // reading.
        EXPECT_TRUE(log.Has("[Shop] Wallet before: coins 6000, gems 10"));
    }
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(Shop("cancel")), 0);
        EXPECT_FALSE(log.Has("[CorvuIAPService] Purchase completed: Coins S"));
        // Only the advert and the follow-link offer of the run before; the offer is paid once.
        EXPECT_TRUE(log.Has("[Shop] Wallet before: coins 8000, gems 10"));
        // The 8000 above is 6000 + 500 for the advert + 1500 for this offer. A second delivery of
        // the pack would have made it 13000.
        EXPECT_TRUE(log.Has("[Shop] Follow-link offer https://vantor.example/follow: done, reward 1500"));
    }
}

// The store's record damaged between two runs: the next purchase still gets an id of its own, so
// the game's delivery journal (which lists the earlier ids as delivered) lets it through.
TEST_F(ShopRun, ADamagedStoreRecordIsKeptAsideAndTheNextPurchaseIsStillDelivered) {
    // In order: JSON cut short, a root that is not an object, a list given as an object, and wrong
    // types inside otherwise valid JSON.
    const char* damaged[] = {"{\"Completed\": [", "[]", "{\"Completed\": {\"EMB-1\": 1}}",
                             "{\"Unconfirmed\": {\"EMB-9\": 4}, \"Completed\": [7], \"Owned\": \"all\"}"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // A folder per text, so the wallet, the journal and a kept-aside copy from one round
        // cannot satisfy the checks of the next.
        Engine::Testing::TempFolder run;
        Vantor::Options options = Shop();
        options.dataFolder = run.PersistentDataPath();
        // This purchase has to succeed first: it puts a delivered id into the journal, which a
        // reused id would collide with.
        ASSERT_EQ(Vantor::RunGame(options), 0);
        const std::string record = Engine::Files::Combine(run.PersistentDataPath(), "EmbeddedStore/transactions.json");
        ASSERT_TRUE(Engine::Files::WriteAllText(record, text));

        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(options), 0);
        EXPECT_TRUE(log.Contains("[Shop] Purchase delivered; wallet after:"));
        EXPECT_FALSE(log.Contains("was already delivered"));
        EXPECT_TRUE(log.Contains(LogType::Error, "[EmbeddedStore] The transactions file is damaged ("));
        auto kept = Engine::Files::ReadAllText(record + ".damaged");
        ASSERT_TRUE(kept);
        // The copy must hold the damaged text unchanged, not a repaired form of it.
        EXPECT_EQ(*kept.Value, text);
    }
}

TEST_F(ShopRun, AMistypedDeliveryJournalEntryIsNamedAndTheJournalKeptAside) {
    // EMB-7 has text where a boolean belongs and EMB-8 is a bare number, while EMB-9 is well
    // formed and must survive.
    const std::string journal = Engine::Files::Combine(folder.PersistentDataPath(), "MonetizationCache/delivery_journal.json");
    const std::string text = R"({"EMB-7": {"ProductId": "vantor.coins.small", "Granted": "yes"}, "EMB-8": 5,
 "EMB-9": {"ProductId": "vantor.coins.small", "Granted": true}})";
    // No run has used this folder yet, so the journal's directory has to be made before the file
    // is written.
    Engine::Files::CreateDirectory(Engine::Files::GetDirectoryName(journal));
    ASSERT_TRUE(Engine::Files::WriteAllText(journal, text));
    Engine::CapturingLogSink log;
    EXPECT_EQ(Vantor::RunGame(Shop()), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "[CorvuIAPService] The delivery journal has unreadable entries (EMB-7, EMB-8); "
                                             "the file is kept aside as "));
    auto kept = Engine::Files::ReadAllText(journal + ".bad");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept.Value, text);
    // The readable entry stays in the journal the purchase rewrote.
    auto now = Engine::Files::ReadAllText(journal);
    ASSERT_TRUE(now);
    EXPECT_NE(now.Value->find("EMB-9"), std::string::npos);
}

// A run stopped at each commit between the purchase's first journal line and the store's
// confirmation (every write after that point fails, as if the process had ended there): the next
// run has the coin pack exactly once.
TEST_F(ShopRun, APurchaseStoppedAtAnyWriteOfItsDeliveryIsDeliveredExactlyOnce) {
    // Each round lets one more commit through than the last, until the store's confirmation is
    // among them. The limit of 16 keeps the loop finite if that never happens.
    bool confirmed = false;
    for (int allowed = 0; !confirmed && allowed < 16; ++allowed) {
        SCOPED_TRACE("commits allowed after the journal's first: " + std::to_string(allowed));
        Engine::Testing::TempFolder run;
        Vantor::Options options = Shop();
        options.dataFolder = run.PersistentDataPath();
        bool armed = false, stopped = false;
        int commits = 0;
        std::vector<std::string> written;
        // Returning true makes the write fail. Writes before the first one aimed at the journal
        // pass untouched; from then on the hook counts commits.
        Engine::Files::SetWriteFault([&](Engine::Files::WriteStage stage, const std::string& target) {
            if (!armed && target.find("delivery_journal.json") == std::string::npos) return false;
            armed = true;
            // Once stopped, every stage of every later write fails, since an ended process could
            // not write anything more.
            if (stopped) return true;
            // Only the rename puts a file in place, so it alone counts as a commit; the earlier
            // stages pass.
            if (stage != Engine::Files::WriteStage::Rename) return false;
            // With allowed = 2, two renames succeed and the third is refused, along with
            // everything after it.
            if (commits == allowed) {
                stopped = true;
                return true;
            }
            ++commits;
            written.push_back(Engine::Files::GetFileName(target));
            return false;
        });
        {
            Engine::CapturingLogSink quiet;
            // The exit code is left unchecked because this run is meant to be cut off.
            Vantor::RunGame(options);
        }
        // The hook refers to this round's local variables and would also block the next run's
        // writes, so it is removed before any assertion can leave the test.
        Engine::Files::SetWriteFault({});
        ASSERT_TRUE(armed);
        // Confirmation counts as reached when the store's record was among the commits let
        // through. That last round still goes through the check below before the loop ends.
        confirmed = !stopped || std::find(written.begin(), written.end(), "transactions.json") != written.end();
        if (!stopped) break; // the whole run went through: nothing left to stop

        Engine::CapturingLogSink log;
        Vantor::Options next = Shop("cancel");
        next.dataFolder = run.PersistentDataPath();
        EXPECT_EQ(Vantor::RunGame(next), 0);
        // 6000 is one pack on top of 1000: a lost purchase would show 1000, a doubled one 11000.
        EXPECT_TRUE(log.Has("[Shop] Wallet before: coins 6000, gems 10"));
    }
    // Fails if the rounds ran out before the confirmation, which would leave some stopping points
    // untried.
    EXPECT_TRUE(confirmed);
}
