// One shop tile: what it shows for an advert, a currency pack and an exclusive item, with and
// without a store price or a discount, its countdown, and where a press goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalog/PurchaseData.h"
#include "engine/core/SceneObject.h"
#include "engine/format/CultureInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/shop/ShopItemView.h"
#include "tests/support/ScopedClock.h"
#include "tests/support/TestWorld.h"

namespace {

// Wires one tile by hand, without a shop window around it. The clock is declared before the world,
// so the world is built after the time is fixed and destroyed before the clock is released.
class Tile : public ::testing::Test {
protected:
    Tile() : clock(Engine::DateTime(2024, 3, 6, 10, 0, 0, Engine::DateTimeKind::Utc), Engine::TimeSpan::FromHours(5)) {
        // The current culture is shared by the whole process and decides the grouping in "1,000",
        // so it is fixed here and returned to the invariant one in the destructor.
        Engine::CultureInfo::SetCurrent(*Engine::CultureInfo::Get("en-US"));
        Engine::SceneObject& go = world.CreateObject("Tile");
        tile = &go.AddComponent<ShopItemView>();
        tile->_mainButton = &go.AddComponent<Engine::Button>();
        auto text = [&](const char* name) { return &world.CreateObject(name).AddComponent<Engine::Text>(); };
        auto image = [&](const char* name) { return &world.CreateObject(name).AddComponent<Engine::Image>(); };
        tile->_titleText = text("Title");
        tile->_priceText = text("Price");
        tile->_discountText = text("Badge");
        tile->_amountWithDiscountText = text("Amount");
        tile->_amountWithoutDiscountText = text("Struck");
        tile->_timerText = text("Timer");
        tile->_iconImage = image("Icon");
        tile->_1x1Image = image("Square");
        tile->_adsCoinImage = image("AdCoin");
        tile->_adsGemImage = image("AdGem");
        tile->_discountObject = &world.CreateObject("BadgeHolder");
        tile->_amountWithDiscountContainer = &world.CreateObject("AmountHolder");
        tile->_timerObject = &world.CreateObject("TimerHolder");
        tile->OnEnable(); // bound as an enabled tile is; the world's own enable ran before the button was set
    }
    ~Tile() override { Engine::CultureInfo::SetCurrent(Engine::CultureInfo::Invariant()); }

    // Each callback records the title in its own list, so a test can tell whether a press went to
    // buying or to watching an advert.
    void Setup(const ShopItemData& item, const std::string& price = {}) {
        tile->Setup(item, price, [this](ShopItemData i) { bought.push_back(i.Title); },
                    [this](ShopItemData i) { watched.push_back(i.Title); });
    }

