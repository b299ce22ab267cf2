/*
 * Checks the vehicle customization store and several menu components in small worlds put together
 * in code, without scene files. The store turns its state into one line of text and reads it back
 * through Init, so the store tests mostly compare that text before and after. One of them sends it
 * through the player's progression record and a saved file. The other tests cover the autosave
 * indicator, the championship page and the loading canvas, and step frames where components need
 * time to start, finish or remove themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/menus/core/Customization.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/SaveManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using Store = InfoVehicleCustomization;

// Two vehicles: the first with a colour section (free white, paid red) and a levels section, the
// second without a template.
struct CustomScene {
    // The members are initialised in the order they are declared, and each one uses an earlier
    // one: the root needs the world, and the two components need the root. They must not be
    // reordered.
    Engine::Testing::TestWorld world;
    Engine::SceneObject& root = world.CreateObject("AllScenes");
    DataRef& data = root.AddComponent<DataRef>();
    Store& store = root.AddComponent<Store>();
    CustomScene() {
        // The vehicles have to exist before Init, which makes one entry in the store for each of
        // them.
        data.vehicleGlobalData.carParametersList.resize(2);
        data.vehicleGlobalData.carParametersList[1].name = "Kestrel";
        // The outer list has a single entry, so only the first vehicle gets sections. An item that
        // costs 0 starts unlocked: one of the two colours, and none of the three speed levels.
        store.templateSections = {{{"Color", 0, 3, Store::OrbitalState::KeepPosition, {}, 0, {0, 500}},
                                   {"Speed", 0, 4, Store::OrbitalState::NewPosition, {}, 0, {100, 200, 300}}}};
        store.Init("");
    }
};

// Saves a fresh store, changes it by hand, then loads its own text back and expects exactly the
// same text again.
TEST(Customization, AFreshStoreUnlocksTheFreeItemsAndSavesInTheRecordsLayout) {
    CustomScene s;
    ASSERT_EQ(s.store.CustomizationVehicleList.size(), 2u);
    EXPECT_EQ(s.store.CustomizationVehicleList[1].Name, "Kestrel");
    EXPECT_TRUE(s.store.isInitDone);
    // Each vehicle's section count comes right before its sections.
    EXPECT_EQ(s.store.Save(), "2_2_2_0_T_F_3_0_F_F_F_0_");
    auto& speed = s.store.CustomizationVehicleList[0].Vehicle[1];
    speed.CurrentSelection = 2;
    speed.itemList[0].IsUnlocked = speed.itemList[1].IsUnlocked = true;
    s.store.CustomizationVehicleList[0].Vehicle[0].CurrentSelection = 1;
    // The text now reads 2_2_2_1_T_F_3_2_T_T_F_0_: two vehicles; the first has two sections, each
    // written as item count, selection and one T or F per item; the second has none.
    const std::string saved = s.store.Save();
    s.store.Init(saved);
    EXPECT_EQ(s.store.Save(), saved);
    // The temporary selection isn't part of the text. Loading must set it from the saved
    // selection, here 2.
    EXPECT_EQ(s.store.CustomizationVehicleList[0].Vehicle[1].TemporarySelection, 2);
}

// Old or damaged text must never stop the store from loading: what fits the current vehicles is
// taken, and everything else keeps its default.
TEST(Customization, ASavedTextThatNoLongerMatchesTheVehiclesLoadsWhatMatches) {
    // The text given to Init, and the text Save must then produce.
    struct Case {
        std::string saved;
        std::string after;
    };
    // In the first case the colour section has three saved items but only two exist. The third
    // flag still has to be read past, or the speed section after it would start at the wrong
    // place. In the second case the text ends after the first flag, so selection 1 is kept and the
    // rest stays at its defaults.
    const std::vector<Case> cases = {
        // A vehicle more, a section more and items more than built: the extras are ignored.
        {"3_3_3_1_T_T_T_3_2_T_T_F_1_0_T_0_0_", "2_2_2_1_T_T_3_2_T_T_F_0_"},
        // Cut short: what is there loads.
        {"2_2_2_1_T", "2_2_2_1_T_F_3_0_F_F_F_0_"},
        // Not numbers: the defaults stay.
        {"x_1", "2_2_2_0_T_F_3_0_F_F_F_0_"},
        {"2_2_two_0", "2_2_2_0_T_F_3_0_F_F_F_0_"},
        {"", "2_2_2_0_T_F_3_0_F_F_F_0_"},
        // A store with no vehicles.
        {"0_", "2_2_2_0_T_F_3_0_F_F_F_0_"},
        // The second vehicle's template was not found here: its saved section is written back as read.
        {"2_2_2_1_T_T_3_2_T_T_F_1_2_1_T_T_", "2_2_2_1_T_T_3_2_T_T_F_1_2_1_T_T_"},
    };
    for (const Case& c : cases) {
        // A new scene for each case, so nothing loaded by one case can show up in the next.
        CustomScene s;
        s.store.Init(c.saved);
        EXPECT_EQ(s.store.Save(), c.after) << c.saved;
    }
    // A store that was never initialised has no vehicles and still saves valid text: a count of
    // zero.
    Engine::Testing::TestWorld world;
    auto& empty = world.CreateObject("Empty").AddComponent<Store>();
    EXPECT_EQ(empty.Save(), "0_");
}

// The store is saved and loaded here by the progression component, which calls methods it knows
// only by name.
TEST(Customization, ThePartGoesThroughTheProgressionRecordAndModeFiveKeepsTheStore) {
    Engine::Testing::TempFolder folder;
    CustomScene s;
    s.root.AddComponent<SaveManager>();
    auto& progression = s.root.AddComponent<LoadSavePlayerProgession>();
    auto& parts = s.world.CreateObject("Parts");
    parts.AddComponent<LoadSavePlayerProgessionAssistant>();
    // A call is described by an object, a component name and a method name. These are plain
    // strings, so renaming the class or the method breaks the link without a compile error.
    MethodsList save;
    save.obj = Engine::Ref<Engine::SceneObject>(&parts);
    save.scriptRef = "LoadSavePlayerProgessionAssistant";
    save.methodInfoName = "SaveVehicleCustomization";
    // The load call differs from the save call in its method name only, so it starts as a copy.
    MethodsList load = save;
    load.methodInfoName = "LoadVehicleCustomization";
    progression.methodsListSave = {save};
    progression.methodsListLoad = {load};
    s.store.CustomizationVehicleList[0].Vehicle[0].itemList[1].IsUnlocked = true;
    // The progression record is the store's own text followed by a bar that closes the part. The
    // second T is the colour unlocked just above.
    EXPECT_EQ(progression.SaveInfoPlayer(), "2_2_2_0_T_T_3_0_F_F_F_0_|");
    SaveManager::instance->saveDAT(progression.SaveInfoPlayer(), "PP_0");
    // Puts the store back to its defaults, so the unlocked item checked below can only have come
    // from the saved file.
    s.store.Init("");
    // Loading may take several frames and is asked again after each. The counter gives up after
    // about ten, and the check below then fails instead of the test hanging.
    int frames = 0;
    while (!progression.B_LoadPlayerProgression() && frames++ < 10) s.world.StepFrame();
    EXPECT_TRUE(s.store.CustomizationVehicleList[0].Vehicle[0].itemList[1].IsUnlocked);

    PlayerMainMenuSelection selection;
    // In mode 5 the same Init("") that reset the store earlier must leave it alone, so the
    // selection of 1 survives.
    selection.currentGameMode = 5;
    // The component keeps the address of this local variable, so the variable has to stay alive
    // while the component is in use.
    s.root.AddComponent<InfoRememberMainMenuSelection>().playerMainMenuSelection = &selection;
    s.store.CustomizationVehicleList[0].Vehicle[0].CurrentSelection = 1;
    s.store.Init("");
    EXPECT_EQ(s.store.CustomizationVehicleList[0].Vehicle[0].CurrentSelection, 1);
}

TEST(AutoSave, TheIndicatorShowsWhileTheProgressionSaves) {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    auto& root = world.CreateObject("AllScenes");
    root.AddComponent<SaveManager>();
    auto& progression = root.AddComponent<LoadSavePlayerProgession>();
    auto& indicator = world.CreateObject("AutoSave");
    indicator.AddComponent<CanvasAutoSave>();
    auto& icon = world.CreateObject("Icon");
    icon.GetTransform().SetParent(&indicator.GetTransform());
    // The icon starts hidden, so seeing it active later shows that the indicator switched it on.
    icon.SetActive(false);
    // A second indicator must remove itself, and by the end of the first frame only the original
    // is left.
    auto& second = world.CreateObject("AutoSave2");
    second.AddComponent<CanvasAutoSave>();
    world.StepFrame();
    EXPECT_EQ(Engine::SceneObject::Find("AutoSave2"), nullptr);
    // The icon has to be visible one frame after the save starts and hidden again 0.6 s later, so
    // it may neither flash by unseen nor stay on.
    progression.SavePlayerProgression();
    world.StepFrame();
    EXPECT_TRUE(icon.ActiveSelf());
    world.StepSeconds(0.6);
    EXPECT_FALSE(icon.ActiveSelf());
}

// Builds the page and its data by hand, shows the second race, then resets the championship and
// expects the page to return to the first.
TEST(ChampionshipPage, TheNextRaceAndTheListOfRacesWithTheCurrentOneMarked) {
    Engine::Testing::TestWorld world;
    auto& root = world.CreateObject("AllScenes");
    auto& data = root.AddComponent<DataRef>();
    auto& texts = root.AddComponent<LanguageManager>();
    // The entries are found by position: 0 is the cup's name, and 1 and 2 are the track names.
    // That is why the tracks below use i + 1.
    texts._GlobalTextDatas.textDatasList = {TextDatas{{{{"Cup"}}, {{"Desert"}}, {{"Harbour"}}}}};
    for (int i = 0; i < 2; ++i) {
        TracksData::trackParams t;
        t.sceneName = i == 0 ? "DesertLoop" : "HarbourRun";
        t.NameIDMultiLanguage = i + 1;
        // The second track has no picture on purpose, so the page must clear the one shown before
        // it.
        t.fullScreenSprite = i == 0 ? "desert_full" : "";
        data.tracksData.listTrackParams.push_back(t);
    }
    ChampionshipModeData::_Championship cup;
    cup.listTrackParams.resize(2);
    // The cup runs the tracks in the opposite order to the track list: race 0 is HarbourRun and
    // race 1 is DesertLoop. A mix-up of race number and track number would therefore show.
    cup.listTrackParams[0].TrackID = 1;
    cup.listTrackParams[0].AI_Difficulty = 2;
    cup.listTrackParams[1].TrackID = 0;
    cup.listTrackParams[1].AI_Difficulty = 1;
    data.championshipModeData.listOfChampionship = {cup};
    auto& modes = root.AddComponent<GameModeGlobal>();
    auto& champ = root.AddComponent<GameModeChampionship>();
    PlayerMainMenuSelection selection;
    selection.currentGameMode = 2;
    root.AddComponent<InfoRememberMainMenuSelection>().playerMainMenuSelection = &selection;
    auto& page = world.CreateObject("Page").AddComponent<GameModeCSAssistant>();
    auto& picture = world.CreateObject("Picture");
    picture.AddComponent<Engine::Image>();
    auto& title = world.CreateObject("Title");
    title.AddComponent<Engine::Text>();
    title.AddComponent<CurrentText>();
    auto& group = world.CreateObject("Races");
    // One race line: a row with the mark picture and the name.
    auto& line = world.CreateObject("Line");
    auto& row = world.CreateObject("Row");
    // The page's line has a fixed shape: a row holding the mark first and the name second. The
    // checks at the end read them by child index, so the order of the SetParent calls matters.
    row.GetTransform().SetParent(&line.GetTransform());
    auto& mark = world.CreateObject("Mark");
    mark.AddComponent<Engine::Image>();
    mark.GetTransform().SetParent(&row.GetTransform());
    auto& name = world.CreateObject("Name");
    name.AddComponent<Engine::Text>();
    name.AddComponent<CurrentText>();
    name.GetTransform().SetParent(&row.GetTransform());
    line.SetActive(false);
    page.trackFullSprite = Engine::Ref<Engine::SceneObject>(&picture);
    page.txtChampionshipName = Engine::Ref<Engine::SceneObject>(&title);
    page.grpTxt = Engine::Ref<Engine::SceneObject>(&group);
    page.prefabTrackTxt = Engine::Ref<Engine::SceneObject>(&line);
    world.StepFrame();

    // Race 1 of the cup points to track 0, so the page must show DesertLoop with difficulty 1.
    champ.currentTrackInTheList = 1;
    EXPECT_TRUE(page.InitNextTrackPage());
    EXPECT_EQ(modes.currentSelectedTrack, "DesertLoop");
    EXPECT_EQ(selection.currentDifficulty, 1);
    EXPECT_EQ(picture.GetComponent<Engine::Image>()->SpriteName(), "desert_full");
    EXPECT_EQ(title.GetComponent<CurrentText>()->Shown(), "Cup");
    EXPECT_TRUE(page.ResetTrackAndInitChampionship()); // the same lines again, not twice
    // The reset goes back to race 0, which is track 1. That track has no picture, so the image
    // must be empty and not keep the one from DesertLoop.
    EXPECT_EQ(modes.currentSelectedTrack, "HarbourRun");
    EXPECT_FALSE(picture.GetComponent<Engine::Image>()->GetSprite());
    // Two races give two lines, even though the page has been set up twice by now.
    ASSERT_EQ(group.GetTransform().ChildCount(), 2);
    std::vector<std::string> names;
    std::vector<bool> marked;
    for (int i = 0; i < 2; ++i) {
        Engine::Transform& r = *group.GetTransform().GetChild(i)->GetChild(0);
        marked.push_back(r.GetChild(0)->GetSceneObject().GetComponent<Engine::Image>()->Enabled());
        names.push_back(r.GetChild(1)->GetSceneObject().GetComponent<CurrentText>()->Shown());
    }
    // The names follow the order of the cup, not that of the track list, and the mark is on the
    // first line because the reset made race 0 the current one.
    EXPECT_THAT(names, ::testing::ElementsAre("Harbour", "Desert"));
    EXPECT_THAT(marked, ::testing::ElementsAre(true, false));
}

TEST(DataAssets, NewAssetsHaveTheirDefaultsAndTheLoadingCanvasStaysSingle) {
    EXPECT_EQ(RewardListData{}.sfxID, 1);
    EXPECT_TRUE(VehicleUIColorsDatas{}.listVehicleUIColorsDatas.empty());
    Engine::Testing::TestWorld world;
    world.CreateObject("Canvas").AddComponent<CanvasLoading>();
    // Of two loading canvases the one created first must survive. The duplicate is gone once a
    // frame has run.
    world.CreateObject("Canvas2").AddComponent<CanvasLoading>();
    world.StepFrame();
    EXPECT_NE(Engine::SceneObject::Find("Canvas"), nullptr);
    EXPECT_EQ(Engine::SceneObject::Find("Canvas2"), nullptr);
}

} // namespace
} // namespace Arcade::Testing
