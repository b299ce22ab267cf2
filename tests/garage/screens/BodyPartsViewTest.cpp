// The body-kit screen: previews on the part stands, the cart, and checkouts that charge each wallet
// its own total, re-check on yes, pay once and deliver exactly the cart they showed.
#include <gtest/gtest.h>

#include "engine/log/Exceptions.h"

#include "core/BaseIconStates.h"
#include "core/data/SavedBodyPartContainer.h"
#include "garage/BodyPartStand.h"
#include "garage/FrontBumperStand.h"
#include "garage/BodyPartDetailView.h"
#include "garage/screens/BodyPartItemView.h"
#include "garage/screens/BodyPartStyleItemView.h"
#include "garage/screens/BodyPartStyleView.h"
#include "garage/screens/BodyPartsView.h"
#include "garage/screens/CategoryPanelView.h"
#include "core/catalog/DetailData.h"
#include "core/catalog/StyleStaticData.h"
#include "tests/garage/screens/ScreenFixture.h"

namespace {

using Client::BodyPartsType;
using State = BaseIconStates::StateType;

// Builds the whole screen by hand: tile templates, the category panel, the cart button and the buy
// button, on a garage with one car. The helpers act as the player does, by clicking tiles and
// popup buttons, and the tests then compare wallets, ownership, fitted parts and the stand's
// preview, which can all differ from each other.
class BodyKit : public GarageTesting::Screens {
protected:
    void SetUp() override {
        // Car 0 with 5000 coins and 100 gems; the balances expected in the tests are counted from
        // these.
        OpenGarage({0}, 5000, 100);
        // Styles 0 to 3 cost 0, 10, 20 and 30 gems, so a style's price tells which one was
        // charged.
        for (int id = 0; id < 4; ++id) {
            Style s;
            s.StyleData.StyleItem.Name = "Style" + std::to_string(id);
            s.StyleCost = {id * 10, ::WalletType::Gem};
            s.Id = id;
            styles.Styles.push_back(s);
        }
        // ShowType can only open these three categories, since it looks for a spawned tile of the
        // type.
        for (auto type : {BodyPartsType::FrontBumper, BodyPartsType::Spoiler, BodyPartsType::Hood})
            details.Items.push_back({"sprite", Client::BodyPartsTypeName(type), type});

        auto& styleTile = Template("StyleTile");
        styleTile.AddComponent<Engine::Button>();
        auto& styleView = styleTile.AddComponent<BodyPartStyleView>();
        styleView.Name = &AddText(styleTile, "Name");
        styleView.SelectedImage = &AddImage(styleTile, "Mark");
        auto& detailTile = Template("DetailTile");
        auto& detailView = detailTile.AddComponent<BodyPartDetailView>();
        detailView._button = &detailTile.AddComponent<Engine::Button>();
        detailView.SelectedImage = &AddImage(detailTile, "Mark");
        auto& itemTile = Template("CategoryTile");
        itemTile.AddComponent<Engine::Button>();
        auto& itemView = itemTile.AddComponent<BodyPartItemView>();
        auto& partTile = Template("PartTile");
        partTile.AddComponent<Engine::Button>();
        auto& partView = partTile.AddComponent<BodyPartStyleItemView>();
        partView._styleCost = &AddText(partTile, "Cost");
        partView._selectedImage = &AddImage(partTile, "Mark");
        auto& icons = ctx.CreateObject("Icons");
        icons.GetTransform().SetParent(&partTile.GetTransform());
        icons.AddComponent<BaseIconStates>();

        screen = &ctx.CreateObject("BodyParts");
        closeOnTearDown.push_back(screen);
        // The screen stays inactive until all references are set, because activating it spawns
        // tiles from the prefabs and data given below.
        screen->SetActive(false);
        view = &screen->AddComponent<BodyPartsView>();
        view->_carStand = stand;
        view->_bodyPartItemViewPrefab = &itemView;
        view->_bodyPartStyleViewPrefab = &partView;
        // Smaller than the three variants of a bumper, so the tile pool also has to grow.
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
        auto& panelGo = ctx.CreateObject("Panel");
        panelGo.GetTransform().SetParent(&screen->GetTransform());
        panel = &panelGo.AddComponent<CategoryPanelView>();
        panel->_carStand = stand;
        panel->_styleViewPrefab = &styleView;
        panel->_detailViewPrefab = &detailView;
        panel->_styleData = &styles;
        panel->_detailData = &details;
        panel->_styleContent = &panelGo.GetTransform();
        panel->_detailContent = &panelGo.GetTransform();
        view->_categoryPanelView = panel;
        screen->SetActive(true);
        // Taps on panel tiles made before this delay has passed do not reach the screen; a test
        // near the end depends on that.
        ctx.Simulate(0.6f); // past the screen's subscription delay
    }

