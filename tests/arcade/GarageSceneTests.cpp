// The menu scene's customisation store and page as the description builds them: the store built
// from the vehicle templates, purchases with the wallet, previews put back, the saved record.
#include <gtest/gtest.h>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Customization.h"
#include "arcade/menus/core/Data.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/garage/CarSelection.h"
#include "arcade/menus/garage/CustomizationPage.h"
#include "arcade/menus/garage/Garage.h"
#include "arcade/menus/garage/Gauges.h"
#include "arcade/menus/garage/VehicleCustomization.h"
#include "arcade/menus/pages/BackButton.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/vehicles/VehiclesSide.h"
#include "arcade/vehicles/car/CarController.h"
#include "arcade/vehicles/input/VehicleSpawning.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

constexpr int kRx9 = 1;
constexpr int kColour = 0, kLivery = 1, kLevels = 3;

struct GarageScene {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    CustomizationManager* page = nullptr;
    GarageScene() {
        const SceneBuildResult built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/MainMenu.json", world.GetWorld());
        EXPECT_TRUE(built.ok) << built.error;
        world.StepSeconds(3.0);
        page = Engine::Object::FindInScene<CustomizationManager>(true);
        InfoVehicle::instance->currentVehicleDisplayedInTheGarage = kRx9;
        page->initCustomizationTabs();
    }
    InfoVehicleCustomization::Section& Store(int section) {
        return InfoVehicleCustomization::instance->CustomizationVehicleList[kRx9].Vehicle[static_cast<std::size_t>(section)];
    }
    int& Coins() { return InfoCoins::instance->currentPlayerCoins; }
    // The page shown, as the garage shows it.
    void ShowPage() {
        for (Engine::Transform* t = &page->GetTransform(); t; t = t->Parent()) t->GetSceneObject().SetActive(true);
        world.StepFrame();
    }
    Engine::Color Paint() {
        auto* body = page->Vehicle->GetSceneObject().GetTransform().Parent()->GetChild(0)->GetSceneObject().GetComponent<Engine::MeshRenderer>();
        return body->GetMaterials()[0]->GetMainColor();
    }
    Engine::Color Colour(int item) {
        auto* section = VehicleCustomization::Resolve(page->Vehicle->CustomSectionList[kColour].ObjSection.Get());
        return dynamic_cast<VehicleCustomColor*>(section)->ColorList[static_cast<std::size_t>(item)].MatColor;
    }
};

TEST(GarageScene, TheStoreIsBuiltFromTheTemplatesAndItsRecordRoundTrips) {
    GarageScene scene;
    const auto* store = InfoVehicleCustomization::instance.Get();
    ASSERT_TRUE(store && store->isInitDone);
    ASSERT_EQ(store->CustomizationVehicleList.size(), 4u);
    for (const auto& v : store->CustomizationVehicleList) {
        ASSERT_EQ(v.Vehicle.size(), 4u) << v.Name;
        // Price 0 comes with the car, everything else is locked.
        EXPECT_EQ(v.Vehicle[kColour].itemList.size(), 3u);
        EXPECT_TRUE(v.Vehicle[kColour].itemList[0].IsUnlocked);
        EXPECT_FALSE(v.Vehicle[kColour].itemList[1].IsUnlocked);
        for (const auto& level : v.Vehicle[kLevels].itemList) EXPECT_FALSE(level.IsUnlocked);
    }
    scene.Store(kColour).CurrentSelection = 2;
    scene.Store(kColour).itemList[2].IsUnlocked = true;
    scene.Store(kLevels).itemList[0].IsUnlocked = true;
    scene.Store(kLevels).CurrentSelection = 1;
    const std::string saved = InfoVehicleCustomization::instance->Save();
    InfoVehicleCustomization::instance->Init("");
    EXPECT_EQ(scene.Store(kColour).CurrentSelection, 0);
    InfoVehicleCustomization::instance->Init(saved);
    EXPECT_EQ(InfoVehicleCustomization::instance->Save(), saved);
    EXPECT_EQ(scene.Store(kColour).CurrentSelection, 2);
    EXPECT_TRUE(scene.Store(kLevels).itemList[0].IsUnlocked);
}

