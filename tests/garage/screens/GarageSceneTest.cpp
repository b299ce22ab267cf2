// The garage side of the garage scene, built on a bare interface, and the scripted garage session
// run on it: every purchase goes through its screen, moves the session's wallets and lands in the
// save record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/catalog/CatalogLoader.h"
#include "core/data/SavedBodyPartContainer.h"
#include "core/data/SavedCarContainer.h"
#include "core/GameScenes.h"
#include "core/GameStartup.h"
#include "core/SceneLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSource.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "garage/cameras/CameraRotation.h"
#include "garage/cameras/ManualVircamControl.h"
#include "garage/screens/BodyPartItemView.h"
#include "garage/screens/CarIconItem.h"
#include "garage/screens/BodyPartStyleItemView.h"
#include "garage/screens/RimsViewItem.h"
#include "garage/screens/BodyPartsView.h"
#include "garage/screens/CarParkingView.h"
#include "garage/screens/CarParkingWindowView.h"
#include "garage/screens/CarShopView.h"
#include "garage/screens/RimsSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "garage/screens/CategoryPanelView.h"
#include "core/catalog/DetailData.h"
#include "garage/screens/GarageSceneBuilder.h"
#include "garage/screens/GarageScript.h"
#include "garage/screens/PerformanceView.h"
#include "garage/screens/PerformanceViewItem.h"
#include "engine/log/Debug.h"
#include "garage/screens/RimsView.h"
#include "core/catalog/StyleStaticData.h"
#include "tests/garage/screens/ScreenFixture.h"
#include "ui/WindowsManager.h"
#include "ui/ServerWindowView.h"
#include "ui/StartScreenWindowView.h"
#include "ui/shell/ShellBuilder.h"
#include "garage/PlayerBehaviour.h"
#include "platform/vehiclekit/CarController.h"

namespace {

// The path is built from a macro naming the source directory, so it does not depend on the
// directory the tests are run from.
const std::string kCatalog = std::string(VANTOR_SOURCE_DIR) + "/content/catalog/";

// A file that does not load records a test failure with the loader's message and gives back a
// default T, so the caller runs on. Callers that index the result by number assert its size first.
template <typename T>
T Sample(const std::string& file) {
    std::string error;
    auto data = CatalogLoader::LoadFile<T>(kCatalog + file, &error);
    EXPECT_TRUE(data.has_value()) << error;
    return data.value_or(T{});
}

TEST(GarageCatalogue, TheTabCataloguesOfTheSampleContentRead) {
    const auto styles = Sample<StyleStaticData>("StyleStaticData.json");
    ASSERT_EQ(styles.Styles.size(), 3u);
    EXPECT_EQ(styles.Styles[2].StyleData.StyleItem.Name, "BAAH");
    EXPECT_EQ(styles.Styles[2].StyleCost, (CostItem{60, ::WalletType::Gem}));
    EXPECT_EQ(styles.Styles[2].Id, 2);
    const auto details = Sample<DetailData>("DetailData.json");
    ASSERT_EQ(details.Items.size(), 6u);
    EXPECT_EQ(details.Items[1].Type, Client::BodyPartsType::RearBumper);
    const auto types = Sample<RimsTypeData>("RimsTypeData.json");
    ASSERT_EQ(types.Items.size(), 2u);
    EXPECT_EQ(types.Items[1].RimsType, ::RimsType::Middle);
    EXPECT_EQ(Sample<StyleStaticData>("RimsStyleData.json").Styles.front().StyleData.StyleItem.Name, "Category A");
}

class GarageSceneTest : public GarageTesting::Screens {
protected:
    // Order matters here: the catalogue factories and the car prices are in place before the
    // garage is built, and the record is loaded before the balances are set. The tests then count
    // from 5000 coins and 100 gems, with car 1 on sale for 1500 coins.
    void SetUp() override {
        auto& registry = content.Registry();
        const auto styles = Sample<StyleStaticData>("StyleStaticData.json");
        const auto details = Sample<DetailData>("DetailData.json");
        const auto types = Sample<RimsTypeData>("RimsTypeData.json");
        const auto rimStyles = Sample<StyleStaticData>("RimsStyleData.json");
        // The factories capture by value because the locals end with SetUp while the registry goes
        // on using the lambdas; a call returns a fresh copy of the data.
        registry.RegisterDataAssetFactory<StyleStaticData>(GarageSceneBuilder::StyleDataKey, [styles] { return styles; });
        registry.RegisterDataAssetFactory<StyleStaticData>(GarageSceneBuilder::RimsStyleDataKey,
                                                           [rimStyles] { return rimStyles; });
        registry.RegisterDataAssetFactory<DetailData>(GarageSceneBuilder::DetailDataKey, [details] { return details; });
        registry.RegisterDataAssetFactory<RimsTypeData>(GarageSceneBuilder::RimsTypeDataKey, [types] { return types; });
        for (std::size_t i = 0; i < shop.CarItems.size(); ++i) shop.CarItems[i].Index = static_cast<int>(i);
        shop.CarItems[1].CurrencyPrice = {::WalletType::Coin, 1500};
        LoadRecord({0});
        session->SetCoins(5000);
        session->SetGems(100);
        {
            // The batch lives until the closing brace, so the menu and the garage are built within
            // one batch, and it has ended before the first frame runs.
            Engine::World::CreationBatch batch(ctx.GetWorld());
            // The game builds the menu's interface first and the garage on it.
            if (WithShell()) menu = ShellBuilder::Build(ctx.GetWorld().ActiveScene());
            garage = GarageSceneBuilder::Build(ctx.GetWorld().ActiveScene());
        }
        closeOnTearDown.push_back(&garage.Windows->GetSceneObject());
        Frames(5);
    }

