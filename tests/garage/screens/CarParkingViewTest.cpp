/*
 * Checks the car screen at two depths. The icon rules and the upgrade view's hold on two buttons
 * are tested in a bare world with flags and components set by hand. The purchase, test drive and
 * closing tests go through a fixture that opens a garage, shows the car screen and previews a car
 * the player does not own. They share that starting state, act on the view and its popup, and read
 * the outcome from the session's wallets, the popups, the log and the save counters.
 */
#include <gtest/gtest.h>

#include "core/GameSession.h"
#include "core/catalog/CarShopData.h"
#include "engine/ui/Button.h"
#include "garage/screens/CarParkingView.h"
#include "garage/screens/CarShopView.h"
#include "tests/support/TestWorld.h"

namespace {

using S = BaseIconStates::CarIconUIState;

struct IconCase {
    const char* name;
    int index;
    bool selected, installed, owned, giveInShop;
    int lockLevels;
    S expected;
};

// A session without a loaded record owns nothing, so "not owned" holds wherever the rules ask the
// ownership record; the tile's own IsOwned flag still drives the owned rules.
TEST(CarParkingViewIconState, FirstRuleThatHoldsWins) {
    Engine::Testing::TestWorld world;
    auto& session = world.CreateObject("Session").AddComponent<GameSession>();
    // The rows also set flags that lower rules would match, which is what proves the order. The
    // first car has every flag and 3 lock levels and still gives Default; an owned car with 5 lock
    // levels gives Owned, and a shop car with 5 lock levels gives Locked. A new rule needs a row
    // that collides with its neighbours.
    const IconCase cases[] = {
        {"first car is always default", 0, true, true, true, true, 3, S::Default},
        {"installed beats selected", 2, true, true, true, false, 0, S::Installed},
        {"selected and owned", 2, true, false, true, false, 0, S::SelectedOwned},
        {"selected and locked", 2, true, false, false, false, 5, S::SelectedLocked},
        {"owned, not selected", 2, false, false, true, false, 5, S::Owned},
        {"locked", 2, false, false, false, true, 5, S::Locked},
        {"selected shop car", 2, true, false, false, true, 0, S::SelectedGiveInShop},
        {"shop car", 2, false, false, false, true, 0, S::GiveInShop},
        {"selected", 2, true, false, false, false, 0, S::Selected},
        {"plain", 2, false, false, false, false, 0, S::Cost},
    };
    for (const IconCase& c : cases) {
        CarItem item;
        item.Index = c.index;
        item.IsSelected = c.selected;
        item.IsInstalled = c.installed;
        item.IsOwned = c.owned;
        item.GiveInShop = c.giveInShop;
        item.LockLevels = c.lockLevels;
        EXPECT_EQ(CarParkingView::GetIconState(item, session), c.expected) << c.name;
    }
}

TEST(CarUpgradeViewTest, KeepsItsButtonsFromBeingPressedWhileEnabled) {
    Engine::Testing::TestWorld world;
    auto& next = world.CreateObject("Next").AddComponent<Engine::Button>();
    auto& previous = world.CreateObject("Previous").AddComponent<Engine::Button>();
    auto& go = world.CreateObject("Upgrade");
    // The object is off while the view is added and wired, so the view is first enabled with both
    // button fields already set. Turning it on must block the buttons, and turning it off must
    // give them back.
    go.SetActive(false);
    auto& view = go.AddComponent<CarUpgradeView>();
    view._nextButton = &next;
    view._previousButton = &previous;
    go.SetActive(true);
    EXPECT_FALSE(next.Interactable());
    EXPECT_FALSE(previous.Interactable());
    go.SetActive(false);
    EXPECT_TRUE(next.Interactable());
    EXPECT_TRUE(previous.Interactable());
}

} // namespace

#include "core/data/SavedCarContainer.h"
#include "garage/screens/CarIconItem.h"
#include "tests/garage/screens/ScreenFixture.h"