    // The tiles are spawned in the order of the styles, so a style's id is also its position; at()
    // throws on a wrong id.
    BodyPartStyleView& StyleTile(int id) { return *panel->SpawnedStyleViews().at(static_cast<std::size_t>(id)).Get(); }
    // Clicks the panel tile of the type. If no tile has it nothing happens and the earlier
    // category stays open, so a test should ask only for types listed in SetUp.
    void ShowType(BodyPartsType type) {
        for (const auto& ref : panel->SpawnedDetailViews())
            if (ref->BodyPartsType == type) ref->OnButtonClick();
    }
    void TapVariant(int index) { view->StyleViewItems().at(static_cast<std::size_t>(index))->OnBodyPartButtonClick(); }
    // Asks the saved parts and not the stand or the cart, so a mere preview does not count as
    // owned.
    bool Owns(BodyPartsType type, int index) { return session->SavedBodyPartContainer()->ContainsBodyPart(type, index); }
    // Goes through the button of the one open popup, so it also relies on exactly one being open.
    void Yes() { OnlyPopup().YesButton.Button->Press(); }

    StyleStaticData styles;
    DetailData details;
    Engine::SceneObject* screen = nullptr;
    BodyPartsView* view = nullptr;
    CategoryPanelView* panel = nullptr;
    ShopButtonView* cart = nullptr;
};

TEST_F(BodyKit, AnOwnedVariantIsFittedAtOnceAndAnUnownedOneGoesIntoTheCart) {
    ShowType(BodyPartsType::FrontBumper);
    ASSERT_EQ(view->StyleViewItems().size(), 3u);
    TapVariant(1);
    // A tap on an unowned variant changes the car on the stand only. The session keeps variant 0
    // until the part is paid for.
    EXPECT_EQ(stand->CurrentCar()->FrontBumperStand->GetActiveIndex(), 1) << "previewed";
    EXPECT_EQ(session->SelectedFrontBumperIndex(), 0) << "not fitted";
    ASSERT_EQ(view->CartPurchases().size(), 1u);
    EXPECT_EQ(view->CartPurchases()[0].Index, 1);
    TapVariant(2); // replaces the entry of the same type
    ASSERT_EQ(view->CartPurchases().size(), 1u);
    // Variant 1 costs coins and variant 2 gems, so the replaced entry must bring its own wallet
    // along and not just a new index.
    EXPECT_EQ(view->CartPurchases()[0].Wallet, ::WalletType::Gem);
    TapVariant(0); // variant 0 counts as owned: fitted, and the type's entry leaves the cart
    EXPECT_TRUE(view->CartPurchases().empty());
    EXPECT_EQ(session->SelectedFrontBumperIndex(), 0);
    EXPECT_TRUE(analytics.DesignIds().back() == "ui:bodypart_select:FrontBumper_0");
}

TEST_F(BodyKit, AMixedCartChargesEachWalletItsOwnTotalAndDeliversExactlyTheCart) {
    // The style comes first on purpose: choosing a style empties the cart, while a part tapped
    // afterwards is added next to it.
    StyleTile(3).OnButtonClick(); // 30 gems
    ShowType(BodyPartsType::FrontBumper);
    TapVariant(1); // 1000 coins
    ASSERT_EQ(view->CartPurchases().size(), 2u);
    cart->Button->Press();
    // The two currencies are shown side by side and never added up, as 1030 would be a price in
    // neither wallet.
    EXPECT_EQ(OnlyPopup().YesButton.Label->GetText(), "1000 + 30");
    // The stand previews another variant when the player says yes: the cart's variant is bought.
    stand->CurrentCar()->FrontBumperStand->SelectByIndex(2);
    // Counted just before the yes, so the saves made while the screen was opened and the cart
    // filled do not matter.
    const int saves = controller.saves;
    const int writes = containerWrites;
    Yes();
    EXPECT_EQ(controller.saves - saves, 1) << "both wallets and every part in one save";
    EXPECT_EQ(containerWrites, writes);
    // 5000 - 1000 coins and 100 - 30 gems: each total comes out of its own wallet.
    EXPECT_EQ(session->Coins(), 4000);
    EXPECT_EQ(session->Gems(), 70);
    EXPECT_TRUE(Owns(BodyPartsType::FrontBumper, 1));
    EXPECT_FALSE(Owns(BodyPartsType::FrontBumper, 2));
    EXPECT_EQ(session->SelectedFrontBumperIndex(), 1);
    EXPECT_EQ(session->SelectedCarStyleIndex(), 3);
    // The selected style is still stored as 3, although there is no part with that index to fit.
    EXPECT_EQ(session->SelectedSpoilerIndex(), 0) << "no type has a variant 3: the style passes over them";
    EXPECT_TRUE(view->CartPurchases().empty());
    EXPECT_FALSE(view->IsPopUpOpen());
}

TEST_F(BodyKit, AStyleDeliversItsVariantsAndNoTappedPartForFree) {
    ShowType(BodyPartsType::FrontBumper);
    TapVariant(1); // tapped but not bought
    StyleTile(2).OnButtonClick(); // 20 gems; empties the cart
    ASSERT_EQ(view->CartPurchases().size(), 1u);
    cart->Button->Press();
    Yes();
    EXPECT_EQ(session->Gems(), 80);
    // The coins stay whole because the bumper's entry left the cart when the style was chosen.
    EXPECT_EQ(session->Coins(), 5000);
    EXPECT_FALSE(Owns(BodyPartsType::FrontBumper, 1)) << "the tapped part was not paid for";
    // One style entry makes variant 2 owned and fitted for each of these types, including two that
    // have no category tile in this fixture.
    for (auto type : {BodyPartsType::FrontBumper, BodyPartsType::Spoiler, BodyPartsType::Exhaust, BodyPartsType::RearBumper}) {
        EXPECT_TRUE(Owns(type, 2)) << Client::BodyPartsTypeName(type);
        EXPECT_EQ(session->GetSelectedPartIndex(type), 2) << Client::BodyPartsTypeName(type);
    }
}

TEST_F(BodyKit, AShortWalletOpensItsOwnShopCategoryAndNothingIsPaid) {
    // 5 gems against a price of 30, while the coins would easily cover the bumper. The checkout is
    // all or nothing, so the coin part may not go through alone.
    session->SetGems(5);
    StyleTile(3).OnButtonClick();
    ShowType(BodyPartsType::FrontBumper);
    TapVariant(1);
    cart->Button->Press();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(InfoPopups(), 1) << "NoMoney";
    // The missing currency picks the shop category: 1 for gems here, 0 for coins in the test with
    // the fallen balance.
    EXPECT_EQ(shopCategories, std::vector<int>{1}) << "the gem shop";
    EXPECT_EQ(session->Coins(), 5000);
    EXPECT_EQ(session->Gems(), 5);
    EXPECT_EQ(view->CartPurchases().size(), 2u) << "the cart keeps its entries";
}

TEST_F(BodyKit, TheBuyButtonChecksTheTilesOwnWallet) {
    // 10 gems do not cover the price of 25, but 5000 coins would if the wrong wallet were
    // compared.
    session->SetGems(10);
    ShowType(BodyPartsType::Spoiler);
    TapVariant(2); // 25 gems; plenty of coins
    view->OnBuyButtonClick();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "You don't have enough money"));
    // The limit itself must pass: 25 - 25 leaves exactly 0.
    session->SetGems(25); // exactly the price is enough
    view->OnBuyButtonClick();
    Yes();
    EXPECT_EQ(session->Gems(), 0);
    EXPECT_TRUE(Owns(BodyPartsType::Spoiler, 2));
}

