// The tuning screen and the performance panel: one purchase per yes at the stored level's price,
// the level stored on the car, ratings derived from the catalogue and the levels.
#include <gtest/gtest.h>

#include "engine/log/Exceptions.h"

#include "core/BaseIconStates.h"
#include "core/catalog/VehicleStaticData.h"
#include "engine/ui/Image.h"
#include "garage/screens/CarPerformancePanel.h"
#include "garage/screens/CarRatings.h"
#include "garage/screens/PerformanceView.h"
#include "garage/screens/PerformanceViewItem.h"
#include "tests/garage/screens/ScreenFixture.h"

namespace {

using State = BaseIconStates::StateType;

// Wires a tuning screen, a performance panel and a cart by hand, with 1000 coins and cars 0 and 1
// in the record. A click on a row puts its next level in the cart, the buy button opens the popup,
// and accepting it charges the coins and stores the level on the car.
class Tuning : public GarageTesting::Screens {
protected:
    void SetUp() override {
        OpenGarage({0, 1}, 1000, 0);
        auto& rowGo = Template("Row");
        rowGo.AddComponent<Engine::Button>();
        auto& icons = ctx.CreateObject("Icons");
        icons.GetTransform().SetParent(&rowGo.GetTransform());
        icons.AddComponent<BaseIconStates>();
        auto& row = rowGo.AddComponent<PerformanceViewItem>();
        row._performanceCost = &AddText(rowGo, "Cost");
        row._performanceLevel = &AddText(rowGo, "Level");
        row._selectedImage = &AddImage(rowGo, "Mark");

        auto& panelGo = ctx.CreateObject("Panel");
        closeOnTearDown.push_back(&panelGo);
        // Kept inactive while its fields are filled in, so it first becomes active with everything
        // wired. The screen below follows the same order.
        panelGo.SetActive(false);
        panel = &panelGo.AddComponent<CarPerformancePanel>();
        panel->_carStand = stand;
        // The rating at which a bar is full: a rating of 2.7 fills 0.27 of it.
        panel->MaxValues = 10.0f;
        panel->_carMaxSpeedText = &AddText(panelGo, "Speed");
        panel->_carBoostText = &AddText(panelGo, "Boost");
        panel->_maxSpeedImage = &AddImage(panelGo, "SpeedBar");
        panel->_nitroImage = &AddImage(panelGo, "NitroBar");
        panelGo.SetActive(true);

        screen = &ctx.CreateObject("Tuning");
        closeOnTearDown.push_back(screen);
        screen->SetActive(false);
        view = &screen->AddComponent<PerformanceView>();
        view->_carStand = stand;
        view->_carPerformancePanel = panel;
        view->_performanceViewItemPrefab = &row;
        auto& buy = AddButton(*screen, "Buy");
        view->_buyButton.Button = &buy;
        view->_buyButton.Label = &AddText(buy.GetSceneObject(), "Label");
        auto& cartGo = ctx.CreateObject("Cart");
        cart = &cartGo.AddComponent<ShopButtonView>();
        view->_shopButtonView = cart;
        screen->SetActive(true);
    }
    // Uses the enum value as the index, so the rows must stand in the order of PerformanceName. An
    // index beyond the list throws instead of reading past it.
    PerformanceViewItem& Row(PerformanceName kind) { return *view->PerformanceViewItems().at(static_cast<std::size_t>(kind)); }
    const Game::Core::Data::VehicleStaticData& Catalogue() { return *stand->CurrentCar()->VehicleStaticData(); }