    // SetUp asks this while building, so a derived fixture chooses the interface by overriding it.
    // The virtual call works because gtest runs SetUp after the whole object is constructed; in a
    // constructor the base version would answer.
    virtual bool WithShell() const { return false; }

    // Stays default constructed unless WithShell() returns true, so its pointers are for fixtures
    // that override that method.
    MenuShell menu;
    GarageScene garage;
};

TEST_F(GarageSceneTest, TheGarageStandsOnTheStackWithItsScreensAndShowsTheSelectedCar) {
    ASSERT_TRUE(garage.Complete());
    // Find must recover a complete garage from the world alone, without the struct that Build
    // returned.
    EXPECT_TRUE(GarageSceneBuilder::Find(ctx.GetWorld()).Complete());
    EXPECT_EQ(garage.Stand->GameSession(), session) << "injected from the world's services";
    ASSERT_NE(garage.Stand->CurrentCar(), nullptr);
    EXPECT_EQ(CarsUnderStand(), 1);
    EXPECT_EQ(garage.Windows->GetWindow<CarParkingView>(), garage.Cars);
    EXPECT_EQ(garage.Windows->GetWindow<RimsView>(), garage.Rims);
    EXPECT_NE(garage.Rims->GetComponent<RimsSystem>(), nullptr) << "the rims screen's marker";
    // The orbit camera circles the car's spot from its front view.
    const Engine::Vector3 spot = garage.Stand->_carStandPosition->Position();
    EXPECT_NEAR(garage.OrbitCamera->CenterDistanceSetup(), 6.6f, 1e-3f);
    // The orbit is reset before it is measured: its centre must land on the car's spot and its
    // distance on the configured 6.6.
    garage.OrbitCamera->ResetCenter();
    EXPECT_NEAR(Engine::Vector3::Distance(garage.OrbitCamera->RotationCenter(), spot), 0.0f, 1e-4f);
    EXPECT_NEAR(garage.OrbitCamera->distanceFromCenter(), 6.6f, 1e-3f);
    // The hub's openers reach the screens of this module.
    garage.Hub->TuningButtonClick();
    Frames(2);
    EXPECT_TRUE(garage.Tuning->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(garage.Tuning->PerformanceViewItems().size(), 6u);
    garage.Tuning->OnBackButtonClick();
    garage.Hub->BodyKitsButtonClick();
    ctx.Simulate(0.7f);
    EXPECT_TRUE(garage.BodyKits->GetSceneObject().ActiveInHierarchy());
    // The detail catalogue has six entries but four tabs are expected, because the tabs follow the
    // parts on the car and not the length of the catalogue.
    EXPECT_EQ(garage.BodyKits->_categoryPanelView->SpawnedDetailViews().size(), 4u) << "a tab per part type the car carries";
}

TEST_F(GarageSceneTest, AnUpgradeBoughtAsTheTuningScreenGoesLeavesNoBuyButton) {
    garage.Hub->TuningButtonClick();
    Frames(2);
    Engine::Button* engineRow = garage.Tuning->PerformanceViewItems().at(0)->GetComponent<Engine::Button>();
    ASSERT_NE(engineRow, nullptr);
    // Row 0 is the engine row. Pressing it puts the next level in the cart for 100 coins, and the
    // buy button appears with that price.
    engineRow->Press();
    // This pointer is kept across the closing of the screen, because the button belongs to the
    // screen itself. The list of rows is emptied when the screen goes, so a row has to be fetched
    // again after reopening.
    Engine::Button* buy = garage.Tuning->_buyButton.Button.Get();
    ASSERT_TRUE(buy->GetSceneObject().ActiveSelf());
    EXPECT_EQ(garage.Tuning->_buyButton.Label->GetText(), "100");
    // Leaving by the stack, not the screen's back button: the pending level is offered once more.
    garage.Windows->BackPreviewsWindow();
    Frames(1);
    EXPECT_FALSE(garage.Tuning->GetSceneObject().ActiveInHierarchy());
    EXPECT_TRUE(garage.Tuning->PerformanceViewItems().empty());
    OnlyPopup().YesButton.Button->Press();
    EXPECT_EQ(session->Engine(), 1);
    EXPECT_EQ(session->Coins(), 4900);
    // ActiveSelf is asked because the screen is already closed: ActiveInHierarchy would be false
    // here whatever the button's own state, and a button left on would come back with the screen.
    EXPECT_FALSE(buy->GetSceneObject().ActiveSelf()) << "no buy button over an empty cart";
    // Back on the screen the row shows the bought level and nothing is pending.
    garage.Hub->TuningButtonClick();
    Frames(2);
    EXPECT_FALSE(buy->GetSceneObject().ActiveSelf());
    EXPECT_EQ(garage.Tuning->PerformanceViewItems().at(0)->Cost, 200);
    // Pressing the hidden button must not offer a level again; an offer would show as an open
    // popup.
    buy->Press();
    Frames(1);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(GarageSceneTest, OnTheBodyKitScreenAPartCameraShowsThePartAndADragHandsTheViewToTheFinger) {
    // A known screen size makes the drag below a known share of the width: from x 500 to 608 is
    // 108 pixels, a tenth of 1080.
    Engine::Screen::SetResolution(1080, 2000, true);
    Engine::InputSource input{ctx.Loop()};
    garage.Hub->BodyKitsButtonClick();
    ctx.Simulate(0.7f);
    ASSERT_FALSE(garage.BodyKits->BodyPartViewItems().empty());
    Engine::VirtualCamera* overview = garage.BodyKits->_mainBodypartsCamera.Get();
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->GetSceneObject().ActiveInHierarchy());
    // A category tile shows its part type's variants and moves the view to that part's camera.
    BodyPartItemView* category = garage.BodyKits->BodyPartViewItems().front().Get();
    category->GetComponent<Engine::Button>()->Press();
    ctx.Simulate(1.0f);
    Engine::VirtualCamera* part = garage.BodyKits->VirtualCamera();
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(Engine::VirtualCamera::Live(), part);
    // The player's drag switches the part camera off; the view then follows the manual orbit.
    Engine::VirtualCamera* manual = garage.ManualCamera->virtualCamera.Get();
    ASSERT_NE(manual, nullptr);
    // A frame runs after the touch begins and another after it moves, so the press, the movement
    // and the release arrive as separate steps and the movement can be read as a drag.
    input.BeginTouch(0, {500, 500});
    Frames(1);
    input.MoveTouch(0, {608, 500});
    Frames(1);
    input.EndTouch(0);
    Frames(2);
    EXPECT_FALSE(part->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Engine::VirtualCamera::Live(), manual);
    // Leaving the screen gives the view back to the garage; the manual orbit goes with the screen.
    garage.BodyKits->OnBackButtonClick();
    Frames(2);
    EXPECT_FALSE(overview->GetSceneObject().ActiveInHierarchy());
    EXPECT_NE(Engine::VirtualCamera::Live(), manual);
    // The resolution is set through static calls, so it would carry over to later tests in the
    // same process if it were not reset.
    Engine::Screen::ResetSettings();
}

TEST_F(GarageSceneTest, ATestDriveWhoseSceneNeverComesUpCostsNothing) {
    Engine::SceneManager scenes(ctx.GetWorld(), content);
    // The current manager is a static pointer to a local here, so the test clears it at its end,
    // before the manager goes out of scope. Otherwise later code could reach a destroyed object.
    Engine::SceneManager::SetCurrent(&scenes);
    GameScenes::Register(content.Registry(), {});
    SceneLoader* loader = GameStartup::EnsureSceneLoader();
    ASSERT_NE(loader, nullptr);
    loader->_menuScene = "NoGarageHere"; // the way back fails too, so this garage stays up for the test
    shop.CarItems[1].IsTestDrive = true;
    shop.CarItems[1].TestDriveCost = 300;
    garage.Hub->CarParkingButtonClick();
    ctx.Simulate(0.2f);
    garage.Cars->CarIconItems().at(1)->GetComponent<Engine::Button>()->Press();
    Frames(5);
    Engine::Button* testDrive = garage.Cars->_testDriveButton.Button.Get();
    ASSERT_TRUE(testDrive->GetSceneObject().ActiveInHierarchy());
    testDrive->Press();
    // The first two frames run regardless, since the loader may not yet report a change right
    // after the press. After that the loop waits until the change is over, and the bound of 600
    // frames keeps a stuck load from hanging the test.
    for (int i = 0; i < 600 && (loader->IsChangingScene() || i < 2); ++i) Frames(1);
    EXPECT_FALSE(loader->IsChangingScene());
    EXPECT_FALSE(scenes.GetSceneByName(garage.Cars->_freeZoneScene));
    // This is the balance after loading has ended. The log line below speaks of a refund, so a
    // balance read while the scene is still loading could differ from 5000.
    EXPECT_EQ(session->Coins(), 5000) << "the test drive that never started is not paid for";
    EXPECT_TRUE(ctx.Log().Has(Engine::LogType::Error,
                              "[CarParking] Test drive scene failed to load; coins refunded: it did not come up"));
    loader->GetSceneObject().SetActive(false);
    Engine::SceneManager::SetCurrent(nullptr);
}

// Each purchase screen empties its cart as it opens, so it opens without a buy button, also after
// an offer declined on the way out left one shown.
TEST_F(GarageSceneTest, APurchaseScreenOpensWithoutABuyButtonOverItsEmptyCart) {
    // The screens have different types and fill their tiles when opened, so a case holds functions
    // that are called when needed, not pointers taken up front. A tile looked up before the screen
    // opens might not be there yet.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<BaseWindowView*()> screen;
        // The lambdas for this field state ButtonLabel& as their return type. Without it they
        // would return a copy, and the caller would not get the screen's own label.
        std::function<ButtonLabel&()> buy;
        std::function<void()> pickUnowned;
    };
    const std::vector<Case> cases = {
        {"tuning", [this] { garage.Hub->TuningButtonClick(); }, [this] { return garage.Tuning; },
         [this]() -> ButtonLabel& { return garage.Tuning->_buyButton; },
         [this] { garage.Tuning->PerformanceViewItems().at(0)->GetComponent<Engine::Button>()->Press(); }},
        {"rims", [this] { garage.Hub->RimsButtonClick(); }, [this] { return garage.Rims; },
         [this]() -> ButtonLabel& { return garage.Rims->_buyButton; },
         [this] {
             // Tiles are matched by index, not by position in the list. If none has index 1
             // nothing is pressed, and the assert on the buy button reports it.
             for (const auto& tile : garage.Rims->SpawnedRimsViewItems())
                 if (tile->GetIndex() == 1) tile->GetComponent<Engine::Button>()->Press();
         }},
        {"body kits", [this] { garage.Hub->BodyKitsButtonClick(); }, [this] { return garage.BodyKits; },
         [this]() -> ButtonLabel& { return garage.BodyKits->_buyButton; },
         [this] {
             // Two presses are needed: the category tile lists the variants of its part type, and
             // only then can the second variant in that list be picked.
             garage.BodyKits->BodyPartViewItems().front()->GetComponent<Engine::Button>()->Press();
             garage.BodyKits->StyleViewItems().at(1)->GetComponent<Engine::Button>()->Press();
         }},
    };
    // The cases share one session, so a case must end with its offer declined and its screen
    // closed. The next one starts again from the hub, and the coins are still 5000 after the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        ctx.Simulate(1.2f);
        ASSERT_TRUE(c.screen()->GetSceneObject().ActiveInHierarchy());
        Engine::Button* buy = c.buy().Button.Get();
        EXPECT_FALSE(buy->GetSceneObject().ActiveSelf()) << "opened with an empty cart";
        c.pickUnowned();
        Frames(1);
        ASSERT_TRUE(buy->GetSceneObject().ActiveSelf());
        // Back offers the pick; declined, the screen goes with its button still shown.
        c.screen()->BackButton()->Press();
        OnlyPopup().NoButton.Button->Press();
        Frames(2);
        EXPECT_FALSE(c.screen()->GetSceneObject().ActiveInHierarchy());
        c.open();
        ctx.Simulate(1.2f);
        EXPECT_FALSE(buy->GetSceneObject().ActiveSelf()) << "reopened with an empty cart";
        // No popup is answered this time: the cart is empty, so going back has nothing to offer.
        c.screen()->BackButton()->Press();
        Frames(2);
        ASSERT_FALSE(c.screen()->GetSceneObject().ActiveInHierarchy());
    }
    EXPECT_EQ(session->Coins(), 5000);
}