TEST(GarageScene, AnItemIsPaidOnceAndOnlyWithTheCoins) {
    struct Case {
        const char* what;
        int coins;
        bool ownedBefore;
        int coinsAfter;
        bool ownedAfter;
    };
    const Case cases[] = {
        {"affordable", 600, false, 100, true},
        {"exactly the price", 500, false, 0, true},
        {"short of coins", 499, false, 499, false},
        {"already owned", 600, true, 600, true},
    };
    for (const Case& c : cases) {
        GarageScene scene;
        scene.page->DisplayAColor("Colour");
        scene.page->UpdateColor(1);
        scene.Store(kColour).itemList[1].IsUnlocked = c.ownedBefore;
        scene.Coins() = c.coins;
        EXPECT_EQ(scene.page->CheckCoins(2), c.coins >= 500) << c.what;
        scene.page->BuyColorItem();
        scene.page->BuyColorItem();
        EXPECT_EQ(scene.Coins(), c.coinsAfter) << c.what;
        EXPECT_EQ(scene.Store(kColour).itemList[1].IsUnlocked, c.ownedAfter) << c.what;
    }
}

TEST(GarageScene, APreviewedLockedColourIsPutBackOnTheCarAndInTheStore) {
    GarageScene scene;
    scene.page->DisplayAColor("Colour");
    EXPECT_EQ(scene.Store(kColour).TemporarySelection, 0);
    scene.page->UpdateColor(2);
    EXPECT_EQ(scene.Paint(), scene.Colour(2));
    // Opening another section puts the owned colour back.
    scene.page->DisplayALivery("Livery");
    EXPECT_EQ(scene.Store(kColour).CurrentSelection, 0);
    EXPECT_EQ(scene.Paint(), scene.Colour(0));
    // So does the back key.
    scene.page->DisplayAColor("Colour");
    scene.page->UpdateColor(1);
    scene.page->OnGetKeyBackAction();
    EXPECT_EQ(scene.Store(kColour).CurrentSelection, 0);
    EXPECT_EQ(scene.Paint(), scene.Colour(0));
    EXPECT_FALSE(scene.page->isCategorySelected);
    // Stepping left from the first livery shows the last one.
    scene.page->DisplayALivery("Livery");
    scene.page->DisplayNewLivery(-1);
    EXPECT_EQ(scene.Store(kLivery).CurrentSelection, 1);
    EXPECT_EQ(scene.page->TabText(CustomizationManager::LiveryTab, 6)->Shown(), "2/2");
}

TEST(GarageScene, TheColourSectionDrawsOneSwatchPerColourAndASwatchPreviewsItsColour) {
    GarageScene scene;
    scene.ShowPage();
    ColorPanel* panel = scene.page->Swatches();
    ASSERT_NE(panel, nullptr);
    for (int opening = 0; opening < 2; ++opening) {
        scene.page->DisplayAColor("Colour");
        scene.world.StepFrame();
        // Opened again, the panel holds the new swatches only.
        ASSERT_EQ(panel->slotlist.size(), 3u);
        EXPECT_EQ(panel->GetTransform().ChildCount(), 3);
        for (int k = 0; k < 3; ++k) {
            Engine::SceneObject* button = panel->SwatchButton(k);
            ASSERT_NE(button, nullptr);
            const auto* slot = button->GetComponent<ColorSlot>();
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->Index, k);
            EXPECT_EQ(slot->Img->GetColor(), scene.Colour(k));
        }
    }
    // A swatch's button previews its colour on the car and in the store.
    panel->SwatchButton(2)->GetComponent<ButtonCustom>()->OnClickKQ();
    EXPECT_EQ(scene.Store(kColour).CurrentSelection, 2);
    EXPECT_EQ(scene.Paint(), scene.Colour(2));
    EXPECT_EQ(panel->SwatchButton(5), nullptr);
}

// The back key as the player presses it: through player 0's input table.
struct KeyedGarage {
    ScopedVehicleSide side;
    GarageScene scene;
    Engine::InputSource input{scene.world.Loop()};
    void Press(Engine::KeyCode key) {
        input.PressKey(key);
        scene.world.StepFrames(2);
        input.ReleaseKey(key);
        scene.world.StepFrames(2);
    }
};