TEST_F(BodyKit, AOnePartBuyLeavesTheRestOfTheCart) {
    ShowType(BodyPartsType::Spoiler);
    TapVariant(1);
    ShowType(BodyPartsType::FrontBumper);
    TapVariant(1);
    // The buy button takes the variant tapped last, here the bumper, and leaves the spoiler in the
    // cart.
    view->OnBuyButtonClick();
    OnlyPopup().NoButton.Button->Press();
    // Declining must not remove an entry, so the same purchase can be offered again at once.
    EXPECT_EQ(view->CartPurchases().size(), 2u) << "declined: as before";
    view->OnBuyButtonClick();
    Yes();
    // One part is charged, 5000 - 1000, although the cart held two.
    EXPECT_EQ(session->Coins(), 4000);
    EXPECT_TRUE(Owns(BodyPartsType::FrontBumper, 1));
    EXPECT_FALSE(Owns(BodyPartsType::Spoiler, 1));
    ASSERT_EQ(view->CartPurchases().size(), 1u);
    EXPECT_EQ(view->CartPurchases()[0].Type, BodyPartsType::Spoiler);
}

TEST_F(BodyKit, ASecondYesOrAFallenBalancePaysNothing) {
    ShowType(BodyPartsType::FrontBumper);
    TapVariant(1);
    cart->Button->Press();
    // Without this guard each press would open another popup, and each of them could be accepted
    // and charged.
    cart->Button->Press(); // ignored while the popup is open
    ASSERT_EQ(OpenPopups().size(), 1u);
    BasePopUpItem& popup = OnlyPopup();
    // The callback is called directly, because the popup's button might not let a second press
    // through. Only the first call may pay: 5000 becomes 4000 and not 3000.
    popup.AcceptPressed(&popup);
    popup.AcceptPressed(&popup);
    EXPECT_EQ(session->Coins(), 4000);

    ShowType(BodyPartsType::Spoiler);
    TapVariant(1);
    cart->Button->Press();
    // One coin less than the price. The balance was sufficient when the popup opened, so only a
    // new check at the moment of the yes can catch this.
    session->SetCoins(999); // spent elsewhere while the popup was open
    Yes();
    EXPECT_EQ(session->Coins(), 999);
    EXPECT_FALSE(Owns(BodyPartsType::Spoiler, 1));
    // The category for coins, opened by the refused payment.
    EXPECT_EQ(shopCategories, std::vector<int>{0});
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Warning, "[Payment] Not enough coins: 999 of 1000; nothing is charged"));
}