TEST_F(GarageSceneTest, TheCarScreensArrowsMoveTheStandAlongTheCatalogue) {
    garage.Hub->CarParkingButtonClick();
    ctx.Simulate(0.2f);
    // Finds a button by its object's name and gives nullptr when there is none, which the asserts
    // below catch before the first press.
    auto button = [this](const std::string& name) -> Engine::Button* {
        for (Engine::Button* b : garage.Cars->GetComponentsInChildren<Engine::Button>(true))
            if (b->GetSceneObject().Name() == name) return b;
        return nullptr;
    };
    Engine::Button* next = button("NextCar");
    Engine::Button* previous = button("PreviousCar");
    ASSERT_NE(next, nullptr);
    ASSERT_NE(previous, nullptr);
    previous->Press(); // already the first car
    Frames(5);
    EXPECT_EQ(garage.Stand->CurrentCar()->CarIndex, 0);
    next->Press();
    Frames(5);
    EXPECT_EQ(garage.Stand->CurrentCar()->CarIndex, 1);
    EXPECT_EQ(session->SelectedCarIndex(), 0) << "browsing an unowned car selects nothing";
    EXPECT_TRUE(garage.Cars->_selectBuyButton.Button->GetSceneObject().ActiveSelf()) << "its price is shown";
    // From car 1 the last car is CarCount - 2 presses away, so CarCount + 1 presses go three past
    // the end. One step back must then land on CarCount - 2, which shows that the surplus presses
    // were not counted up.
    for (int i = 0; i < CarCount + 1; ++i) {
        next->Press();
        Frames(5);
    }
    EXPECT_EQ(garage.Stand->CurrentCar()->CarIndex, CarCount - 1) << "stops at the last car";
    previous->Press();
    Frames(5);
    EXPECT_EQ(garage.Stand->CurrentCar()->CarIndex, CarCount - 2);
}