TEST(GarageScene, TheBackKeyReachesThePageThroughPlayerOnesInputTableWhileThePageIsEnabled) {
    struct Case {
        const char* what;
        Engine::KeyCode key;
        bool enabled;
        bool closes;
    };
    for (const Case c : {Case{"player 1's back key", Engine::KeyCode::Escape, true, true},
                         Case{"player 2's back key", Engine::KeyCode::Backspace, true, false},
                         Case{"a disabled page", Engine::KeyCode::Escape, false, false}}) {
        KeyedGarage g;
        GarageScene& scene = g.scene;
        scene.ShowPage();
        scene.page->DisplayAColor("Colour");
        scene.page->UpdateColor(2);
        scene.page->SetEnabled(c.enabled);
        g.Press(c.key);
        EXPECT_EQ(scene.page->isCategorySelected, !c.closes) << c.what;
        EXPECT_EQ(scene.Paint(), scene.Colour(c.closes ? 0 : 2)) << c.what;
        // The back-button manager waits 0.2 s before it may leave the page.
        EXPECT_EQ(scene.page->isBackButtonAllowed, !c.closes) << c.what;
        scene.world.StepSeconds(0.3);
        EXPECT_TRUE(scene.page->isBackButtonAllowed) << c.what;
    }
}

TEST(GarageScene, EveryBoughtLevelCountsAndTheLadderEndsAtItsTop) {
    GarageScene scene;
    scene.Coins() = 100000;
    scene.page->DisplayAValue("Engine");
    for (int k = 0; k < 5; ++k) scene.page->BuyValueItem();
    EXPECT_EQ(scene.Coins(), 100000 - 1000 - 2000 - 3000 - 4000); // the fifth purchase is refused
    EXPECT_EQ(scene.Store(kLevels).CurrentSelection, 3);
    for (const auto& level : scene.Store(kLevels).itemList) EXPECT_TRUE(level.IsUnlocked);
    EXPECT_TRUE(scene.page->Widget(CustomizationManager::ValueTab, 6)->ActiveSelf());
    EXPECT_FALSE(scene.page->Widget(CustomizationManager::ValueTab, 5)->ActiveSelf());
    EXPECT_EQ(scene.page->TabText(CustomizationManager::ValueTab, 6)->Shown(), "MAX LEVEL");
    // The car spawned next takes all four levels.
    VehicleCustomization* car = scene.page->Vehicle.Get();
    car->ApplyChoices(VehicleCustomization::storeChoices(kRx9), 0, 1, false);
    auto* levels = dynamic_cast<VehicleCustomValue*>(car->CustomSectionList[kLevels].ISection);
    float all = 0.0f;
    for (const auto& v : levels->ValueList) all += v.percentage;
    EXPECT_FLOAT_EQ(levels->Boost(), all);
}

TEST(GarageScene, LevelsBoughtAfterALoadAreNotTakenBack) {
    GarageScene scene;
    scene.Store(kLevels).CurrentSelection = 1;
    scene.Store(kLevels).itemList[0].IsUnlocked = true;
    InfoVehicleCustomization::instance->Init(InfoVehicleCustomization::instance->Save());
    ASSERT_EQ(scene.Store(kLevels).TemporarySelection, 1);
    scene.Coins() = 5000;
    scene.page->DisplayAValue("Engine");
    scene.page->BuyValueItem();
    scene.page->PageOutResetColorOrModel();
    EXPECT_EQ(scene.Store(kLevels).CurrentSelection, 2);
    scene.page->DisplayAValue("Engine");
    scene.page->BuyValueItem();
    EXPECT_EQ(scene.Coins(), 0);
    EXPECT_EQ(scene.Store(kLevels).CurrentSelection, 3);
}

