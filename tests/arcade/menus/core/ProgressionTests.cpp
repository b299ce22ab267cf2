/*
 * Runs the player's progression through a full cycle: defaults on a first start, changes in the
 * components that own the values, one text record, and a fresh world that reads it back. A shared
 * root object carries those components, while a helper object carries the save and load methods
 * that the progression calls through two parallel lists. Further cases load a shorter record, make
 * the write fail, and check car prices and the coin reward against the same root.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/SaveManager.h"
#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using ::testing::ElementsAre;

// The persistent root with the progression's owners, lists wired part by part.
struct Root {
    // Members are initialised in the order they are declared, so the world has to stay above the
    // references created from it.
    Engine::Testing::TestWorld world;
    Engine::SceneObject& obj = world.CreateObject("AllScenes");
    DataRef& data = obj.AddComponent<DataRef>();
    SaveManager& store = obj.AddComponent<SaveManager>();
    InfoCoins& wallet = obj.AddComponent<InfoCoins>();
    InfoVehicle& vehicles = obj.AddComponent<InfoVehicle>();
    GameModeArcade& arcade = obj.AddComponent<GameModeArcade>();
    GameModeChampionship& champ = obj.AddComponent<GameModeChampionship>();
    LoadSavePlayerProgession* progression = nullptr;

    // Each pair in parts names a save method and the load method that reads its text back. Both
    // land at the same index of their lists, and that index is also the position of the part in
    // the record.
    explicit Root(const std::vector<std::pair<std::string, std::string>>& parts) {
        data.tracksData.listTrackParams.resize(2);
        data.vehicleGlobalData.VehicleCategoryParamsList.resize(2);
        data.vehicleGlobalData.carParametersList.resize(3);
        // Car 0 and car 2 belong to category 1 and car 1 to category 0, so an index mixed up with
        // a category shows in the lists the tests expect.
        const int categories[] = {1, 0, 1};
        for (int i = 0; i < 3; ++i) data.vehicleGlobalData.carParametersList[static_cast<std::size_t>(i)].vehicleCategory = categories[i];
        data.vehicleGlobalData.carParametersList[0].isUnlocked = true;
        auto& helper = world.CreateObject("Parts");
        helper.AddComponent<LoadSavePlayerProgessionAssistant>();
        progression = &obj.AddComponent<LoadSavePlayerProgession>();
        for (const auto& [save, load] : parts) {
            MethodsList s;
            s.obj = Engine::Ref<Engine::SceneObject>(&helper);
            s.scriptRef = "LoadSavePlayerProgessionAssistant";
            s.methodInfoName = save;
            // Copying the save entry keeps object and component type the same, so the two entries
            // differ in the method name alone.
            MethodsList l = s;
            l.methodInfoName = load;
            progression->methodsListSave.push_back(s);
            progression->methodsListLoad.push_back(l);
        }
    }
    // Loading can take several frames, so it is polled with a frame stepped after each unfinished
    // answer. After ten frames the loop gives up without a message; a load that hangs then shows
    // in the expectations that follow.
    void Load() {
        int frames = 0;
        while (!progression->B_LoadPlayerProgression() && frames++ < 10) world.StepFrame();
    }
};

// The order here is the order of the fields in the record: coins come first, "Info_01" last, each
// closed by a bar.
const std::vector<std::pair<std::string, std::string>> kParts = {
    {"SaveCoins", "LoadCoins"}, {"SaveVehicleInfo", "LoadVehicleInfo"},
    {"SaveArcadeModeInfo", "LoadArcadeModeInfo"}, {"SaveChampionshipModeInfo", "LoadChampionshipModeInfo"},
    {"SaveInfo01", "LoadInfo01"}};

TEST(Progression, FirstStartLoadsDefaultsAndASaveComesBack) {
    // Declared outside the inner block so that the saved file outlives the first root and is there
    // for the second one.
    Engine::Testing::TempFolder folder;
    {
        Root root(kParts);
        root.Load();
        EXPECT_EQ(root.wallet.currentPlayerCoins, 1000);
        EXPECT_THAT(root.arcade.listArcadeTrackState, ElementsAre(true, true));
        ASSERT_EQ(root.vehicles.vehicleListByCategory.size(), 3u);
        EXPECT_THAT(root.vehicles.vehicleListByCategory[0].vehicleList, ElementsAre(1));
        EXPECT_THAT(root.vehicles.vehicleListByCategory[1].vehicleList, ElementsAre(0, 2));
        // One list more than there are categories: the last one holds every car, whatever its
        // category.
        EXPECT_THAT(root.vehicles.vehicleListByCategory[2].vehicleList, ElementsAre(0, 1, 2));

        // The amount is added to the balance, not put in its place: 1000 + 1500 = 2500.
        root.wallet.UpdateCoins(1500);
        root.vehicles.vehicleParametersInGameList[2].isUnlocked = true;
        root.arcade.listArcadeTrackState[1] = false;
        // The vehicle part holds two counted lists. "3_T_F_T" says that cars 0 and 2 are unlocked,
        // the latter by the line above, and "3_T_T_T" that all three are shown. "T_F" carries the
        // track state changed just before.
        EXPECT_EQ(root.progression->SaveInfoPlayer(), "2500|3_T_F_T_3_T_T_T|T_F|0_0_0|Info_01|");
        root.progression->SavePlayerProgression();
        EXPECT_FALSE(InfoPlayerKQ::instance); // no gate on this root: the save goes on without it
        root.world.StepSeconds(1.0);
        EXPECT_FALSE(root.progression->autoSaveShown);
    }
    Root again(kParts);
    again.Load();
    EXPECT_EQ(again.wallet.currentPlayerCoins, 2500);
    EXPECT_TRUE(again.vehicles.vehicleParametersInGameList[2].isUnlocked);
    EXPECT_THAT(again.arcade.listArcadeTrackState, ElementsAre(true, false));
    // Loading again replaces the lists rather than appending to them.
    again.progression->loadInProgress = 0;
    // Three cars must stay three; a load that appended would leave six.
    again.Load();
    EXPECT_EQ(again.vehicles.vehicleParametersInGameList.size(), 3u);
    EXPECT_EQ(again.vehicles.vehicleListByCategory.size(), 3u);
}

// The record has two of the five parts and two of the three cars. What it lacks must fall back to
// the defaults, and what it has must win over them.
TEST(Progression, ARecordFromAnOlderListLoadsWhatItHas) {
    Engine::Testing::TempFolder folder;
    Root root(kParts);
    // Written when the list had two parts and there were two vehicles.
    root.store.saveDAT("777|2_F_T_2_F_T|", "PP_0");
    root.Load();
    EXPECT_EQ(root.wallet.currentPlayerCoins, 777);
    // Car 0 is unlocked in the content set up by Root, so the false here can only come from the
    // record.
    EXPECT_FALSE(root.vehicles.vehicleParametersInGameList[0].isUnlocked);
    EXPECT_TRUE(root.vehicles.vehicleParametersInGameList[1].isUnlocked);
    EXPECT_FALSE(root.vehicles.vehicleParametersInGameList[2].isUnlocked); // keeps the content's default
    EXPECT_FALSE(root.vehicles.vehicleParametersInGameList[0].bShow);
    EXPECT_THAT(root.arcade.listArcadeTrackState, ElementsAre(true, true));
    // Each shown flag read is logged with its vehicle number.
    EXPECT_TRUE(root.world.Log().Has(Engine::LogType::Info, "0: F"));
    EXPECT_TRUE(root.world.Log().Has(Engine::LogType::Info, "1: T"));
}

TEST(Progression, AFailedSaveKeepsTheLastRecord) {
    Engine::Testing::TempFolder folder;
    Root root(kParts);
    root.Load();
    // A short, known record is put in place first, so that the check at the end can tell the old
    // text from anything the failing save would have written.
    root.store.saveDAT("1|", "PP_0");
    root.progression->currentSelectedSlot = 0;
    // 0 selects the file form, which is the one a file write fault can reach.
    root.store.WhichDataType = 0;
    root.progression->SaveName = "PP_";
    Engine::Files::SetWriteFault([](Engine::Files::WriteStage s, const std::string&) {
        return s == Engine::Files::WriteStage::Write;
    });
    root.progression->SavePlayerProgression();
    // The fault is set through a static function and is not tied to this test's objects, so it is
    // taken away again before anything else touches files.
    Engine::Files::SetWriteFault({});
    EXPECT_EQ(root.store.LoadDAT("PP_0"), "1|");
    EXPECT_TRUE(root.world.Log().Contains("The progression could not be saved"));
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

TEST(Wallet, CarsArePricedAtTheirOwnCostAndTheRewardPays) {
    Engine::Testing::TempFolder folder;
    Root root(kParts);
    // Only car 1 gets a cost of its own, and it gets it before the load. Car 0 is left as it is
    // and shows the price that applies without one.
    root.data.vehicleGlobalData.carParametersList[1].cost = 2500;
    root.Load();
    auto& shop = root.obj.AddComponent<MonetizationManager>();
    auto& assistant = root.obj.AddComponent<MonetizationAssitant>();
    EXPECT_EQ(assistant.carPrice(1), 2500);
    EXPECT_EQ(assistant.carPrice(0), 10000);
    assistant.CoinReward();
    // The reward is read from the shop component instead of being written as a number, so the test
    // still holds when the configured amount changes.
    EXPECT_EQ(root.wallet.currentPlayerCoins, 1000 + shop.CoinReward);
}

} // namespace
} // namespace Arcade::Testing
