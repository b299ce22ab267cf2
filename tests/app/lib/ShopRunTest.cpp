// `vantor shop` over a temporary data folder: a purchase delivered, refused answers, and a run
// stopped between payment and delivery whose purchase the next run delivers once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/lib/Game.h"
#include "engine/io/Files.h"
#include "engine/log/Debug.h"
#include "tests/support/TempFolder.h"

namespace {

using Engine::LogType;

class ShopRun : public ::testing::Test {
protected:
    void SetUp() override { setenv("VANTOR_CONTENT_ROOT", VANTOR_SOURCE_DIR "/content", 1); }
    void TearDown() override { unsetenv("VANTOR_CONTENT_ROOT"); }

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
    EXPECT_TRUE(log.Has("[Shop] Coins tile \"Coins S\": 990.00 \u20b8, 5000"));
    EXPECT_TRUE(log.Has("[Shop] Exclusive tile \"Volna Turbo\": 9,990.00 \u20b8, -30% (was 14,271 \u20b8), sale ends in 2d 03:00:00"));
    EXPECT_TRUE(log.Has("[Shop] Wallet before: coins 1000, gems 10"));
    EXPECT_TRUE(log.Has("[Shop] Purchase delivered; wallet after: coins 6000, gems 10"));
    EXPECT_TRUE(log.Has("[Shop] Advert rewarded: coins 6000 -> 6500, gems 10 -> 10"));
    EXPECT_TRUE(log.Has("[Shop] Chain item 1 \"Daily gems\": open"));
    EXPECT_TRUE(log.Has("[Shop] Reward popups shown: 2"));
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
        EXPECT_TRUE(log.Has("[Shop] Wallet before: coins 6000, gems 10"));
    }
    {
        Engine::CapturingLogSink log;
        EXPECT_EQ(Vantor::RunGame(Shop("cancel")), 0);
        EXPECT_FALSE(log.Has("[CorvuIAPService] Purchase completed: Coins S"));
        EXPECT_TRUE(log.Has("[Shop] Wallet before: coins 6500, gems 10")); // only the advert of the run before
    }
}