TEST(GarageScene, AutoSaveWritesTheRecordAndTheBackKeyDuringItsWaitReleasesTheMenu) {
    for (bool back : {false, true}) {
        GarageScene scene;
        // The page shown, as the garage shows it.
        for (Engine::Transform* t = &scene.page->GetTransform(); t; t = t->Parent()) t->GetSceneObject().SetActive(true);
        scene.page->DisplayAColor("Colour");
        scene.Store(kColour).itemList[2].IsUnlocked = true;
        scene.page->UpdateColor(2);
        scene.page->AutoSave();
        EXPECT_TRUE(InfoPlayerKQ::instance->b_IsPageCustomPartInProcess);
        scene.world.StepFrames(2);
        if (back) scene.page->OnGetKeyBackAction();
        scene.world.StepSeconds(1.0);
        EXPECT_FALSE(InfoPlayerKQ::instance->b_IsPageCustomPartInProcess) << back;
        // The saved record carries the colour.
        InfoVehicleCustomization::instance->Init("");
        LoadSavePlayerProgession::instance->B_LoadPlayerProgression();
        scene.world.StepSeconds(1.0);
        EXPECT_EQ(scene.Store(kColour).CurrentSelection, 2) << back;
    }
}

TEST(GarageScene, TheTurntableHoldsTheShownCarWearingItsChoices) {
    GarageScene scene;
    ASSERT_TRUE(GarageManager::instance && InfoPlayerKQ::instance);
    for (Engine::Transform* t = &GarageManager::instance->GetTransform(); t; t = t->Parent()) t->GetSceneObject().SetActive(true);
    scene.Store(kColour).CurrentSelection = 1;
    GarageManager& garage = *GarageManager::instance;
    const auto idle = [&] {
        for (int f = 0; f < 600 && (InfoPlayerKQ::instance->b_IsPageCustomPartInProcess || !garage.bActionAvailable); ++f)
            scene.world.StepFrame();
        scene.world.StepFrame();
    };
    garage.DisplayNewVehicle(0);
    idle();
    Engine::SceneObject* shown = garage.TurntableVehicle();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Name(), "RX-9(Clone)");
    auto* body = shown->GetComponentInChildren<Engine::MeshRenderer>(true);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GetMaterials()[0]->GetMainColor(), scene.Colour(1));
    // Re-showing the same car keeps it; browsing swaps it, one car on the turntable at a time.
    garage.DisplayNewVehicle(0);
    idle();
    EXPECT_EQ(garage.TurntableVehicle(), shown);
    garage.DisplayNewVehicle(1);
    idle();
    ASSERT_TRUE(garage.TurntableVehicle());
    EXPECT_EQ(garage.TurntableVehicle()->Name(), "GT-7(Clone)");
    EXPECT_EQ(garage.garageTagPivot->GetTransform().ChildCount(), 1);
}

TEST(GarageScene, ACarsSetUpRaisesItsControllerByTheBoughtLevels) {
    GarageScene scene;
    // A car of the RX-9 as a race makes it: its template copied, with a controller beside it.
    scene.Store(kLevels).itemList[0].IsUnlocked = true;
    scene.Store(kLevels).itemList[1].IsUnlocked = true;
    scene.Store(kLevels).CurrentSelection = 2;
    Engine::SceneObject* original = VehicleTemplate(DataRef::instance->vehicleGlobalData.carParametersList[kRx9].Prefab);
    ASSERT_TRUE(original);
    Engine::SceneObject& car = Engine::Object::Instantiate(*original);
    auto& controller = car.AddComponent<CarController>();
    auto& setUp = car.AddComponent<VehiclePrefabInitAssistant>();
    car.SetActive(true);
    VehicleCustomization* custom = car.GetComponentInChildren<VehicleCustomization>(true);
    custom->ApplyChoices(VehicleCustomization::storeChoices(kRx9), 0, 1, false);
    const float speed = controller.maxSpeed, force = controller.forwardForceAppliedRef, brake = controller.BrakeForce;
    auto* levels = dynamic_cast<VehicleCustomValue*>(custom->CustomSectionList[kLevels].ISection);
    const float boost = levels->ValueList[0].percentage + levels->ValueList[1].percentage;
    ASSERT_GT(boost, 0.0f);
    EXPECT_TRUE(setUp.InitVehicleCustmization());
    EXPECT_FLOAT_EQ(controller.maxSpeed, speed * (1.0f + boost / 100.0f));
    EXPECT_FLOAT_EQ(controller.forwardForceAppliedRef, force * (1.0f + boost / 100.0f));
    EXPECT_FLOAT_EQ(controller.BrakeForce, brake * (1.0f + boost / 100.0f));
}

