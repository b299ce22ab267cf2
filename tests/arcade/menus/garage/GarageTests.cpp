// The garage's browsing, information and purchase over a small catalogue, on the page system.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/garage/Garage.h"
#include "arcade/menus/garage/VehicleCustomization.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/arcade/menus/pages/PageFixture.h"

namespace Arcade {
namespace {

// Sets up a garage on page 2 of a three-page scene, with the catalogue, wallet and labels the
// tests read. Positions are indices into the whole catalogue, hidden cars and other categories
// included, so they differ from the rank shown to the player.
struct Garage : Testing::PageScene {
    DataRef& data = root.AddComponent<DataRef>();
    InfoCoins& coins = root.AddComponent<InfoCoins>();
    InfoVehicle& vehicles = root.AddComponent<InfoVehicle>();
    Engine::SceneObject& garageObj = world.CreateObject("Garage");
    GarageManager& garage = garageObj.AddComponent<GarageManager>();
    GarageManagerAssistant& assistant = garageObj.AddComponent<GarageManagerAssistant>();
    GarageBuyButtonAssistant& buy = garageObj.AddComponent<GarageBuyButtonAssistant>();
    CurrentText *name = nullptr, *rank = nullptr, *price = nullptr;
    Engine::SceneObject& lock = world.CreateObject("Lock");

    CurrentText* Label(const char* n) {
        auto& o = world.CreateObject(n);
        o.AddComponent<Engine::Text>();
        return &o.AddComponent<CurrentText>();
    }