    Engine::SceneObject* screen = nullptr;
    PerformanceView* view = nullptr;
    CarPerformancePanel* panel = nullptr;
    ShopButtonView* cart = nullptr;
};

TEST_F(Tuning, RowsStartAtTheirStoredLevelsAndAKindWithoutLevelsAtItsMaximum) {
    ASSERT_EQ(view->PerformanceViewItems().size(), 6u);
    EXPECT_EQ(Row(PerformanceName::Engine).BaseIconStates()->CurrentState(), State::Cost);
    EXPECT_EQ(Row(PerformanceName::Turbo).BaseIconStates()->CurrentState(), State::Max);
    // A row at its maximum can still be selected, but it puts nothing in the cart, so the buy
    // button has no popup to open.
    Row(PerformanceName::Turbo).OnItemButtonClick();
    EXPECT_TRUE(cart->CollectableItems.empty());
    EXPECT_EQ(Row(PerformanceName::Turbo).BaseIconStates()->CurrentState(), State::SelectedMaxState);
    view->OnBuyButtonClick();
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(Tuning, ClicksPreviewTheNextLevelOnlyAndAYesBuysItOnce) {
    auto& engine = Row(PerformanceName::Engine);
    // Each click previews stored level plus one, so three clicks still give level 1 and a single
    // cart item.
    for (int i = 0; i < 3; ++i) engine.OnItemButtonClick();
    EXPECT_EQ(engine.Level(), 1) << "clicks do not add up";
    ASSERT_EQ(cart->CollectableItems.size(), 1u);
    EXPECT_EQ(cart->CollectableItems[0]->PerformanceLevel, 1);
    EXPECT_EQ(analytics.DesignIds().back(), "ui:tuning_select:Engine");
    view->OnBuyButtonClick();
    view->OnBuyButtonClick(); // one popup only
    ASSERT_EQ(OpenPopups().size(), 1u);
    BasePopUpItem& popup = OnlyPopup();
    EXPECT_EQ(popup.YesButton.Label->GetText(), "100");
    const int saves = controller.saves;
    // Called directly and twice, as a double press would do. Only the first may count: 1000 less
    // 100 leaves 900, where a second charge would leave less.
    popup.AcceptPressed(&popup);
    popup.AcceptPressed(&popup);
    EXPECT_EQ(session->Coins(), 900);
    EXPECT_EQ(session->Engine(), 1);
    EXPECT_EQ(Saved(0)->Tuning.Engine, 1);
    EXPECT_EQ(controller.saves - saves, 1) << "the coins and the level in one save";
    EXPECT_EQ(Catalogue().CarMaxSpeed, 250) << "the loaded catalogue is not changed";
    // The rating goes from 2.5 to 2.7 with one engine level, derived on the fly while the
    // catalogue's 250 stays as loaded.
    EXPECT_FLOAT_EQ(CarRatings::Of(*stand->CurrentCar(), session).Speed, 2.7f);
    EXPECT_EQ(engine.Cost, 200) << "the next level's price";
}

TEST_F(Tuning, ExactlyThePriceIsEnoughAndAFallenBalanceBuysNothing) {
    session->SetCoins(100);
    Row(PerformanceName::Engine).OnItemButtonClick();
    view->OnBuyButtonClick();
    // The balance drops after the popup has opened, so the check made on opening is out of date
    // and the price has to be checked again on yes.
    session->SetCoins(99);
    OnlyPopup().YesButton.Button->Press();
    EXPECT_EQ(session->Coins(), 99);
    EXPECT_EQ(session->Engine(), 0);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Warning, "[Payment] Not enough coins: 99 of 100; nothing is charged"));
    Frames(1); // the answered popup goes at the end of the frame
    // Exactly the price of the tires' level. The purchase goes through and leaves 0, so the
    // comparison must allow equality.
    session->SetCoins(50);
    Row(PerformanceName::Tires).OnItemButtonClick();
    view->OnBuyButtonClick();
    OnlyPopup().YesButton.Button->Press();
    EXPECT_EQ(session->Coins(), 0);
    EXPECT_EQ(session->Tires(), 1);
    EXPECT_EQ(Row(PerformanceName::Tires).BaseIconStates()->CurrentState(), State::SelectedMaxState)
        << "reselected at its maximum";
}

TEST_F(Tuning, TooFewCoinsLogsAndKeepsTheCart) {
    session->SetCoins(10);
    Row(PerformanceName::Engine).OnItemButtonClick();
    // 10 coins against a price of 100 are refused before any popup opens, unlike a balance that
    // falls while the popup is up.
    view->OnBuyButtonClick();
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error, "[Error] You don't have money"));
    EXPECT_EQ(cart->CollectableItems.size(), 1u);
}

TEST_F(Tuning, ThePanelPreviewsOneBarAndShowsTheCarsOwnLevels) {
    Row(PerformanceName::Turbo); // no levels: not a preview
    panel->FakeFillBar(stand->CurrentCar(), PerformanceName::Engine);
    EXPECT_FLOAT_EQ(panel->OldValue(), 2.5f);
    EXPECT_FLOAT_EQ(panel->NewValue(), 2.7f);
    // The flag is off while this bar is previewed, and previewing another kind turns it on again,
    // as the suspension check shows.
    EXPECT_FALSE(panel->CanUpdateSpeed);
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Info, "Old value: 2.5, new value: 2.7"));
    // The bar and text move over time; after 0.6 seconds they have reached the new value.
    ctx.Simulate(0.6f);
    EXPECT_EQ(panel->_carMaxSpeedText->GetText(), "2.70");
    EXPECT_FLOAT_EQ(panel->_maxSpeedImage->FillAmount(), 0.27f);
    panel->FakeFillBar(stand->CurrentCar(), PerformanceName::Suspension);
    EXPECT_FLOAT_EQ(panel->OldValue(), 0.75f);
    EXPECT_TRUE(panel->CanUpdateSpeed);
    // The kinds run from 0 to 5, so 6 is the first value outside them.
    EXPECT_THROW(panel->FakeFillBar(stand->CurrentCar(), static_cast<PerformanceName>(6)), Engine::ArgumentOutOfRangeException);
    // Raises every flag so that the update may write all the values. The speed then drops from the
    // previewed 2.70 to the car's own 2.5.
    panel->SetAllFlags(true);
    panel->OnCarPerformanceUpdated(stand->CurrentCar());
    EXPECT_EQ(panel->_carMaxSpeedText->GetText(), "2.5") << "plain text again";

    // Another car's levels never show for this car.
    Saved(1)->Tuning.Nitro = 5;
    EXPECT_FLOAT_EQ(CarRatings::Of(*stand->CurrentCar(), session).Nitro, 0.0f);
    Saved(0)->Tuning.Nitro = 5;
    // With nitro level 5 stored on the current car, the previewed bar ends completely full.
    panel->FakeFillBar(stand->CurrentCar(), PerformanceName::Nitro);
    ctx.Simulate(0.6f);
    EXPECT_FLOAT_EQ(panel->_nitroImage->FillAmount(), 1.0f);
}

} // namespace