namespace {

class CarParking : public GarageTesting::Screens {
protected:
    // Car 1 costs 40 gems and the session starts with 30, so the player is 10 short until a test
    // raises the balance. A test drive of car 1 costs 300 coins.
    void SetUp() override {
        shop.CarItems[1].CurrencyPrice = {::WalletType::Gem, 40};
        shop.CarItems[1].Reputations = 7;
        shop.CarItems[1].IsTestDrive = true;
        shop.CarItems[1].TestDriveCost = 300;
        // A car's Index must equal its place in the list, since the tests use 1 both for
        // CarItems[1] and for the car selected on the stand.
        for (std::size_t i = 0; i < shop.CarItems.size(); ++i) shop.CarItems[i].Index = static_cast<int>(i);
        OpenGarage({0}, 1000, 30);
        auto& tileGo = Template("CarTile");
        tileGo.AddComponent<Engine::Button>();
        auto& tile = tileGo.AddComponent<CarIconItem>();
        screen = &ctx.CreateObject("CarParking");
        closeOnTearDown.push_back(screen);
        screen->SetActive(false);
        view = &screen->AddComponent<CarParkingView>();
        view->_carStand = stand;
        view->_iconPrefab = &tile;
        view->_selectBuyButton.Button = &AddButton(*screen, "Buy");
        screen->SetActive(true);
        Frames(3);
        // The preview starts once the screen is up; the frames that follow let the view's current
        // index reach 1, which the purchase test asserts first.
        stand->SelectCarByIndex(1);
        Frames(5);
    }
    Engine::SceneObject* screen = nullptr;
    CarParkingView* view = nullptr;
};

TEST_F(CarParking, AShortGemBalanceOpensTheGemShopAndAConfirmPaysOnce) {
    ASSERT_EQ(view->CurrentIndex(), 1);
    view->OnSelectButton();
    EXPECT_EQ(shopCategories, std::vector<int>{1}) << "the shop of the short wallet";
    EXPECT_EQ(InfoPopups(), 1) << "NoMoney";
    EXPECT_EQ(session->Gems(), 30);

    session->SetGems(45);
    view->OnSelectButton();
    BasePopUpItem& popup = OnlyPopup();
    EXPECT_EQ(popup.YesButton.Label->GetText(), "40");
    // The counters are read with the popup already open, so the differences below come from the
    // confirm alone.
    const int saves = controller.saves;
    const int writes = containerWrites;
    // The handler is called twice with no frame between, like a double tap. The second call must
    // change nothing: gems go 45 - 40 = 5, and reputation ends at 57, not at 64 from a second
    // gift.
    popup.AcceptPressed(&popup);
    popup.AcceptPressed(&popup);
    EXPECT_EQ(session->Gems(), 5);
    EXPECT_TRUE(session->SavedCarContainer()->ContainsCar(1));
    EXPECT_EQ(session->Reputations(), 50 + 7) << "the car's reputation gift";
    EXPECT_EQ(controller.saves - saves, 1) << "the gems, the car and the gift in one save";
    EXPECT_EQ(containerWrites, writes);
}

TEST_F(CarParking, ABalanceThatFellWhileThePopupWasOpenBuysNothing) {
    session->SetGems(45);
    view->OnSelectButton();
    BasePopUpItem& popup = OnlyPopup();
    // 39 is one gem under the price the popup was opened for, so the payment has to look at the
    // balance again at the confirm and not rely on the check made when the popup opened.
    session->SetGems(39);
    popup.YesButton.Button->Press();
    EXPECT_EQ(session->Gems(), 39);
    EXPECT_FALSE(session->SavedCarContainer()->ContainsCar(1));
    EXPECT_EQ(session->Reputations(), 50);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Warning, "[Payment] Not enough gems: 39 of 40; nothing is charged"));
    EXPECT_EQ(InfoPopups(), 1) << "NoMoney";
}

TEST_F(CarParking, ATestDriveIsNotStartedPastTheBalance) {
    // One coin under the cost of 300. The click must end at the balance check, and the missing
    // loader message shows that it went no further; at 300 that message appears because the check
    // passes.
    session->SetCoins(299);
    view->OnTestDriveButtonClick();
    EXPECT_FALSE(ctx.Log().Contains("[CarParking] No scene loader")) << "too few coins: nothing happens";
    EXPECT_EQ(session->TestDriveCarIndex, 0);
    session->SetCoins(300); // exactly the cost is enough to try; without a loader nothing is charged
    view->OnTestDriveButtonClick();
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "[CarParking] No scene loader; the test drive does not start"));
    EXPECT_EQ(session->Coins(), 300);
}

TEST_F(CarParking, ClosingPutsTheSelectedCarBackOnTheStand) {
    EXPECT_EQ(session->CarIndex(), 1);
    // Switching the screen off is the close. The session's car index followed the preview to 1 and
    // must return to 0, with the previewed car gone from the stand and not left beside the other.
    screen->SetActive(false);
    Frames(5);
    EXPECT_EQ(session->CarIndex(), 0);
    ASSERT_NE(stand->CurrentCar(), nullptr);
    EXPECT_EQ(stand->CurrentCar()->CarIndex, 0);
    EXPECT_EQ(CarsUnderStand(), 1);
}

} // namespace