TEST_F(BodyKit, ACartEntryWithANegativePriceBuysNothing) {
    // A damaged price would otherwise lower the total below what the other entries cost.
    StyleTile(3).OnButtonClick(); // 30 gems
    ShowType(BodyPartsType::FrontBumper);
    TapVariant(1);
    // Changes the price inside the cart's own entry, after it was added in the normal way.
    // Subtracting -1000 from the wallet would raise the coins to 6000.
    for (const auto& entry : cart->CollectableItems)
        if (entry->WalletType == ::WalletType::Coin) entry->ItemCost = -1000;
    cart->Button->Press();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error,
                              "[BodyParts] A cart entry has a negative cost or an unknown wallet type; nothing is bought"));
    // The whole cart is refused, including the style whose price is intact, so neither wallet
    // moves and nothing is fitted.
    EXPECT_EQ(session->Coins(), 5000);
    EXPECT_EQ(session->Gems(), 100);
    EXPECT_FALSE(Owns(BodyPartsType::FrontBumper, 1));
    EXPECT_EQ(session->SelectedCarStyleIndex(), 0);
}

TEST_F(BodyKit, TheCheckoutOfferedOnCloseDeliversAfterTheScreenWent) {
    ShowType(BodyPartsType::FrontBumper);
    TapVariant(1);
    // Closing the screen with something in the cart takes the previews off and offers the checkout
    // by itself; the cart button is not pressed here.
    screen->SetActive(false);
    EXPECT_EQ(stand->CurrentCar()->FrontBumperStand->GetActiveIndex(), 0) << "previews removed";
    // The yes arrives when the screen is already inactive, so the delivery cannot depend on the
    // screen still running.
    Yes();
    EXPECT_EQ(session->Coins(), 4000);
    EXPECT_TRUE(Owns(BodyPartsType::FrontBumper, 1));
    EXPECT_EQ(session->SelectedFrontBumperIndex(), 1);
    // The preview was removed on closing, so the bought variant has to be put back on the car by
    // the delivery.
    EXPECT_EQ(stand->CurrentCar()->FrontBumperStand->GetActiveIndex(), 1) << "the car shows what was bought";
}