    // shown decides whether browsing stops at the car, owned whether the lock is displayed and
    // whether it can still be bought.
    struct Car {
        const char* name;
        int category;
        bool shown, owned;
        int cost;
    };
    explicit Garage(std::vector<Car> cars) : PageScene(3) {
        for (const Car& c : cars) {
            VehicleGlobalData::CarParameters p;
            p.name = c.name;
            p.vehicleCategory = c.category;
            p.bShow = c.shown;
            p.isUnlocked = c.owned;
            p.cost = c.cost;
            data.vehicleGlobalData.carParametersList.push_back(p);
        }
        // Categories 0 and 1 are the only ones the tests give their cars; a car of category 2
        // would need a larger list.
        data.vehicleGlobalData.VehicleCategoryParamsList.resize(2);
        // Comes after the catalogue is filled, since the tests then work on the vehicle list held
        // by this component and index it by the same positions.
        vehicles.Init("");
        garage.garagePageID = 2;
        name = Label("Name");
        rank = Label("Rank");
        price = Label("Price");
        garage.VehicleName = Engine::Ref<CurrentText>(name);
        garage.HowManyVehicleAvailable = Engine::Ref<CurrentText>(rank);
        garage.VehiclePrice = Engine::Ref<CurrentText>(price);
        garage.objLock = Engine::Ref<Engine::SceneObject>(&lock);
        world.StepFrame();
    }
    // A change of vehicle spreads over several frames and holds the menu meanwhile. Stepping 1.5
    // seconds lets it finish, so that the checks see the settled labels and a freed menu.
    void Browse(int dir) {
        garage.DisplayNewVehicle(dir);
        world.StepSeconds(1.5);
    }
    int Position() { return vehicles.currentVehicleDisplayedInTheGarage; }
};

TEST(Garage, BrowsingWrapsSkipsHiddenCarsAndCountsOnlyShownOnes) {
    // Browsing category 0 can reach only A at 0 and C at 2: B is hidden and D belongs to category
    // 1.
    Garage g({{"A", 0, true, true, 0}, {"B", 0, false, false, 500}, {"C", 0, true, false, 1234567}, {"D", 1, true, false, 900}});
    g.garage.CurrentCategory = 0;
    g.Browse(1);
    EXPECT_EQ(g.Position(), 2);
    EXPECT_EQ(g.name->Shown(), "C");
    // C is the second of two, since neither B nor D counts; by position it would have read 3.
    EXPECT_EQ(g.rank->Shown(), "2/2");
    EXPECT_EQ(g.price->Shown(), "1 234 567");
    EXPECT_TRUE(g.lock.ActiveSelf());
    g.Browse(1); // past the last of the category: back to the first
    EXPECT_EQ(g.Position(), 0);
    EXPECT_EQ(g.rank->Shown(), "1/2");
    EXPECT_FALSE(g.lock.ActiveSelf());
    // Backwards from the first car wraps to the last shown one of the same category, which is C at
    // 2 and not D at 3.
    g.Browse(-1);
    EXPECT_EQ(g.Position(), 2);
    EXPECT_TRUE(g.garage.bActionAvailable);
    EXPECT_FALSE(g.gate.b_IsPageCustomPartInProcess);
}

TEST(Garage, ACategoryWithoutShownCarsKeepsThePositionAndFreesTheMenu) {
    Garage g({{"A", 0, true, true, 0}, {"B", 1, false, false, 500}});
    // The only car of category 1 is hidden, so the search finds nothing. It must end all the same,
    // leave the position on A, and release both the garage and the page gate, or the menu would
    // stay blocked.
    g.garage.CurrentCategory = 1;
    g.Browse(1);
    EXPECT_EQ(g.Position(), 0);
    EXPECT_TRUE(g.garage.bActionAvailable);
    EXPECT_FALSE(g.gate.b_IsPageCustomPartInProcess);
    EXPECT_TRUE(g.world.Log().Contains("no shown vehicle of category 1"));
}

TEST(Garage, CategoriesRememberTheirLastCar) {
    Garage g({{"A", 0, true, true, 0}, {"B", 0, true, true, 0}, {"C", 1, true, true, 0}, {"D", 1, true, true, 0}});
    // On the first visit no car is remembered for category 1, so its first one, C at position 2,
    // is shown.
    g.garage.DisplayNewVehicleCategory(1);
    g.world.StepSeconds(0.5);
    EXPECT_EQ(g.Position(), 2);
    g.Browse(1);
    EXPECT_EQ(g.Position(), 3);
    // Leaving for category 0 and coming back must restore D at 3. Falling back to the first car
    // would give 2 again.
    g.garage.DisplayNewVehicleCategory(-1);
    g.world.StepSeconds(0.5);
    g.garage.DisplayNewVehicleCategory(1);
    g.world.StepSeconds(0.5);
    EXPECT_EQ(g.Position(), 3);
    EXPECT_EQ(g.name->Shown(), "D");
}

TEST(Garage, BuyingPaysOnceAndOnlyWhatTheWalletHolds) {
    // With 1000 coins B at 800 is affordable and C at 5000 is not, neither before nor after buying
    // B.
    Garage g({{"A", 0, true, true, 0}, {"B", 0, true, false, 800}, {"C", 0, true, false, 5000}});
    g.coins.currentPlayerCoins = 1000;
    g.Browse(1);
    // The condition asks for two things at once: the car is not owned yet and the wallet covers
    // its cost. The two later false answers each break one of them, first the ownership, then the
    // coins.
    EXPECT_TRUE(g.buy.CheckIfConditions());
    g.buy.BuyVehicle();
    EXPECT_EQ(g.coins.currentPlayerCoins, 200);
    EXPECT_TRUE(g.vehicles.vehicleParametersInGameList[1].isUnlocked);
    EXPECT_FALSE(g.buy.CheckIfConditions());
    // Calls the purchase directly, past the button's condition, to show that it makes its own
    // check and does not charge 800 a second time.
    g.garage.UnlockVehicle(); // owned: nothing more to pay
    EXPECT_EQ(g.coins.currentPlayerCoins, 200);
    g.Browse(1);
    EXPECT_FALSE(g.buy.CheckIfConditions());
    g.garage.UnlockVehicle(); // short of coins: refused inside the purchase too
    EXPECT_EQ(g.coins.currentPlayerCoins, 200);
    EXPECT_FALSE(g.vehicles.vehicleParametersInGameList[2].isUnlocked);
}

TEST(Garage, OpensFromAPageAndLeavesThroughReturnPointOne) {
    Garage g({{"A", 0, true, true, 0}});
    // Opening page 1 first gives the garage a return page other than 0, so a return to a default
    // page would be noticed.
    ASSERT_TRUE(CanvasMainMenuManager::OpenPage(1));
    g.world.StepSeconds(1.0);
    g.assistant.OpenGarage();
    g.world.StepSeconds(1.0);
    EXPECT_EQ(g.pages.currentSelectedPage, 2);
    // Entry 1 of the list belongs to the garage; the quit page keeps its own return page in entry
    // 0. OpenGarage must fill it, because ExitGarage goes back to the page stored there.
    EXPECT_EQ(g.pages.ComeBackFromPageList[1].comeBackToPage, 1);
    g.assistant.ExitGarage();
    g.world.StepSeconds(1.0);
    EXPECT_EQ(g.pages.currentSelectedPage, 1);
    EXPECT_FALSE(g.gate.b_IsPageCustomPartInProcess);
}


TEST(Garage, TheThumbnailStripShowsTheNeighboursOfTheGarageCarOnlyForAllCategories) {
    Garage g({{"A", 0, true, true, 0}, {"B", 0, true, true, 0}, {"C", 1, true, true, 0}, {"D", 1, true, true, 0}});
    auto& strip = g.garageObj.AddComponent<ThumbnailCarSelection>();
    strip.vehicleThumbnailList = {"a", "b", "c", "d"};
    // Seven images put the centre at index 3, with three neighbours on either side.
    for (int k = 0; k < 7; ++k) strip.carrouselList.emplace_back(&g.world.CreateObject("Thumb" + std::to_string(k)).AddComponent<Engine::Image>());
    // Turns the strip into one character line: a dash for a hidden image, a question mark for an
    // active one without a sprite, otherwise the sprite's name.
    const auto shown = [&] {
        std::string line;
        for (const auto& im : strip.carrouselList) line += im->GetSceneObject().ActiveSelf() ? (im->SpriteName().empty() ? "?" : im->SpriteName()) : "-";
        return line;
    };
    // One category: only the centre changes.
    g.vehicles.currentVehicleDisplayedInTheGarage = 1;
    // A first argument of 0 names a category, while -1 below stands for all vehicles.
    strip.DisplayVehicleSprite(0, 1);
    EXPECT_EQ(shown(), "???b???");
    // All vehicles: the neighbours within the list, the others hidden.
    strip.DisplayVehicleSprite(-1, 1);
    EXPECT_EQ(shown(), "--abcd-");
    EXPECT_TRUE(g.world.Log().Has(Engine::LogType::Info, "-2"));
}


TEST(Garage, TheSwapFreezesTheLeavingCarShowsTheLoadingSignAndSettlesTheNewOneUpright) {
    Garage g({{"A", 0, true, true, 0}, {"B", 0, true, true, 0}});
    // Two templates: a body with its rigid body, a pivot and a body part; the customisation beside it.
    for (int v = 0; v < 2; ++v) {
        const std::string name = std::string("Tpl") + static_cast<char>('A' + v);
        g.vehicles.vehicleParametersInGameList[static_cast<std::size_t>(v)].Prefab = name;
        auto& root = g.world.CreateObject(name);
        auto& body = g.world.CreateObject("Body");
        body.GetTransform().SetParent(&root.GetTransform(), false);
        // The constraints expected below leave the vertical position free and this scene has no
        // ground, so with gravity the body would fall while the seconds are stepped.
        body.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        for (const char* child : {"Pivot", "Part"}) g.world.CreateObject(child).GetTransform().SetParent(&body.GetTransform(), false);
        auto& custom = g.world.CreateObject("Custom");
        custom.GetTransform().SetParent(&root.GetTransform(), false);
        custom.AddComponent<VehicleCustomization>().AutoInit = false;
        // The templates stay inactive; what appears on the turntable is a separate object whose
        // name starts with the template's.
        root.SetActive(false);
    }
    auto& table = g.world.CreateObject("Turntable");
    auto& pivot = table.AddComponent<GarageTagPivot>();
    for (auto* side : {&pivot.backPos, &pivot.frontPos}) *side = Engine::Ref<Engine::SceneObject>(&g.world.CreateObject("Side"));
    g.world.CreateObject("Spawn").AddComponent<GarageTagPivot>().ID = 3;
    // A turned table tells a car aligned with it from one left at its default rotation.
    table.GetTransform().SetEulerAngles({0, 90, 0});
    auto& loading = g.world.CreateObject("Loading");
    loading.SetActive(false);
    g.garage.objLoadVehicle = Engine::Ref<Engine::SceneObject>(&loading);
    MethodsList swap;
    swap.obj = Engine::Ref<Engine::SceneObject>(&g.garageObj);
    swap.scriptRef = "GarageManager";
    swap.methodInfoName = "InstantiateNewVehicle";
    // Showing a vehicle raises this event, and the entry leads back into the garage to make the
    // car. The other tests leave the event empty and so check only position and labels.
    g.garage.instantiateNewVehicleEvent = {swap};

    // Direction 0 shows the present car without moving on, which is why the later step of 1
    // arrives at TplB.
    g.garage.DisplayNewVehicle(0);
    g.world.StepSeconds(3.0);
    Engine::SceneObject* first = g.garage.TurntableVehicle();
    ASSERT_NE(first, nullptr);
    // This pointer belongs to the car on the table. It is read once more in the middle of the
    // swap, while that car still exists, and must not be used after the swap is over.
    Engine::Rigidbody* firstBody = first->GetTransform().GetChild(0)->GetSceneObject().GetComponent<Engine::Rigidbody>();
    EXPECT_FALSE(firstBody->IsKinematic());
    EXPECT_EQ(firstBody->Constraints(), Engine::RigidbodyConstraints::FreezePositionX | Engine::RigidbodyConstraints::FreezePositionZ |
                                            Engine::RigidbodyConstraints::FreezeRotationY);
    EXPECT_FALSE(loading.ActiveSelf());

    // Browsing on: while the next car is made, the leaving one is frozen and the sign shows.
    g.garage.DisplayNewVehicle(1);
    // Stops in the middle of the swap. The 1.5 seconds here and the 2 seconds after them depend on
    // the garage's delays; changing those may move the checks out of the phase they are meant for.
    g.world.StepSeconds(1.5);
    EXPECT_TRUE(loading.ActiveSelf());
    EXPECT_TRUE(firstBody->IsKinematic());
    g.world.StepSeconds(2.0);
    EXPECT_FALSE(loading.ActiveSelf());
    Engine::SceneObject* second = g.garage.TurntableVehicle();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Searching backwards from place 0 is a test for the beginning of the name, so any suffix
    // added to the copy is accepted.
    EXPECT_EQ(second->Name().rfind("TplB", 0), 0u) << second->Name();
    EXPECT_TRUE(second->GetTransform().GetChild(0)->GetChild(1)->GetSceneObject().ActiveSelf()) << "the body part shown again";
    EXPECT_LT(Engine::Quaternion::Angle(second->GetTransform().Rotation(), table.GetTransform().Rotation()), 0.01f);
    // The one child is the new car: the old one must have left the table, and the two side objects
    // were never attached to it.
    EXPECT_EQ(table.GetTransform().ChildCount(), 1);
    EXPECT_TRUE(g.garage.bActionAvailable);
}

} // namespace
} // namespace Arcade
