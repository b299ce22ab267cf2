// The rims screen: owned rims install on selection, unowned ones are bought once after "BuyRims"
// with a re-checked balance, recorded on the car on the stand; a stale saved rim falls back.
#include <gtest/gtest.h>

#include "core/BaseIconStates.h"
#include "core/data/SavedCarContainer.h"
#include "garage/RimsStand.h"
#include "garage/screens/RimsCategoryPanel.h"
#include "garage/screens/RimsStyleView.h"
#include "garage/screens/RimsTypeView.h"
#include "garage/screens/RimsView.h"
#include "garage/screens/RimsViewItem.h"
#include "core/catalog/StyleStaticData.h"
#include "tests/garage/screens/ScreenFixture.h"

namespace {

using State = BaseIconStates::StateType;

// The screen is assembled by hand on top of the garage stand. Open has to run first in a test,
// since the pointers below stay null until then.
class Rims : public GarageTesting::Screens {
protected:
    // The defaults own cars 0 and 1 and can afford both priced Small rims, at 300 coins and 40
    // gems. Tests of a short wallet pass smaller balances.
    void Open(std::vector<int> owned = {0, 1}, int coins = 1000, int gems = 50) {
        OpenGarage(std::move(owned), coins, gems);
        session->SavedCarContainer()->AddRimsForCurrentCar(1); // rim 1 owned, on car 0
        auto& tileGo = Template("RimTile");
        tileGo.AddComponent<Engine::Button>();
        auto& icons = ctx.CreateObject("Icons");
        icons.GetTransform().SetParent(&tileGo.GetTransform());
        icons.AddComponent<BaseIconStates>();
        auto& tile = tileGo.AddComponent<RimsViewItem>();
        tile._rimsCost = &AddText(tileGo, "Cost");
        tile._selectedImage = &AddImage(tileGo, "Mark");
        tile._coinImage = &AddImage(tileGo, "Coin");
        tile._gemImage = &AddImage(tileGo, "Gem");
        auto& typeGo = Template("TypeTab");
        typeGo.AddComponent<Engine::Button>();
        auto& typeTab = typeGo.AddComponent<RimsTypeView>();
        typeTab.Name = &AddText(typeGo, "Name");
        typeTab.SelectedImage = &AddImage(typeGo, "Mark");
        types.Items = {{"s", "Small", RimsType::Small}, {"m", "Middle", RimsType::Middle}};

        screen = &ctx.CreateObject("Rims");
        closeOnTearDown.push_back(screen);
        // The screen stays off while its references are assigned, so its components do not wake
        // with half of them missing.
        screen->SetActive(false);
        view = &screen->AddComponent<RimsView>();
        view->_carStand = stand;
        view->_rimsViewItemPrefab = &tile;
        view->_initialPoolSize = 2;
        auto& buy = AddButton(*screen, "Buy");
        view->_buyButton.Button = &buy;
        view->_buyButton.Label = &AddText(buy.GetSceneObject(), "Label");
        view->_buyButton.CoinImage = &AddImage(buy.GetSceneObject(), "Coin");
        view->_buyButton.GemImage = &AddImage(buy.GetSceneObject(), "Gem");
        auto& cartGo = ctx.CreateObject("Cart");
        cart = &cartGo.AddComponent<ShopButtonView>();
        cart->Button = &AddButton(cartGo, "CartButton");
        view->_shopButtonView = cart;
        auto& panelGo = ctx.CreateObject("Tabs");
        // A new object starts without a parent and therefore active in the world. It is switched
        // off before the panel component is added, for the same reason as the screen.
        panelGo.SetActive(false);
        panelGo.GetTransform().SetParent(&screen->GetTransform());
        panel = &panelGo.AddComponent<RimsCategoryPanel>();
        panel->_carStand = stand;
        panel->_typeViewPrefab = &typeTab;
        panel->_typeData = &types;
        panel->_typeContent = &panelGo.GetTransform();
        view->_rimsCategoryPanel = panel;
        // The panel's own flag goes back on while its parent is still off, so panel and screen
        // wake together on the next line, fully wired.
        panelGo.SetActive(true);
        screen->SetActive(true);
        Frames(3);
    }
    // Switched-off tiles are skipped, so a rim that is not on display gives null even if an old
    // tile with its index is still in the list.
    RimsViewItem* Tile(int rimIndex) {
        for (const auto& ref : view->SpawnedRimsViewItems())
            if (ref && ref->GetIndex() == rimIndex && ref->GetSceneObject().ActiveSelf()) return ref.Get();
        return nullptr;
    }
    void Yes() { OnlyPopup().YesButton.Button->Press(); }