TEST(GarageScene, LiveriesAndModelsArePaidOnceAndPutBackWhenNotBought) {
    struct Kind {
        int section;
        int price;
        void (CustomizationManager::*open)(const std::string&);
        void (CustomizationManager::*step)(int);
        void (CustomizationManager::*buy)();
        const char* name;
    };
    const Kind kinds[] = {
        {kLivery, 700, &CustomizationManager::DisplayALivery, &CustomizationManager::DisplayNewLivery, &CustomizationManager::BuyLiveryItem, "Livery"},
        {2, 1200, &CustomizationManager::DisplayAModel, &CustomizationManager::ButtonNewModel, &CustomizationManager::BuyModelItem, "Spoiler"},
    };
    for (const Kind& k : kinds) {
        GarageScene scene;
        scene.Coins() = k.price;
        (scene.page->*k.open)(k.name);
        (scene.page->*k.step)(1);
        EXPECT_EQ(scene.Store(k.section).CurrentSelection, 1) << k.name;
        (scene.page->*k.buy)();
        (scene.page->*k.buy)();
        EXPECT_EQ(scene.Coins(), 0) << k.name;
        EXPECT_TRUE(scene.Store(k.section).itemList[1].IsUnlocked) << k.name;
        scene.page->PageOutResetColorOrModel();
        EXPECT_EQ(scene.Store(k.section).CurrentSelection, 1) << k.name;
    }
    // Not bought: leaving the page puts the owned item back.
    GarageScene scene;
    scene.Coins() = 0;
    scene.page->DisplayAModel("Spoiler");
    scene.page->ButtonNewModel(1);
    scene.page->BuyModelItem();
    EXPECT_FALSE(scene.Store(2).itemList[1].IsUnlocked);
    scene.page->PageOutResetColorOrModel();
    EXPECT_EQ(scene.Store(2).CurrentSelection, 0);
}

// The menu's back input, as the scene places it: each page goes back by its own sequence, the main
// menu stays, and on the customisation page the back key first closes the open section without
// leaving the page; the garage and the customisation sit on the pages the back conditions know.
// The main menu scene as the game builds it, driven the way a player does: buttons pressed, the
// menu left to settle between presses.
struct MenuScene {
    MenuScene() {
        built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/MainMenu.json", world.GetWorld()).ok;
        world.StepSeconds(4.0);
    }
    // Frames until the page switch is over and the menu takes input again.
    void Settle() {
        world.StepFrame();
        for (int f = 0; f < 900; ++f) {
            const auto* pages = CanvasMainMenuManager::instance.Get();
            if (MenuGateOpen() && pages && !pages->b_IsSwitchPageInProgress) break;
            world.StepFrame();
        }
    }
    // Presses the button on `obj` (without settling); false when there is none or it is hidden.
    static bool Press(Engine::SceneObject* obj) {
        auto* button = obj ? obj->GetComponent<ButtonCustom>() : nullptr;
        if (!button || !obj->ActiveInHierarchy()) return false;
        button->OnClickKQ();
        return true;
    }
    static bool Press(const char* name) { return Press(Engine::SceneObject::Find(name)); }

    const ScopedVehicleSide side;
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    bool built = false;
};

TEST(GarageScene, TheBackInputLeavesPagesButFirstClosesTheOpenCustomisationSection) {
    MenuScene menu;
    ASSERT_TRUE(menu.built);
    ASSERT_TRUE(BackButtonManager::instance);
    Engine::InputSource input{menu.world.Loop()};
    const auto click = [&](const char* name) {
        ASSERT_TRUE(MenuScene::Press(name)) << name;
        menu.Settle();
    };
    const auto back = [&] {
        input.PressKey(Engine::KeyCode::Escape);
        menu.world.StepFrames(2);
        input.ReleaseKey(Engine::KeyCode::Escape);
        menu.world.StepSeconds(0.3);
        menu.Settle();
    };
    const auto page = [] { return CanvasMainMenuManager::instance->currentSelectedPage; };
    back();
    EXPECT_EQ(page(), 0) << "the main menu has no page behind it";
    click("BtnSolo");
    EXPECT_EQ(page(), 1);
    back();
    EXPECT_EQ(page(), 0);
    click("BtnSolo");
    click("BtnArcade");
    ASSERT_EQ(page(), 2);
    click("BtnTrackGarage");
    ASSERT_EQ(page(), 13);
    InfoVehicle::instance->vehicleParametersInGameList[static_cast<std::size_t>(GarageManager::VehicleAt(GarageManager::GaragePosition()))].isUnlocked = true;
    click("BtnGarageCustomize");
    ASSERT_EQ(page(), 19);
    auto* custom = Engine::Object::FindInScene<CustomizationManager>(true);
    ASSERT_NE(custom, nullptr);
    click("BtnColour");
    ASSERT_TRUE(custom->isCategorySelected);
    back();
    EXPECT_FALSE(custom->isCategorySelected);
    EXPECT_EQ(page(), 19) << "closing the section keeps the customisation page";
    back();
    EXPECT_EQ(page(), 13);
    back();
    EXPECT_EQ(page(), 2);
}

