// The overlay's shop window as the game builds it, over the embedded store and ad network: the
// category a screen opens (and the coins without one), the grid of four to a row, buying through a
// tile with its reward popup, the daily advert chain on the rewarded tab and the sales.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "meta/shop/ShopItemView.h"
#include "meta/monetization/RemoteConfigServiceController.h"
#include "tests/meta/shop/ui/ShopUiFixture.h"
#include "ui/SelectableGroup.h"
#include "core/ITimeService.h"
#include "ui/TimerView.h"

namespace {

using Engine::LogType;
using ShopTesting::ShopScreens;

using ShopWindow = ShopScreens;

TEST_F(ShopWindow, OpensOnTheCategoryAskedForAndOnTheCoinsWithoutOne) {
    BuildScreens();
    // Opens the window without naming a category, so the coins seen next are the window's own
    // default.
    OpenShop(std::nullopt);
    EXPECT_EQ(shop->_titleText->GetText(), "Coins");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Coins S"}));
    EXPECT_EQ(Tiles()[0]->_priceText->GetText(), "1 990 \u20b8");
    EXPECT_EQ(Tiles()[0]->_amountWithDiscountText->GetText(), "5,000");

    struct Case {
        ShopCategory category;
        std::string title;
        std::vector<std::string> tiles;
        bool timerShown;
    };
    // The timer view belongs to the rewarded tab alone and has to go away again when the next
    // category opens. SpecialOffer has no items but still changes the title, and its empty grid
    // shows that the previous tiles were removed.
    for (const Case& c : {Case{ShopCategory::Gems, "Gems", {"Gems S"}, false},
                          Case{ShopCategory::Exclusive, "Exclusive", {"Volna", "Star rims", "Flame"}, false},
                          Case{ShopCategory::RewardedAd, "RewardedAd", {"Ad coins", "Ad gems", "Ad coins 2"}, true},
                          Case{ShopCategory::SpecialOffer, "SpecialOffer", {}, false}}) {
        facade->OpenShop(c.category);
        world.StepFrame();
        EXPECT_EQ(shop->_titleText->GetText(), c.title);
        EXPECT_EQ(Titles(), c.tiles) << c.title;
        EXPECT_EQ(shop->_timerView->GetSceneObject().ActiveSelf(), c.timerShown) << c.title;
    }
    EXPECT_EQ(shop->_shopsSelectableGroup->GetCurrentIndex(), 3) << "SpecialOffer has no tab: the last one stays marked";

    // A tab press rebuilds the grid alone.
    ASSERT_TRUE(shop->_gemsTabButton->Press());
    // Read without stepping a frame, so the grid has to be rebuilt within the press itself.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Gems S"}));
}

TEST_F(ShopWindow, FiveExclusiveItemsMakeARowOfFourAndARowOfOne) {
    // Keeps the entries already there and fills up to five with copies of the first. This comes
    // before BuildScreens, so the screens are built over the longer list.
    catalogue.ExclusiveItem.resize(5, catalogue.ExclusiveItem[0]);
    BuildScreens();
    OpenShop(ShopCategory::Exclusive);
    world.StepFrame();
    Engine::Transform& grid = shop->_itemsContainerRoot->GetTransform();
    // Each child of the container is a row: five items give one full row of four and a second row
    // with the one left over. The count is asserted first because GetChild(1) is dereferenced
    // below.
    ASSERT_EQ(grid.ChildCount(), 2);
    EXPECT_EQ(grid.GetChild(0)->ChildCount(), 4);
    EXPECT_EQ(grid.GetChild(1)->ChildCount(), 1);
    EXPECT_EQ(Tiles().size(), 5u);
}

// Yesterday the player watched item 0 and left item 1 open; today's first showing starts the chain
// again, and the tiles show that, not yesterday's locks.
TEST_F(ShopWindow, ANewDayOpensTheRewardedTabOnItemZeroAtItsFirstShowing) {
    // Written after the fixture's constructor, which deletes all preferences, and before
    // BuildScreens starts the services. The stored date is the day before the test's clock.
    Engine::Preferences::SetInt("rewarditem_0_lock", 1);
    Engine::Preferences::SetInt("rewarditem_1_lock", 0);
    Engine::Preferences::SetInt("rewarditem_active", 1);
    Engine::Preferences::SetString("rewarditem_reset_date", "2024-03-05");
    BuildScreens();
    OpenShop(ShopCategory::RewardedAd);
    EXPECT_EQ(facade->ActiveRewardItemIndex(), 0);
    // Had yesterday's state survived, this would be false, true, false.
    EXPECT_EQ(Pressable(), (std::vector<bool>{true, false, false}));
}

TEST_F(ShopWindow, WatchingTheOpenAdvertPaysItDisablesItsTileMeanwhileAndOpensTheNextItem) {
    BuildScreens();
    OpenShop(ShopCategory::RewardedAd);
    ASSERT_EQ(Pressable(), (std::vector<bool>{true, false, false}));
    const int coins = session->Coins();
    ASSERT_TRUE(Tiles()[0]->_mainButton->Press());
    // No frame has passed since the press, so all tiles must be disabled within it. Otherwise a
    // quick second press could start another advert before the first one pays.
    EXPECT_EQ(Pressable(), (std::vector<bool>{false, false, false})) << "the advert is running";
    EXPECT_FALSE(Tiles()[0]->_mainButton->Press()) << "a second press starts nothing";
    world.StepSeconds(1.0);
    EXPECT_EQ(session->Coins(), coins + 500);
    // Confirms that the refused second press didn't reach the ad network either.
    EXPECT_EQ(ads.ShowCount(Platform::AdKind::Rewarded), 1);
    // The watched item locks and the chain moves on by one, so at most one advert is open at a
    // time.
    EXPECT_EQ(Pressable(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[ShopWindowView] Processing ad for: Ad coins"));
    ASSERT_EQ(OpenPopups().size(), 1u);
    ASSERT_EQ(shop->PopupRows().size(), 1u);
    EXPECT_EQ(shop->PopupRows()[0]->ItemName, "Coins");
}

// The reward popup lists the grant alone; the garage basket the window was given keeps its rows.
TEST_F(ShopWindow, BuyingThroughATileShowsOneRewardPopupWithItsOwnRowAndLeavesTheGarageBasket) {
    BuildScreens();
    ShopButtonView& basket = GarageBasket();
    // Gives the window a basket that already holds a row, so any mixing of the two lists would
    // show up in either count.
    shop->_shopButtonView = &basket;
    OpenShop(ShopCategory::Gems);
    const int gems = session->Gems();
    ASSERT_TRUE(Tiles()[0]->_mainButton->Press());
    world.StepSeconds(0.5);
    EXPECT_EQ(session->Gems(), gems + 50);
    EXPECT_TRUE(world.Log().Has(LogType::Info, "[ShopWindowView] Processing purchase for: Gems S"));
    const std::vector<BasePopUpItem*> open = OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    // Two rows here would mean that the garage's Spoiler was listed, and perhaps granted, along
    // with the gems.
    ASSERT_EQ(open[0]->Items.size(), 1u) << "the grant's row only";
    ASSERT_EQ(shop->PopupRows().size(), 1u);
    EXPECT_EQ(shop->PopupRows()[0]->ItemName, "Gems");
    EXPECT_EQ(shop->PopupRows()[0]->ShopItem.Title, "Gems S");
    ASSERT_EQ(basket.CollectableItems.size(), 1u);
    EXPECT_EQ(basket.CollectableItems[0]->ItemName, "Spoiler");

    // Confirming closes the popup and drops the window's own rows. The pointers in open are not
    // used after this; the popups are looked up afresh.
    ASSERT_TRUE(open[0]->YesButton.Button->Press());
    world.StepFrame();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_TRUE(shop->PopupRows().empty());
    EXPECT_EQ(basket.CollectableItems.size(), 1u);
}

TEST_F(ShopWindow, APressBeforeTheServicesStartedSaysWhyAndStartsNothing) {
    // Both outcomes are set before Create and BuildScreens, so neither the store nor the ad
    // network is ready when the tile is pressed.
    store.SetInitOutcome(Platform::StoreInitOutcome::NeverAnswer);
    ads.SetInitializeAnswers(false);
    Create();
    BuildScreens();
    OpenShop(ShopCategory::Coins);
    ASSERT_FALSE(facade->IsInitialized());
    const int coins = session->Coins();
    // The tile itself accepts the press. It is the window that turns it down, with a warning that
    // carries the current status, and the player sees neither a popup nor a change in coins.
    ASSERT_TRUE(Tiles()[0]->_mainButton->Press());
    world.StepFrames(3);
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[ShopWindowView] Monetization system not initialized. Status: " +
                                                      facade->GetInitializationStatus()));
    EXPECT_EQ(session->Coins(), coins);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(ShopWindow, SalesOfTheRemoteConfigurationReachTheExclusiveTabByExactName) {
    BuildScreens();
    OpenShop(ShopCategory::Exclusive);
    // 2024-03-06 10:00 UTC now: one sale runs a day and a bit, one has ended, one names no item.
    shop->OnExclusiveEventsUpdated({{"Volna", "2024-03-07T12:30:05Z", 30},
                                    {"Star rims", "2024-03-06T09:00:00Z", 10},
                                    {"flame", "2024-03-08T00:00:00Z", 50}});
    // An ended sale takes its item off the tab altogether instead of showing it at full price. The
    // sale for "flame" matches no title, so Flame stays, without a discount.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Volna", "Flame"})) << "the rims' sale has ended";
    // Fetched after the update, because the tab went from three tiles to two and an earlier
    // pointer might name a tile that is gone.
    ShopItemView* volna = Tiles()[0];
    EXPECT_TRUE(volna->_discountObject->ActiveSelf());
    EXPECT_EQ(volna->_discountText->GetText(), "-30%");
    // From 10:00:00 on the 6th to 12:30:05 on the 7th is one day, two hours, thirty minutes and
    // five seconds.
    EXPECT_EQ(volna->_timerText->GetText(), "1d 02:30:05");
    EXPECT_FALSE(Tiles()[1]->_discountObject->ActiveSelf()) << "\"flame\" is not \"Flame\"";
    EXPECT_EQ(facade->GetPurchaseData().ExclusiveItem[0].DiscountPercent, 30) << "the catalogue itself carries the sale";
    EXPECT_TRUE(world.Log().Contains("[Timer] End time for Volna: 2024-03-07T12:30:05"));
}

} // namespace