    RimsTypeData types;
    Engine::SceneObject* screen = nullptr;
    RimsView* view = nullptr;
    RimsCategoryPanel* panel = nullptr;
    ShopButtonView* cart = nullptr;
};

// The catalogue has five rims and rim 4 is Middle, which leaves four tiles. Rim 3 shows the
// achievement look because it is locked, although its price is zero like the default rim's.
TEST_F(Rims, TheInstalledStyleAndClassAreShownWithTheDefaultRimFirst) {
    Open();
    ASSERT_EQ(view->SpawnedRimsViewItems().size(), 4u) << "the Small Sport rims";
    EXPECT_EQ(view->CurrentType(), RimsType::Small);
    EXPECT_EQ(view->CurrentStyle(), "Sport");
    EXPECT_EQ(Tile(0)->BaseIconStates()->CurrentState(), State::Default);
    EXPECT_EQ(Tile(3)->BaseIconStates()->CurrentState(), State::Achievement);
    EXPECT_TRUE(Tile(2)->_gemImage->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Tile(2)->_coinImage->GetSceneObject().ActiveSelf());
}

TEST_F(Rims, AStaleSavedRimFallsBackToTheFirstRim) {
    // Has to be set before Open, which loads the record.
    record.Garage.LastActiveRim = 999; // not a rim of this car
    Open();
    ASSERT_NE(view->InstalledEntry(), nullptr);
    EXPECT_EQ(view->InstalledEntry()->RimsIndex, 0);
    EXPECT_EQ(view->SpawnedRimsViewItems().size(), 4u);
}

// Three outcomes of a click: rim 1 is owned and becomes the selection, rim 2 is only previewed and
// put in the cart, and locked rim 3 empties the cart again.
TEST_F(Rims, SelectingAnOwnedRimInstallsItAndAnUnownedOneGoesIntoTheCart) {
    Open();
    Tile(1)->OnRimsButtonClick();
    EXPECT_EQ(session->SelectedRimsIndex(), 1);
    EXPECT_TRUE(cart->CollectableItems.empty());
    EXPECT_FALSE(view->_buyButton.Button->GetSceneObject().ActiveSelf());
    Tile(2)->OnRimsButtonClick();
    EXPECT_EQ(stand->CurrentCar()->RimsStand->Index(), 2) << "previewed";
    // The stand already shows rim 2, but the session keeps rim 1 until a purchase succeeds.
    EXPECT_EQ(session->SelectedRimsIndex(), 1);
    ASSERT_EQ(cart->CollectableItems.size(), 1u);
    EXPECT_EQ(cart->CollectableItems[0]->ItemName, "Диски");
    EXPECT_TRUE(view->_buyButton.GemImage->GetSceneObject().ActiveSelf());
    Tile(3)->OnRimsButtonClick(); // locked: previewed, never in the cart
    EXPECT_TRUE(cart->CollectableItems.empty());
    EXPECT_EQ(Tile(3)->BaseIconStates()->CurrentState(), State::SelectedAchievementState);
}

TEST_F(Rims, APurchasePaysOnceIsRecordedOnTheCurrentCarAndCountsOnEveryCar) {
    Open({0, 1}, 1000, 50);
    stand->SelectCarByIndex(1); // the player browses car 1 while car 0 is selected
    Frames(5);
    // Closing and reopening makes the screen start again on car 1, the one now on the stand.
    screen->SetActive(false);
    screen->SetActive(true);
    ASSERT_EQ(session->CarIndex(), 1);
    Tile(2)->OnRimsButtonClick();
    view->OnBuyButtonClick();
    BasePopUpItem& popup = OnlyPopup();
    EXPECT_EQ(popup.YesButton.Label->GetText(), "40");
    const int saves = controller.saves;
    const int writes = containerWrites;
    // Accept is sent twice to the same popup to imitate a double press. One charge leaves 50 - 40
    // = 10 gems; a second one would have to show up in the balance or in the save count.
    popup.AcceptPressed(&popup);
    popup.AcceptPressed(&popup);
    EXPECT_EQ(controller.saves - saves, 1) << "the gems, the rim and its selection in one save";
    EXPECT_EQ(containerWrites, writes);
    EXPECT_EQ(session->Gems(), 10);
    EXPECT_EQ(session->SelectedRimsIndex(), 2);
    EXPECT_EQ(Saved(1)->RimIndexes, std::vector<int>{2}) << "recorded on the current car";
    EXPECT_EQ(Saved(0)->RimIndexes, std::vector<int>{1});
    EXPECT_TRUE(session->SavedCarContainer()->IsRimsContains(2));
}

// Covers the two moments at which the balance counts. With 30 gems the cart button opens the shop
// instead of a popup. With 45 the popup opens, but the balance is read again on the answer, and 39
// is one short of 40.
TEST_F(Rims, AShortOrFallenBalanceBuysNothingAndOpensTheShortWalletsShop) {
    Open({0}, 1000, 30);
    Tile(2)->OnRimsButtonClick(); // 40 gems
    cart->Button->Press();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(shopCategories, std::vector<int>{1});
    EXPECT_EQ(cart->CollectableItems.size(), 1u) << "the cart keeps its entry";

    session->SetGems(45);
    cart->Button->Press();
    session->SetGems(39); // spent elsewhere while the popup was open
    Yes();
    EXPECT_EQ(session->Gems(), 39);
    EXPECT_EQ(session->SelectedRimsIndex(), 0);
    EXPECT_FALSE(session->SavedCarContainer()->IsRimsContains(2));
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Warning, "[Payment] Not enough gems: 39 of 40; nothing is charged"));
}