// The garage page as a player opens it from the track page: the car shown with its info and its
// gauges from the first frame, and a browse that holds the menu until the new car stands on the
// turntable, the gauges following each car (they must not open the menu under the swap).
TEST(GarageScene, TheGarageOpensOnACarAndItsGaugesFollowEveryBrowse) {
    MenuScene menu;
    ASSERT_TRUE(menu.built);
    Engine::Testing::TestWorld& world = menu.world;
    const auto settle = [&] { menu.Settle(); };
    const auto click = [&](const char* name) { ASSERT_TRUE(MenuScene::Press(name)) << name; };
    const auto gauge = [](const std::string& bar) -> GaugeScale* {
        for (GaugeScale* g : Engine::Object::FindAllInScene<GaugeScale>(true))
            if (Engine::Transform* parent = g->GetTransform().Parent(); parent && parent->GetSceneObject().Name() == bar) return g;
        return nullptr;
    };
    GaugeScale* speed = gauge("GaugeSpeed");
    GaugeScale* price = gauge("GaugePrice");
    ASSERT_TRUE(speed && price);
    for (const char* name : {"BtnSolo", "BtnArcade", "BtnTrackGarage"}) {
        click(name);
        settle();
    }
    ASSERT_EQ(CanvasMainMenuManager::instance->currentSelectedPage, 13);
    GarageManager& garage = *GarageManager::instance;
    // Opened on the car of the garage position, RX-9, standing on the turntable, its gauges drawn.
    ASSERT_EQ(GarageManager::VehicleAt(GarageManager::GaragePosition()), kRx9);
    ASSERT_TRUE(garage.TurntableVehicle());
    EXPECT_EQ(garage.TurntableVehicle()->Name(), "RX-9(Clone)");
    EXPECT_EQ(garage.VehicleName->Shown(), "RX-9");
    ASSERT_TRUE(speed->txtInfo && price->txtInfo);
    EXPECT_EQ(speed->txtInfo->Shown(), "3.8");
    EXPECT_EQ(price->txtInfo->Shown(), "1.1");
    // A browse: the menu stays shut (a buy button's feedback would stop the swap) until GT-7 stands.
    click("BtnGarageRight");
    bool gateOpenedDuringSwap = false;
    for (int f = 0; f < 900 && !(garage.bActionAvailable && !garage.displayVehiclecleThumbnailInProgress &&
                                 !InfoPlayerKQ::instance->b_IsPageCustomPartInProcess);
         ++f) {
        world.StepFrame();
        if (MenuGateOpen() && (!garage.bActionAvailable || garage.displayVehiclecleThumbnailInProgress)) {
            gateOpenedDuringSwap = true;
            click("GarageBuy");
        }
    }
    settle();
    EXPECT_FALSE(gateOpenedDuringSwap);
    EXPECT_TRUE(garage.bActionAvailable);
    ASSERT_TRUE(garage.TurntableVehicle());
    EXPECT_EQ(garage.VehicleName->Shown(), "GT-7");
    EXPECT_EQ(garage.TurntableVehicle()->Name(), "GT-7(Clone)");
    EXPECT_EQ(garage.garageTagPivot->GetTransform().ChildCount(), 1);
    EXPECT_EQ(speed->txtInfo->Shown(), "5");
    EXPECT_EQ(price->txtInfo->Shown(), "5");
}