TEST_F(BodyKit, TilesReachTheScreenOnlyAfterTheSubscriptionDelay) {
    screen->SetActive(false);
    screen->SetActive(true);
    // No time has passed since the screen was opened again, so the tile reacts and is logged but
    // the cart is not told.
    StyleTile(2).OnButtonClick();
    EXPECT_TRUE(view->CartPurchases().empty()) << "the tile marks itself only";
    EXPECT_EQ(analytics.DesignIds().back(), "ui:bodypart_category:Stock_style");
    screen->SetActive(false); // closed within the delay: the subscription never happens
    // The time in which a subscription left over from the closed screen would have run.
    ctx.Simulate(0.6f);
    screen->SetActive(true);
    ctx.Simulate(0.6f);
    // The same tap now reaches the cart, which shows that closing early did not stop a later
    // opening from subscribing.
    StyleTile(2).OnButtonClick();
    EXPECT_EQ(view->CartPurchases().size(), 1u);
}

// Each case sets the ownership flags by hand and checks the icon twice, after a refresh and after
// a tap. A tap moves an owned part to Installed but an unowned one only to Selected, and a part
// with cost 0 has a pair of states of its own.
TEST(BodyKitTiles, PartTileIconStates) {
    struct Case {
        bool installed, owned;
        int cost;
        State refreshed, tapped;
    } const cases[] = {
        {true, true, 1000, State::Installed, State::Installed},
        {false, true, 1000, State::Owned, State::Installed},
        {false, false, 1000, State::Cost, State::Selected},
        {true, true, 0, State::Default, State::SelectedDefaultState},
    };
    Engine::Testing::PhysicsTestContext ctx;
    for (const Case& c : cases) {
        auto& go = ctx.CreateObject("Tile");
        auto& icons = ctx.CreateObject("Icons");
        // The icons are made a child of the tile before the tile component is added, so the
        // component can find them.
        icons.GetTransform().SetParent(&go.GetTransform());
        icons.AddComponent<BaseIconStates>();
        auto& tile = go.AddComponent<BodyPartStyleItemView>();
        CarBodyPartItem item;
        item.BodyPartsType = BodyPartsType::Spoiler;
        item.CurrencyPrice.Cost = c.cost;
        // Loads the item first; the flags are set afterwards so that the case's own values are the
        // ones refreshed.
        tile.UpdateValues(item);
        tile.IsInstalled = c.installed;
        tile.IsOwned = c.owned;
        tile.UpdateIcons();
        EXPECT_EQ(tile.BaseIconStates->CurrentState(), c.refreshed) << c.cost << c.owned << c.installed;
        // For a free part the refresh clears the installed flag, although the case has set it to
        // true.
        if (c.cost == 0) {
            EXPECT_FALSE(tile.IsInstalled);
        }
        tile.OnBodyPartButtonClick(); // no stand: previews nothing
        EXPECT_EQ(tile.BaseIconStates->CurrentState(), c.tapped);
    }
}

TEST(BodyKitTiles, APartTileWithoutAStandTypeRefusesTheTap) {
    Engine::Testing::PhysicsTestContext ctx;
    auto& tile = ctx.CreateObject("Tile").AddComponent<BodyPartStyleItemView>();
    int raised = 0;
    tile.StyleSelected.AddListener([&](CarBodyPartItem, std::string, int) { ++raised; });
    // The roof is a valid type but has no stand with variants, so the tap has nothing to select
    // on.
    tile.BodyPartsType = BodyPartsType::Roof;
    EXPECT_THROW(tile.OnBodyPartButtonClick(), Engine::ArgumentOutOfRangeException);
    // The throw must come before the event is raised; otherwise listeners would put a part in the
    // cart that cannot be fitted.
    EXPECT_EQ(raised, 0);
}

} // namespace