// A locked car keeps its buy button in view: greyed, not pressable, with its image and its label,
// beside the lock and its level.
TEST_F(GarageSceneTest, ALockedCarsBuyButtonShowsItsGreyImageAndLabel) {
    // The lock is set before the screen opens, so car 1 is already locked when the stand first
    // moves to it. Its price of 1500 stays on the label while the lock text reads 3 level.
    shop.CarItems[1].LockLevels = 3;
    garage.Hub->CarParkingButtonClick();
    ctx.Simulate(0.2f);
    garage.Stand->NextCar();
    Frames(5);
    ASSERT_EQ(garage.Cars->CurrentIndex(), 1);
    const ButtonLabel& buy = garage.Cars->_selectBuyButton;
    ASSERT_TRUE(buy.Button && buy.Image && buy.Label);
    EXPECT_TRUE(buy.Button->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(buy.Button->IsInteractable());
    EXPECT_TRUE(buy.Image->GetSceneObject().ActiveInHierarchy()) << "the grey tint is on an image in view";
    EXPECT_FLOAT_EQ(buy.Image->GetColor().r, garage.Cars->_greyColor.r);
    EXPECT_TRUE(buy.Label->GetSceneObject().ActiveInHierarchy());
    EXPECT_EQ(buy.Label->GetText(), "1500");
    EXPECT_EQ(garage.Cars->_lockText->GetText(), "3 level");
    EXPECT_FALSE(garage.Cars->_buyButtonImage->GetSceneObject().ActiveInHierarchy()) << "the buy icon goes";

    // The next car is not locked: the button is green and pressable again.
    shop.CarItems[1].LockLevels = 0;
    // Stepping to car 0 and back makes the screen show car 1 anew, now with its lock level at 0.
    // The same button and image are then read again through the reference taken above.
    garage.Stand->PreviousCar();
    Frames(5);
    garage.Stand->NextCar();
    Frames(5);
    EXPECT_TRUE(buy.Button->IsInteractable());
    EXPECT_FLOAT_EQ(buy.Image->GetColor().r, garage.Cars->_greenColor.r);
    EXPECT_TRUE(garage.Cars->_buyButtonImage->GetSceneObject().ActiveInHierarchy());
}

// While the tuning screen is open the car screen's arrows cannot move the stand.
TEST_F(GarageSceneTest, TheUpgradeScreenHoldsTheCarArrows) {
    // CarUpgradeView sits on the tuning screen's own object, so opening and closing that screen
    // switches it on and off, and with it the hold on the two arrow buttons.
    auto* upgrade = garage.Tuning->GetComponent<CarUpgradeView>();
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(upgrade->_nextButton && upgrade->_previousButton);
    EXPECT_TRUE(upgrade->_nextButton->Interactable());
    garage.Hub->OpenTuning();
    Frames(3);
    ASSERT_TRUE(garage.Tuning->GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(upgrade->_nextButton->Interactable());
    EXPECT_FALSE(upgrade->_previousButton->Interactable());
    garage.Tuning->OnBackButtonClick();
    Frames(3);
    EXPECT_TRUE(upgrade->_nextButton->Interactable());
    EXPECT_TRUE(upgrade->_previousButton->Interactable());
}

TEST_F(GarageSceneTest, TheScriptedSessionBuysThroughTheScreensAndTheSaveKeepsIt) {
    // The sink exists before the script runs so that the script's last log line is captured, and
    // the counters are read first so that the differences cover the whole run.
    Engine::CapturingLogSink log;
    const int saves = controller.saves;
    const int writes = containerWrites;
    const GarageScriptResult result = GarageScript::Run(ctx.Loop());
    // The script collects its failures in a list; turning them into test failures here names the
    // step that broke, where a false Ok alone would not.
    for (const auto& failure : result.Failures) ADD_FAILURE() << failure;
    EXPECT_EQ(controller.saves - saves, 4) << "one save per purchase: the car, the part, the rim, the level";
    EXPECT_EQ(containerWrites, writes);
    EXPECT_TRUE(result.Ok);
    EXPECT_EQ(result.BoughtCar, 1);
    EXPECT_EQ(session->SelectedCarIndex(), 1);
    EXPECT_EQ(result.FittedFrontBumper, 1);
    EXPECT_TRUE(session->SavedBodyPartContainer()->ContainsBodyPart(Client::BodyPartsType::FrontBumper, 1));
    EXPECT_EQ(result.EngineLevel, 1);
    // The rim's index is left open: anything but -1 will do, and the coin balance below pins down
    // what was paid for it.
    EXPECT_NE(result.FittedRim, -1);
    // Car 1500, front bumper 1000, the first rim on sale 300 coins, engine level 100.
    EXPECT_EQ(session->Coins(), 5000 - 1500 - 1000 - 300 - 100);
    EXPECT_EQ(result.Coins, session->Coins());
    EXPECT_EQ(session->Gems(), 100);
    // The save record holds the bought car with its rim.
    const Client::CarSaveModel* saved = Saved(1);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(session->SavedCarContainer()->IsRimsContains(result.FittedRim));
    EXPECT_TRUE(log.Contains("[GarageScript] Done | coins 2100, gems 100"));
    EXPECT_EQ(CarsUnderStand(), 1);
}

TEST_F(GarageSceneTest, TheScriptReportsAGarageItCannotFind) {
    Engine::CapturingLogSink log;
    // Without the car screens the script can no longer find its garage. The frame that follows
    // lets the destruction take effect before the script looks, and Run must then come back with
    // Ok false and an error in the log.
    for (auto* view : ctx.GetWorld().FindAllInScene<CarParkingView>(true)) Engine::Object::Destroy(&view->GetSceneObject());
    Frames(1);
    const GarageScriptResult result = GarageScript::Run(ctx.Loop());
    EXPECT_FALSE(result.Ok);
    EXPECT_TRUE(log.Has(Engine::LogType::Error, "[GarageScript] No garage scene loaded"));
}

} // namespace

namespace {

// Runs the same SetUp with the menu shell built first, so menu is filled in and the garage goes
// onto the shell's window stack. The test below checks that both structs point at that one stack.
class GarageOnMenuShell : public GarageSceneTest {
protected:
    bool WithShell() const override { return true; }
};

// The start screen's online button opens the online window and starts the engine of the car on the
// stand; coming back to the start screen leaves online mode.
TEST_F(GarageOnMenuShell, GoingOnlineStartsTheEngineOfTheCarOnTheStand) {
    ASSERT_NE(menu.StartScreen, nullptr);
    ASSERT_EQ(garage.Windows, menu.Garage);
    PlayerBehaviour* car = garage.Stand->CurrentCar();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(car->GetCarController(), nullptr);
    EXPECT_FALSE(car->GetCarController()->EngineRunning());
    // The start screen has to be open before its button is pressed, since the assert on Press()
    // needs the press to be accepted.
    if (!menu.StartScreen->GetSceneObject().ActiveInHierarchy()) menu.Garage->OpenWindow<StartScreenWindowView>();
    // Set by hand so that the last check has something to clear: reopening the start screen must
    // turn it back to false.
    session->IsOnlineMode = true;
    ASSERT_TRUE(menu.StartScreen->_serverButton->Press());
    // The cast gives null for a window of another type and also when there is no current window,
    // so this one check covers both.
    EXPECT_NE(dynamic_cast<ServerWindowView*>(menu.Garage->CurrentWindow()), nullptr);
    EXPECT_TRUE(car->GetCarController()->EngineRunning());
    menu.Garage->OpenWindow<StartScreenWindowView>();
    EXPECT_FALSE(session->IsOnlineMode);
}

} // namespace