    Engine::Testing::ScopedClock clock;
    Engine::Testing::TestWorld world;
    ShopItemView* tile = nullptr;
    std::vector<std::string> bought, watched;
};

// For an advert the price label carries the payout, here the Amount of 50, and the store price
// passed in is ignored. The category picks the coin or gem picture and the text colour.
TEST_F(Tile, AnAdvertTileShowsWhatItPaysInItsCurrencysColour) {
    ShopItemData item;
    item.Title = "Ad gems";
    item.IsAds = true;
    item.Category = ShopCategory::Gems;
    item.Amount = 50;
    item.DiscountPercent = 30;
    // A marker text: Setup must leave the badge label alone for an advert, even though this item
    // has a discount of 30.
    tile->_discountText->SetText("template");
    Setup(item, "1 990 \u20b8");
    EXPECT_TRUE(tile->_adsGemImage->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(tile->_adsCoinImage->GetSceneObject().ActiveSelf());
    EXPECT_EQ(tile->_priceText->GetText(), "50");
    EXPECT_EQ(tile->_priceText->GetColor(), item.GemColor);
    EXPECT_EQ(tile->_discountText->GetText(), "template") << "the badge is the template's";
    ASSERT_TRUE(tile->_mainButton->Press());
    EXPECT_EQ(watched, (std::vector<std::string>{"Ad gems"}));
    EXPECT_TRUE(bought.empty());
}

TEST_F(Tile, PriceAndDiscountTexts) {
    struct Case {
        std::string name;
        bool exclusive;
        int amount, price, discount;
        std::string storePrice;
        std::string priceText, badge, after, before;
        bool badgeShown;
    };
    // A pack's struck amount is the one before its bonus: 1000 / 1.25 = 800. An exclusive item
    // strikes a price instead: 19 920 / 0.8 = 24,900, with the currency sign taken from the
    // store's text and not the KZT of the fallback. A store price wins over Price, and with
    // neither the label is empty.
    const std::vector<Case> cases = {
        {"no store price, no fallback", false, 1000, 0, 0, "", "", "", "1,000", "", false},
        {"fallback in tenge", false, 1000, 2500, 0, "", "2,500 KZT", "", "1,000", "", false},
        {"pack with a bonus", false, 1000, 2500, 25, "", "2,500 KZT", "-25%", "1,000", "800", true},
        {"store price wins", false, 5000, 2500, 0, "1 990 \u20b8", "1 990 \u20b8", "", "5,000", "", false},
        {"exclusive on sale", true, 0, 24900, 20, "19 920 \u20b8", "19 920 \u20b8", "-20%", "19 920 \u20b8", "24,900 \u20b8", true},
        {"exclusive without sale", true, 0, 24900, 0, "", "24,900 KZT", "", "", "", false},
    };
    for (const Case& c : cases) {
        ShopItemData item;
        item.Title = c.name;
        item.IsExclusive = c.exclusive;
        item.Amount = c.amount;
        item.Price = c.price;
        item.DiscountPercent = c.discount;
        // The same tile is set up again for each case, so Setup also has to clear what the
        // previous one showed. The last case follows a sale and must end with empty amounts and a
        // hidden badge.
        Setup(item, c.storePrice);
        EXPECT_EQ(tile->_priceText->GetText(), c.priceText) << c.name;
        // The badge text is compared only when there is a discount; without one the badge holder
        // is hidden, and its text is left open.
        if (c.discount > 0) {
            EXPECT_EQ(tile->_discountText->GetText(), c.badge) << c.name;
        }
        EXPECT_EQ(tile->_amountWithDiscountText->GetText(), c.after) << c.name;
        EXPECT_EQ(tile->_amountWithoutDiscountText->GetText(), c.before) << c.name;
        EXPECT_EQ(tile->_discountObject->ActiveSelf(), c.badgeShown) << c.name;
        EXPECT_EQ(tile->_amountWithDiscountContainer->ActiveSelf(), c.badgeShown) << c.name;
    }
}

TEST_F(Tile, TheCountdownRunsToTheEndAndThenHides) {
    ShopItemData item;
    item.Title = "Volna";
    item.IsExclusive = true;
    item.HasTimer = true;
    const Engine::DateTime now = Engine::DateTime(2024, 3, 6, 10, 0, 0, Engine::DateTimeKind::Utc);
    // 93,784.9 seconds is 1 day, 2 hours, 3 minutes and 4.9 seconds, and the label drops the
    // fraction.
    item.EndTime = now + Engine::TimeSpan::FromSeconds(26 * 3600 + 3 * 60 + 4.9);
    Setup(item);
    EXPECT_EQ(tile->_timerText->GetText(), "1d 02:03:04");
    // A second timer replaces the first at once, with no frame needed in between.
    tile->SetTimer(now + Engine::TimeSpan::FromSeconds(59));
    EXPECT_EQ(tile->_timerText->GetText(), "00:00:59");
    EXPECT_TRUE(tile->_timerObject->ActiveSelf());
    // One second past the end. The frame after it lets the tile notice: the label stops at zero
    // without going negative, the holder is hidden and the timer no longer counts as active.
    clock.Advance(Engine::TimeSpan::FromSeconds(60));
    world.StepFrame();
    EXPECT_EQ(tile->_timerText->GetText(), "00:00:00");
    EXPECT_FALSE(tile->_timerObject->ActiveSelf());
    EXPECT_FALSE(tile->IsTimerActive());
}

TEST_F(Tile, ALockedTileTakesNoPress) {
    ShopItemData item;
    item.Title = "Coins S";
    Setup(item);
    tile->SetLocked(true);
    // A locked tile refuses the press at the button, so the purchase callback isn't reached. The
    // single entry in bought at the end comes from the press after unlocking.
    EXPECT_FALSE(tile->_mainButton->Press());
    tile->SetLocked(false);
    EXPECT_TRUE(tile->_mainButton->Press());
    EXPECT_EQ(bought, (std::vector<std::string>{"Coins S"}));
}

} // namespace