// A purchase on the customisation page as a player makes it, with the page's own buy button: the
// item and the coins paid are in the saved record at once, so quitting then loses neither.
TEST(GarageScene, ACustomisationBoughtWithItsButtonIsSavedAtOnce) {
    MenuScene menu;
    ASSERT_TRUE(menu.built);
    Engine::Testing::TestWorld& world = menu.world;
    const auto press = [&](Engine::SceneObject* obj) {
        ASSERT_TRUE(MenuScene::Press(obj));
        menu.Settle();
    };
    const auto click = [&](const char* name) { press(Engine::SceneObject::Find(name)); };
    InfoCoins::instance->currentPlayerCoins = 3000;
    for (const char* name : {"BtnSolo", "BtnArcade", "BtnTrackGarage", "GarageBuy", "BtnGarageCustomize", "BtnColour"}) click(name);
    ASSERT_EQ(CanvasMainMenuManager::instance->currentSelectedPage, 19);
    ASSERT_EQ(GarageManager::VehicleAt(GarageManager::GaragePosition()), kRx9);
    auto* page = Engine::Object::FindInScene<CustomizationManager>(true);
    ASSERT_TRUE(page && page->Swatches());
    press(page->Swatches()->SwatchButton(1));
    click("TabColorBuy");
    EXPECT_EQ(InfoCoins::instance->currentPlayerCoins, 0);
    // What the record holds, read back as the next start reads it.
    InfoCoins::instance->currentPlayerCoins = 1000;
    InfoVehicleCustomization::instance->Init("");
    LoadSavePlayerProgession::instance->B_LoadPlayerProgression();
    world.StepSeconds(1.0);
    const auto& colour = InfoVehicleCustomization::instance->CustomizationVehicleList[kRx9].Vehicle[kColour];
    EXPECT_EQ(colour.CurrentSelection, 1);
    EXPECT_TRUE(colour.itemList[1].IsUnlocked);
    EXPECT_EQ(InfoCoins::instance->currentPlayerCoins, 0);
}

// Versus on the car page as the menu places it: player 2 browses with his own left and right keys
// (A and D), player 1's choice staying where it is.
TEST(GarageScene, PlayerTwoBrowsesTheCarPageWithHisOwnKeys) {
    MenuScene menu;
    ASSERT_TRUE(menu.built);
    Engine::Testing::TestWorld& world = menu.world;
    Engine::InputSource input{world.Loop()};
    const auto settle = [&] { menu.Settle(); };
    // Both street cars owned: TD-352 and KA-21.
    for (auto& car : InfoVehicle::instance->vehicleParametersInGameList)
        if (car.vehicleCategory == 0) car.isUnlocked = true;
    for (const char* name : {"BtnVersus", "BtnArcade", "BtnTrackNext", "BtnCategoryNext"}) {
        ASSERT_TRUE(MenuScene::Press(name)) << name;
        settle();
    }
    ASSERT_EQ(CanvasMainMenuManager::instance->currentSelectedPage, 15);
    ASSERT_EQ(CarSelectionManager::instance->vehicleAvailableList.size(), 2u);
    const std::vector<int> before = InfoVehicle::instance->listSelectedVehicles;
    ASSERT_GE(before.size(), 2u);
    input.PressKey(Engine::KeyCode::D);
    world.StepFrames(2);
    input.ReleaseKey(Engine::KeyCode::D);
    settle();
    const std::vector<int>& after = InfoVehicle::instance->listSelectedVehicles;
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after[1], CarSelectionManager::instance->vehicleAvailableList[1]);
    // Each chooser's gauges follow its own car: player 1 still TD-352, player 2 now KA-21.
    const auto speedOf = [](int player) {
        const std::string bar = "CarGaugeSpeedP" + std::to_string(player);
        for (GaugeScale* g : Engine::Object::FindAllInScene<GaugeScale>(true))
            if (Engine::Transform* parent = g->GetTransform().Parent(); parent && parent->GetSceneObject().Name() == bar) return g->BarShare();
        return -1.0f;
    };
    world.StepSeconds(1.0);
    // The street cars' shares of the speed range, as the garage's gauges draw them (43%, 57%).
    EXPECT_NEAR(speedOf(1), 0.43f, 0.01f);
    EXPECT_NEAR(speedOf(2), 0.57f, 0.01f);
}

} // namespace
} // namespace Arcade::Testing