TEST_F(Rims, ARimWithANegativePriceBuysNothing) {
    Open({0}, 1000, 50);
    Tile(2)->OnRimsButtonClick();
    // Changed after the rim went into the cart, so the price has to be checked when buying.
    // Subtracting -40 unchecked would raise 50 gems to 90.
    Tile(2)->Cost = -40;
    cart->Button->Press();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "[Rims] Rim 2 has a negative price or an unknown wallet type"));
    EXPECT_EQ(session->Gems(), 50);
    EXPECT_FALSE(session->SavedCarContainer()->IsRimsContains(2));
}

TEST_F(Rims, TheTabsAreConnectedOnlyASecondAfterOpeningAndNeverAfterAnEarlyClose) {
    Open();
    ASSERT_EQ(panel->SpawnedTypeViews().size(), 2u);
    RimsTypeView& middle = *panel->SpawnedTypeViews()[1].Get();
    // Closing and reopening at once leaves less than a second before the click below, so the tab
    // must still be deaf to it.
    screen->SetActive(false);
    screen->SetActive(true);
    middle.OnButtonClick();
    EXPECT_EQ(view->CurrentType(), RimsType::Small) << "not connected yet";
    screen->SetActive(false);
    ctx.Simulate(1.2f);
    screen->SetActive(true);
    // 1.1 seconds after reopening is just past the one-second delay, so the same click now
    // switches the class.
    ctx.Simulate(1.1f);
    middle.OnButtonClick();
    EXPECT_EQ(view->CurrentType(), RimsType::Middle);
    ASSERT_NE(Tile(4), nullptr) << "the Middle rim is shown";
    // Rim 1 is Small, so no active tile may show it once the Middle class is chosen.
    EXPECT_EQ(Tile(1), nullptr);
    EXPECT_EQ(analytics.DesignIds().back(), "ui:rim_category:Middle_rim");
}

// Declining the purchase must not leave the preview behind: the stand goes from rim 2 back to rim
// 0, the installed one.
TEST_F(Rims, ClosingReturnsTheCarToTheInstalledRim) {
    Open();
    Tile(2)->OnRimsButtonClick();
    view->OnBackButtonClick(); // with a rim in the cart: asks first
    OnlyPopup().NoButton.Button->Press();
    screen->SetActive(false);
    EXPECT_EQ(stand->CurrentCar()->RimsStand->Index(), 0);
}

} // namespace
