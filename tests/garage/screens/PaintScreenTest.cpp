// The paint screen as the garage scene builds it: opened from the hub, previews on the car, the coin
// cart of palette colours, the gem purchase of a picked colour, and what reaches the paint store
// and the save.
#include <gtest/gtest.h>

#include <string>

#include "core/catalog/CatalogLoader.h"
#include "core/catalog/DetailData.h"
#include "core/catalog/PaintMaterialsData.h"
#include "engine/core/Scene.h"
#include "engine/log/Debug.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Slider.h"
#include "garage/BodyPartDetailView.h"
#include "garage/screens/CarParkingWindowView.h"
#include "garage/screens/GarageSceneBuilder.h"
#include "paint/PaintingSystem.h"
#include "paint/screens/HSLPaintingCarsPanel.h"
#include "paint/screens/PaintColorView.h"
#include "paint/screens/PaintCategoryPanel.h"
#include "paint/screens/PaintIconView.h"
#include "paint/screens/PaintMaterialView.h"
#include "paint/screens/PaintScreenView.h"
#include "paint/screens/PaintToolController.h"
#include "engine/ui/Image.h"
#include "tests/garage/screens/ScreenFixture.h"
#include "ui/WindowsManager.h"

namespace {

using Client::BodyPartsType;
// Ends in a slash because Sample appends the bare file name to it. It points into the source tree,
// so the tests read the catalogue files kept there and not a built copy.
const std::string kCatalog = std::string(VANTOR_SOURCE_DIR) + "/content/catalog/";

// Returns a value, so it can only use EXPECT: the ASSERT macros need a void function. A file that
// does not load records a failure with the loader's message and yields a default T, and SetUp
// carries on with that.
template <typename T>
T Sample(const std::string& file) {
    std::string error;
    auto data = CatalogLoader::LoadFile<T>(kCatalog + file, &error);
    EXPECT_TRUE(data.has_value()) << error;
    return data.value_or(T{});
}

// Compares red, green and blue within 1e-4 to absorb float rounding from the colour conversions.
// Alpha is left out, so two colours that differ only in alpha count as the same; a test that cares
// about alpha has to compare it itself.
bool Same(Engine::Color a, Engine::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

// Each test starts with the paint screen already open on car 0, 5000 coins and 10 gems. The tests
// drive the screen through its buttons and sliders, then read the result from the session's
// balances, the paint system and the cart.
class PaintScreen : public GarageTesting::Screens {
protected:
    void SetUp() override {
        auto& registry = content.Registry();
        palette = Sample<PaintIconViewData>("PaintIconViewData.json");
        materials = Sample<PaintMaterialsData>("PaintMaterialsData.json");
        const auto details = Sample<DetailData>("DetailData.json");
        // The factories capture copies, so the registry's data and the fixture's own palette and
        // materials are separate objects. Expected values taken from the fixture therefore stay
        // put even if a screen were to alter the shared asset. They are registered before the
        // garage is built.
        registry.RegisterDataAssetFactory<PaintIconViewData>("PaintIconViewData", [p = palette] { return p; });
        registry.RegisterDataAssetFactory<PaintMaterialsData>("PaintMaterialsData", [m = materials] { return m; });
        registry.RegisterDataAssetFactory<DetailData>(GarageSceneBuilder::DetailDataKey, [details] { return details; });
        // Index has to equal the position in the list. The grey matters too: being outside the
        // palette, it makes the screen add the extra tile that extraTile() and several tests count
        // on.
        for (std::size_t i = 0; i < shop.CarItems.size(); ++i) {
            shop.CarItems[i].Index = static_cast<int>(i);
            shop.CarItems[i].DefaultColor = Engine::Color(0.5f, 0.5f, 0.5f, 1.0f); // in no palette entry
        }
        // The system is given its cars, materials and starting material before the record is
        // loaded and Initialize runs.
        paint = &ctx.CreateObject("PaintSystem").AddComponent<PaintingSystem>();
        paint->_carConfigurations = &shop;
        paint->_allMaterials = &materials;
        paint->_materialSettings = *materials.Find(MaterialType::Gloss);
        session->PaintingSystem = paint;
        LoadRecord({0});
        paint->Initialize(); // what applying the loaded record runs
        // Set after the record is loaded, so the balances are these whatever the record held.
        // Prices in the tests are worked out from 5000 coins and 10 gems.
        session->SetCoins(5000);
        session->SetGems(10);
        {
            // The inner scope ends the batch before the frames below run, so the garage is
            // complete by its first frame.
            Engine::World::CreationBatch batch(ctx.GetWorld());
            garage = GarageSceneBuilder::Build(ctx.GetWorld().ActiveScene());
        }
        // Registered ahead of the first ASSERT: a fatal failure leaves SetUp at once, yet TearDown
        // still runs and needs the entry.
        closeOnTearDown.push_back(&garage.Windows->GetSceneObject());
        Frames(5);
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // view and garage without checking them again.
        ASSERT_TRUE(garage.Complete());
        view = garage.Paint;
        garage.Hub->PaintButtonClick();
        Frames(2);
        ASSERT_TRUE(view->GetSceneObject().ActiveInHierarchy());
    }

    // Finds a palette tile by its PaintIndex, not by its place in the list. The extra tile is
    // passed over even when its PaintIndex equals the one asked for. With no match it throws,
    // which gtest reports as a failure of the running test, since a reference cannot stand for
    // "none".
    Client::PaintIconView& Tile(int paletteIndex) {
        for (const auto& ref : view->SpawnedPaintIcons())
            if (ref && ref->PaintIndex == paletteIndex && ref.Get() != extraTile()) return *ref;
        throw std::runtime_error("no tile");
    }
    // The extra tile is the last one spawned, and it exists only while there are more tiles than
    // palette entries: with six entries and seven tiles it is element 6, with six tiles the result
    // is nullptr. Its place on screen is a different matter, as it sits second in the row.
    Client::PaintIconView* extraTile() { return view->SpawnedPaintIcons().size() > palette.IconViews.size() ? view->SpawnedPaintIcons().back().Get() : nullptr; }
    // Each list is on its own tab of the side panel.
    void ChooseMaterial(MaterialType type) {
        // The tab goes first so that the list is on show when its button is pressed. A type with
        // no view presses nothing and reports nothing; only the checks of the calling test can
        // reveal it.
        view->_paintCategoryPanel->_materialButton->Press();
        for (const auto& ref : view->MaterialViews())
            if (ref && ref->Settings().Type == type) ref->_button->Press();
    }
    void ChoosePart(BodyPartsType type) {
        // Works like ChooseMaterial on the other tab. Tiles clicked afterwards colour this part; a
        // test that never calls it paints the whole car.
        view->_paintCategoryPanel->_detailButton->Press();
        for (const auto& ref : view->DetailViews())
            if (ref && ref->BodyPartsType == type) ref->Button()->Press();
    }
    // Opens the purchase popup for what the cart holds. Nothing is charged until its yes button is
    // pressed.
    void Cart() { view->_shopButtonView->Button->Press(); }
    // Reads the fixture's copy, so an expected colour never comes from the screen under test. The
    // index is not range checked.
    Engine::Color Entry(int i) const { return palette.IconViews[static_cast<std::size_t>(i)].Color; }

    PaintIconViewData palette;
    // The paint system keeps a pointer to this member, so it has to stay in place for as long as
    // the system is used.
    PaintMaterialsData materials;
    PaintingSystem* paint = nullptr;
    GarageScene garage;
    Client::PaintScreenView* view = nullptr;
};

TEST_F(PaintScreen, OpensFromTheHubWithThePaletteAnExtraTileForTheCarColourAndThePartsOfTheCar) {
    // Six palette tiles and the car's grey, which no entry has, second in the row and installed.
    ASSERT_EQ(view->SpawnedPaintIcons().size(), palette.IconViews.size() + 1);
    // Checked for null before use, because extraTile() returns nullptr when the tile count does
    // not exceed the palette.
    Client::PaintIconView* extra = extraTile();
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(Same(extra->Color(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f)));
    EXPECT_TRUE(extra->IsInstalled && extra->IsOwned);
    // The tile is spawned last but moved to sibling index 1, so list order and screen order differ
    // here.
    EXPECT_EQ(extra->GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(view->MaterialViews().size(), materials.Materials.size());
    // The sample part list in its order, only the parts this car carries.
    std::vector<BodyPartsType> parts;
    // Collected in list order and compared as a whole, so a part too many, one too few or two
    // swapped would each fail.
    for (const auto& ref : view->DetailViews()) parts.push_back(ref->BodyPartsType);
    EXPECT_EQ(parts, (std::vector<BodyPartsType>{BodyPartsType::FrontBumper, BodyPartsType::RearBumper,
                                                  BodyPartsType::Spoiler, BodyPartsType::Exhaust}));
    EXPECT_FALSE(garage.Hub->GetSceneObject().ActiveInHierarchy()) << "the hub gives way to the screen";
}

// Guards the second opening against two slips: a leftover extra tile would raise the count by one,
// and reusing the last palette tile as the extra one would turn that tile grey.
TEST_F(PaintScreen, AReopenedScreenMakesItsExtraTileAgainAndLeavesThePaletteAlone) {
    view->OnBackButtonClick();
    Frames(2);
    garage.Hub->PaintButtonClick();
    Frames(2);
    ASSERT_EQ(view->SpawnedPaintIcons().size(), palette.IconViews.size() + 1);
    EXPECT_TRUE(Same(extraTile()->Color(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f)));
    const int last = static_cast<int>(palette.IconViews.size()) - 1;
    EXPECT_TRUE(Same(Tile(last).Color(), Entry(last))) << "the last palette tile keeps its own colour";
}

TEST_F(PaintScreen, TwoPartsBoughtInOneCartPayTheirSumOnceAndKeepPaintAndMaterial) {
    // Has to exist before the purchase, as the log line checked at the end is written while the
    // purchase runs.
    Engine::CapturingLogSink log;
    ChooseMaterial(MaterialType::Mate); // 1000 coins a colour
    // The order is part, then tile: a click colours whichever part is chosen at that moment. Two
    // parts with one tile each give two cart items.
    ChoosePart(BodyPartsType::Spoiler);
    Tile(2).OnClick();
    ChoosePart(BodyPartsType::Exhaust);
    Tile(3).OnClick();
    EXPECT_EQ(view->CartItems().size(), 2u);
    // Taken before the first opening, so the difference of 1 checked later also shows that the
    // cancelled popup saved nothing.
    const int saves = controller.saves;
    Cart();
    BasePopUpItem& popup = OnlyPopup();
    EXPECT_EQ(popup.Items.size(), 2u);
    // Two items at 1000 coins each. A total that kept growing with each opening would read 4000
    // the second time.
    EXPECT_EQ(view->_shopButtonView->TotalCost, 2000);
    // Cancelled and asked again: the total is the cart's, not the sum of every opening.
    popup.NoButton.Button->Press();
    // Lets the answered popup go before the cart is opened again; OnlyPopup expects a single one.
    Frames(1);
    EXPECT_EQ(view->CartItems().size(), 2u) << "a cancel keeps the cart";
    Cart();
    BasePopUpItem& again = OnlyPopup();
    EXPECT_EQ(view->_shopButtonView->TotalCost, 2000);
    again.YesButton.Button->Press();
    Frames(1);
    // 5000 less the 2000 of the cart, taken once for both parts.
    EXPECT_EQ(session->Coins(), 3000);
    EXPECT_EQ(controller.saves - saves, 1) << "the charge and the paint are saved together";
    EXPECT_TRUE(Same(paint->GetDefaultPartColor(0, BodyPartsType::Spoiler), Entry(2)));
    EXPECT_TRUE(Same(paint->GetDefaultPartColor(0, BodyPartsType::Exhaust), Entry(3)));
    // The material is reached through a pointer, so it is checked before its Type is read.
    ASSERT_NE(paint->GetDefaultPartMaterial(0, BodyPartsType::Exhaust), nullptr);
    EXPECT_EQ(paint->GetDefaultPartMaterial(0, BodyPartsType::Exhaust)->Type, MaterialType::Mate);
    EXPECT_TRUE(view->CartItems().empty());
    EXPECT_TRUE(log.Contains("[PaintScreenView] Сохранен цвет"));
}

TEST_F(PaintScreen, ShortCoinsMeetNoMoneyAndNothingIsStoredOrTaken) {
    // Below the 1000 coins of one Mate colour, so the purchase has to be refused.
    session->SetCoins(500);
    ChooseMaterial(MaterialType::Mate);
    Tile(4).OnClick(); // whole car
    Cart();
    // With coins the popup still opens and the refusal comes on yes. The gem purchase differs:
    // without enough gems it opens no purchase popup at all.
    OnlyPopup().YesButton.Button->Press();
    Frames(2);
    EXPECT_EQ(session->Coins(), 500);
    EXPECT_EQ(InfoPopups(), 1) << "NoMoney";
    // Still the grey from SetUp: the clicked colour was a preview and did not reach the store.
    EXPECT_TRUE(Same(paint->GetDefaultColor(0), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f)));
    EXPECT_EQ(view->CartItems().size(), 1u) << "the cart waits for the coins";
}

TEST_F(PaintScreen, WholeCarPaletteColourPreviewsOnEveryPartAndBuysAsTheCarColour) {
    ChooseMaterial(MaterialType::Metallic); // 1500
    // No part has been chosen, so the click covers the whole car and costs one colour, not one per
    // part.
    Tile(2).OnClick();
    EXPECT_TRUE(view->_buyButton.Button->GetSceneObject().ActiveSelf());
    EXPECT_EQ(view->_buyButton.Label->GetText(), "1500");
    view->_buyButton.Button->Press();
    OnlyPopup().YesButton.Button->Press();
    Frames(1);
    // 5000 less 1500 for a single Metallic colour.
    EXPECT_EQ(session->Coins(), 3500);
    EXPECT_TRUE(Same(paint->GetDefaultColor(0), Entry(2)));
    // Neither part was bought on its own, so the colour stored for it can only have come from the
    // whole-car purchase.
    for (BodyPartsType part : {BodyPartsType::FrontBumper, BodyPartsType::Spoiler})
        EXPECT_TRUE(Same(paint->GetDefaultPartColor(0, part), Entry(2))) << Client::BodyPartsTypeName(part);
}

// No colour tile is clicked here, so the button's state depends on the material alone.
TEST_F(PaintScreen, TheBuyButtonFollowsTheStoredMaterialAgainstTheChosenOne) {
    ChoosePart(BodyPartsType::Spoiler);
    // Every part starts as Gloss: with Gloss chosen there is nothing to buy, with Chrome there is.
    ChooseMaterial(MaterialType::Gloss);
    EXPECT_FALSE(view->_buyButton.Button->GetSceneObject().ActiveSelf());
    ChooseMaterial(MaterialType::Chrome);
    EXPECT_TRUE(view->_buyButton.Button->GetSceneObject().ActiveSelf());
    // Choosing another part makes the button compare again, now with the material stored for the
    // exhaust, while Chrome stays chosen.
    ChoosePart(BodyPartsType::Exhaust);
    EXPECT_TRUE(view->_buyButton.Button->GetSceneObject().ActiveSelf()) << "the stored Gloss is not the chosen Chrome";
}

TEST_F(PaintScreen, APickedColourIsBoughtAloneForTwoGemsAndNeverWaitsInTheCoinCart) {
    ChoosePart(BodyPartsType::Spoiler);
    view->OnSelectColorButtonClick();
    Client::HSLPaintingCarsPanel* picker = view->_paintingCarsPanel.Get();
    ASSERT_TRUE(picker->GetSceneObject().ActiveInHierarchy());
    // Full brightness gives the pure hue: 120 degrees at 100 and 100 is (0, 1, 0). If the last
    // slider were HSL lightness, 100 would be white instead.
    picker->_hueSlider->SetValue(120.0f);
    picker->_saturationSlider->SetValue(100.0f);
    picker->_brightnessSlider->SetValue(100.0f);
    Frames(1); // the live preview runs
    const Engine::Color picked = picker->Color();
    EXPECT_TRUE(Same(picked, Engine::Color(0.0f, 1.0f, 0.0f, 1.0f)));
    // Remembered so the test can show that a gem purchase leaves the coins as they were.
    const int coins = session->Coins();
    // No frame runs between this press and the next checks: closing the picker and opening the
    // popup happen within the press itself.
    picker->_buyButton->Press();
    EXPECT_FALSE(picker->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(view->CartItems().empty()) << "gem items are not coin-cart items";
    BasePopUpItem& popup = OnlyPopup();
    EXPECT_EQ(popup.YesButton.Label->GetText(), "2");
    popup.YesButton.Button->Press();
    Frames(1);
    // The popup's price of 2 is taken from the 10 gems set in SetUp.
    EXPECT_EQ(session->Gems(), 8);
    EXPECT_EQ(session->Coins(), coins);
    EXPECT_TRUE(Same(paint->GetDefaultPartColor(0, BodyPartsType::Spoiler), picked));
    EXPECT_TRUE(Same(extraTile()->Color(), picked)) << "the buy button hands the colour to the extra tile";
}

TEST_F(PaintScreen, APickedColourWithoutTheGemsOpensNoPurchase) {
    // One short of the price of 2.
    session->SetGems(1);
    view->OnSelectColorButtonClick();
    view->_paintingCarsPanel->_hueSlider->SetValue(200.0f);
    // The picker is left with back, not with its buy button, after the hue was moved. The outcome
    // is an info popup in place of a purchase popup, with the gem kept and the cart empty.
    view->_paintingCarsPanel->_backButton->Press();
    Frames(2);
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_EQ(InfoPopups(), 1);
    EXPECT_EQ(session->Gems(), 1);
    EXPECT_TRUE(view->CartItems().empty());
}

TEST_F(PaintScreen, TheColourListOpensWithThePickerAsFourTilesAndTheTabsSwitchThePages) {
    Client::PaintCategoryPanel& tabs = *view->_paintCategoryPanel;
    EXPECT_TRUE(tabs._stylePanel->ActiveSelf()) << "the screen opens on the material page";
    EXPECT_FALSE(tabs._colorButton->GetSceneObject().ActiveSelf());
    // Two rounds, because tiles left over from the first opening would make the second one count
    // eight instead of four.
    for (int opening = 0; opening < 2; ++opening) {
        view->OnSelectColorButtonClick();
        ASSERT_EQ(tabs.SpawnedColorViews().size(), 4u) << "opening " << opening;
        EXPECT_TRUE(tabs._colorPanel->ActiveSelf());
        EXPECT_FALSE(tabs._stylePanel->ActiveSelf());
        EXPECT_TRUE(tabs._colorButton->GetSceneObject().ActiveSelf());
        EXPECT_FALSE(tabs._materialButton->GetSceneObject().ActiveSelf());
        // The first tile shows the screen's selected colour and the rest show palette entries 1 to
        // 3, so entry 0 has no tile of its own. The labels still count from 0.
        EXPECT_TRUE(Same(tabs.SpawnedColorViews()[0]->Color(), view->SelectedColor));
        for (int i = 1; i < 4; ++i) EXPECT_TRUE(Same(tabs.SpawnedColorViews()[i]->Color(), Entry(i)));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(tabs.SpawnedColorViews()[i]->MaterialLabel()->GetText(), "Color " + std::to_string(i));
        EXPECT_TRUE(tabs.SpawnedColorViews()[0]->_selectedImage->GetSceneObject().ActiveSelf());
        view->_paintingCarsPanel->_backButton->Press();
        Frames(1);
        // Leaving the picker may ask about a purchase. Each popup is declined so that the next
        // round starts without one.
        for (BasePopUpItem* popup : OpenPopups()) popup->NoButton.Button->Press();
        Frames(1);
        EXPECT_TRUE(tabs._stylePanel->ActiveSelf()) << "leaving the picker opens the material page";
    }
}

TEST_F(PaintScreen, AColourTileIsPreviewedAndDeletingItLeavesThePaletteAlone) {
    ChoosePart(BodyPartsType::Spoiler);
    view->OnSelectColorButtonClick();
    Client::PaintCategoryPanel& tabs = *view->_paintCategoryPanel;
    // Good only until the delete button is pressed; after that the list is read afresh and this
    // pointer is not used again.
    Client::PaintColorView* tile = tabs.SpawnedColorViews()[2].Get();
    tile->Button()->Press();
    EXPECT_TRUE(view->IsIconColorClicked);
    EXPECT_EQ(tabs.CurrentColor(), tile);
    EXPECT_TRUE(tile->DeleteButton()->GetSceneObject().ActiveSelf());
    tile->DeleteButton()->Press();
    Frames(1);
    EXPECT_EQ(tabs.SpawnedColorViews().size(), 3u);
    // Comes from the fixture's own copy, which the screen cannot reach, so it still holds the
    // original count although it is read after the deletion.
    const std::size_t paletteSize = palette.IconViews.size();
    view->_paintingCarsPanel->_backButton->Press();
    Frames(1);
    for (BasePopUpItem* popup : OpenPopups()) popup->NoButton.Button->Press();
    Frames(1);
    // Opening the picker again fills the list from the palette, so the deleted tile is back at
    // index 2 with its old colour.
    view->OnSelectColorButtonClick();
    ASSERT_EQ(tabs.SpawnedColorViews().size(), 4u);
    EXPECT_TRUE(Same(tabs.SpawnedColorViews()[2]->Color(), Entry(2)));
    // This is the registry's asset and not the fixture's copy. Had the deletion removed an entry
    // from the shared list, its size would now be one lower.
    const auto* shared = content.LoadResource<PaintIconViewData>("PaintIconViewData");
    EXPECT_EQ(shared->IconViews.size(), paletteSize);
}

// The reset and whole-car tools are the screen's own component: the toggle's pictures, its button
// hidden once a single part is chosen, the reset taking the part's colour out of the cart and
// showing the stored colour, and everything off again when the screen closes.
TEST_F(PaintScreen, TheToolButtonsResetThePartAndToggleWholeCarPainting) {
    auto* tools = view->GetSceneObject().GetComponent<Client::PaintToolController>();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(view->_paintToolController.Get(), tools);
    // Both lambdas read the images anew on each call, so they follow the toggle. Exactly one of
    // the two pictures shows at a time, hence the checks in pairs.
    const auto on = [&] { return tools->_carPaintingImage->GetSceneObject().ActiveSelf(); };
    const auto off = [&] { return tools->_noCarPaintingImage->GetSceneObject().ActiveSelf(); };
    EXPECT_TRUE(!on() && off());
    tools->_carPaintingButton->Press();
    EXPECT_TRUE(on() && !off());
    EXPECT_TRUE(view->PaintFullCar);
    ChoosePart(BodyPartsType::Spoiler);
    EXPECT_FALSE(tools->_carPaintingButton->GetSceneObject().ActiveSelf());

    ChoosePart(BodyPartsType::Spoiler);
    Tile(3).OnClick();
    ASSERT_EQ(view->CartItems().size(), 1u);
    // Empties the cart of the part's colour without any popup, and the screen still counts as
    // showing a clicked icon colour.
    tools->_refreshButton->Press();
    EXPECT_TRUE(view->CartItems().empty());
    EXPECT_TRUE(view->IsIconColorClicked);

    // Closing the screen switches the toggle off.
    view->GetSceneObject().SetActive(false);
    EXPECT_FALSE(view->PaintFullCar);
    EXPECT_TRUE(!on() && off());
}

TEST_F(PaintScreen, ThePickersLivePreviewShowsInTheFirstColourTile) {
    view->OnSelectColorButtonClick();
    Client::HSLPaintingCarsPanel* picker = view->_paintingCarsPanel.Get();
    // Hue 240 at full saturation and brightness is pure blue. No tile is pressed, so the colour
    // can only reach the first tile through the live preview, which needs the one frame below.
    picker->_hueSlider->SetValue(240.0f);
    picker->_saturationSlider->SetValue(100.0f);
    picker->_brightnessSlider->SetValue(100.0f);
    Frames(1);
    EXPECT_TRUE(Same(view->_paintCategoryPanel->SpawnedColorViews()[0]->Color(), Engine::Color(0, 0, 1, 1)));
}

TEST_F(PaintScreen, SliderReadOutsRoundHalvesToEven) {
    view->OnSelectColorButtonClick();
    Client::HSLPaintingCarsPanel* picker = view->_paintingCarsPanel.Get();
    // Halves go to the even neighbour: 42.5 shows 42, 43.5 shows 44 and 0.5 shows 0. Rounding
    // halves up would give 43 and 1. These halves are exact in a float, so no representation error
    // decides the outcome; 42.4 is the ordinary case.
    struct Case { float value; const char* shown; } cases[] = {{42.5f, "42"}, {43.5f, "44"}, {42.4f, "42"}, {0.5f, "0"}};
    for (const Case& c : cases) {
        picker->_saturationSlider->SetValue(c.value);
        EXPECT_EQ(picker->_saturationLabel->GetText(), c.shown) << c.value;
    }
}

TEST_F(PaintScreen, BackWithACartAsksFirstAndEitherAnswerLeavesWithTheStoredPaintShown) {
    ChooseMaterial(MaterialType::Mate);
    Tile(2).OnClick();
    view->BackButton()->Press();
    // No here means "do not buy", and the screen still closes and drops the cart. That differs
    // from no in the cart's own popup, which keeps the cart and the screen.
    OnlyPopup().NoButton.Button->Press();
    Frames(2);
    EXPECT_FALSE(view->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(view->CartItems().empty());
    EXPECT_EQ(session->Coins(), 5000);
    EXPECT_TRUE(Same(paint->GetDefaultColor(0), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f)));
}

} // namespace

#include "garage/screens/PaintScript.h"

namespace {

TEST_F(PaintScreen, TheScriptedPaintSessionPaysThroughTheScreenAndStoresThePaint) {
    // SetUp has already opened the paint screen, so it is closed again to put the hub in front.
    garage.Paint->OnBackButtonClick(); // the script opens it from the hub itself
    Frames(2);
    const PaintScriptResult result = PaintScript::Run(ctx.Loop());
    // Reported one by one, so a failed run names every step that went wrong and not just a false
    // Ok.
    for (const auto& failure : result.Failures) ADD_FAILURE() << failure;
    EXPECT_TRUE(result.Ok);
    // Metallic 1500 for the whole car, Pearl 20 for each of two parts, 2 gems for the picked colour.
    EXPECT_EQ(session->Coins(), 5000 - 1500 - 40);
    // 10 less the 2 of the picked colour.
    EXPECT_EQ(session->Gems(), 8);
    EXPECT_FALSE(result.MetNoMoney);
    ASSERT_NE(paint->GetDefaultPartMaterial(0, BodyPartsType::RearBumper), nullptr);
    // One part ends as Pearl and the other as Metallic: buying a material for one part must not
    // carry over to another.
    EXPECT_EQ(paint->GetDefaultPartMaterial(0, BodyPartsType::RearBumper)->Type, MaterialType::Pearl);
    EXPECT_EQ(paint->GetDefaultPartMaterial(0, BodyPartsType::Spoiler)->Type, MaterialType::Metallic);
}

} // namespace

#include "engine/render/Material.h"
#include "engine/render/PixelTexture.h"
#include "engine/render/RenderResources.h"
#include "garage/CarStand.h"
#include "garage/PlayerBehaviour.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "paint/BakeSystem.h"
#include "paint/PaintDecal.h"
#include "paint/PaintableMeshTexture.h"
#include "paint/screens/BakeSceneSetup.h"

namespace {

TEST_F(PaintScreen, TheGarageBakesThePaintedCarOnTheStandOntoItsSavedMaterial) {
    ASSERT_NE(garage.Bake, nullptr);
    BakeSystem& bake = *garage.Bake;
    EXPECT_EQ(bake.DecalCombinerShader, BakeSystem::CombinerProgramName);
    EXPECT_EQ(bake.GraphicBlitShader, BakeSystem::BlitShaderName);
    PlayerBehaviour* car = garage.Stand->CurrentCar();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(bake.CarStand, nullptr);
    const std::string name = bake.CarStand->CarName();
    // The name is used as a key right below. A clone suffix in it would make the material path
    // point at nothing.
    EXPECT_EQ(name.find("(Clone)"), std::string::npos) << name;
    const auto saved = Engine::RenderResources::LoadMaterial("SavedMaterial/" + name);
    ASSERT_NE(saved, nullptr) << "the garage holds the saved material of the car it shows";

    // Set before the body is attached, because the body takes its texture size from it. A small
    // size also keeps the bake short.
    bake.textureSize = 16;
    CarBodyStandIn::Attach(*car, bake.textureSize, 2);
    // The body is painted at the size the bake asks for, so no layer has to be scaled.
    auto* paintable = car->GetSceneObject().GetComponentInChildren<PaintableMeshTexture>();
    ASSERT_NE(paintable, nullptr);
    EXPECT_EQ(paintable->Width(), 16);
    EXPECT_EQ(paintable->Height(), 16);
    Engine::CapturingLogSink log;
    auto task = bake.StartGPUBake();
    // The bake advances with the frames, so they have to be run for it. The limit of 30 turns a
    // bake that never ends into a failed check instead of a hang.
    for (int i = 0; i < 30 && !task.IsCompleted(); ++i) Frames(1);
    ASSERT_EQ(bake.LastOutcome().State, BakeOutcome::Status::Completed) << bake.LastOutcome().Error;
    // The message logged when a layer is resized. It must not appear, as body and bake are both 16
    // wide and high.
    EXPECT_FALSE(log.Contains("приведён к размеру"));
    EXPECT_EQ(bake.FinalBakedTexture()->Width(), 16);
    // Compares the pointers, so the saved material has to hold the baked texture itself and not an
    // equal copy.
    EXPECT_EQ(saved->GetTexture("_BaseMap").get(), bake.FinalBakedTexture().get());
    // The body shows the car's paint: the stand's grey with alpha 0.
    const auto final = bake.CreateReadableCopy(bake.FinalBakedTexture());
    // A pixel in the middle of the 16 by 16 texture. The comparison is exact and includes alpha,
    // unlike Same.
    EXPECT_EQ(final->GetPixel32(8, 8), Engine::Color8(Engine::Color(0.5f, 0.5f, 0.5f, 0.0f)));

    // The catalogue marks the car exclusive: nothing is baked.
    shop.CarItems[static_cast<std::size_t>(session->SelectedCarIndex())].IsExclusive = true;
    auto exclusive = bake.StartGPUBake();
    for (int i = 0; i < 5 && !exclusive.IsCompleted(); ++i) Frames(1);
    EXPECT_EQ(bake.LastOutcome().State, BakeOutcome::Status::ExclusiveCar);
}

// Wherever the vinyl handle's ray meets the car (its collider, any face), the body under it takes the
// stamp, on that face's own tile of the skin.
TEST_F(PaintScreen, EveryFaceTheVinylHandleCanReachTakesTheDecal) {
    PlayerBehaviour* car = garage.Stand->CurrentCar();
    ASSERT_NE(car, nullptr);
    // Divides evenly by both 3 and 2, so the skin splits into six whole tiles of 16 by 24 pixels.
    constexpr int kSize = 48;
    CarBodyStandIn::Attach(*car, kSize, 2);
    auto* paintable = car->GetSceneObject().GetComponentInChildren<PaintableMeshTexture>();
    ASSERT_NE(paintable, nullptr);
    // Counts the pixels with any alpha in one tile of the 3 by 2 skin. Column 1, row 1 covers x
    // from 16 to 31 and y from 24 to 47.
    const auto paintedIn = [&](int column, int row) {
        int painted = 0;
        for (int y = row * kSize / 2; y < (row + 1) * kSize / 2; ++y)
            for (int x = column * kSize / 3; x < (column + 1) * kSize / 3; ++x) painted += paintable->GetPixel(x, y).a > 0.0f;
        return painted;
    };
    struct Face {
        const char* name;
        Engine::Vector3 outward; // in the car's own axes
        int column, row;
    };
    const Face faces[] = {{"right flank", {1, 0, 0}, 0, 0}, {"left flank", {-1, 0, 0}, 1, 0}, {"roof", {0, 1, 0}, 2, 0},
                          {"front", {0, 0, 1}, 0, 1},       {"back", {0, 0, -1}, 1, 1},       {"underside", {0, -1, 0}, 2, 1}};
    Engine::Transform& carAt = car->GetTransform();
    for (const Face& face : faces) {
        SCOPED_TRACE(face.name);
        // Turned into world space, so the test holds however the car is rotated on its stand.
        const Engine::Vector3 outward = carAt.TransformDirection(face.outward);
        // Starts 6 units out from the car's position and runs 12 units back through it, so it ends
        // as far beyond on the other side.
        const Engine::Vector3 from = carAt.Position() + outward * 6.0f;
        Engine::RaycastHit hit;
        bool found = false;
        // Collects hits along the whole ray, since other colliders may lie in the way, and keeps
        // the first one listed that belongs to the car's own transform.
        for (const Engine::RaycastHit& h : Engine::Physics::RaycastAll(from, outward * -1.0f, 12.0f))
            if (!found && h.transform == &carAt) {
                hit = h;
                found = true;
            }
        ASSERT_TRUE(found) << "the handle's ray meets the car's collider";
        Engine::SceneObject& go = ctx.CreateObject(std::string("Decal ") + face.name);
        go.GetTransform().SetPosition(hit.point);
        // Faces against the surface normal, so the decal looks into the body.
        go.GetTransform().SetForward(hit.normal * -1.0f);
        go.AddComponent<PaintDecal>();
        auto& stamp = go.AddComponent<DecalHit>();
        // Counted per tile and before the stamp, so a stamp that landed on a different face would
        // leave this number unchanged and fail.
        const int before = paintedIn(face.column, face.row);
        EXPECT_TRUE(stamp.HitOnce());
        EXPECT_GT(paintedIn(face.column, face.row), before);
        // Removed at once because no frame runs inside the loop; a deferred removal would leave
        // this decal in the scene for the next face.
        Engine::Object::DestroyImmediate(&go);
    }
}

} // namespace
