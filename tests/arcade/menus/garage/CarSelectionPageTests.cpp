// The car selection page's layout, its page per game mode and the menu flow's small helpers.
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/garage/CarSelectionPage.h"
#include "engine/ui/RectTransform.h"
#include "tests/arcade/menus/pages/PageFixture.h"

namespace Arcade {
namespace {

// Builds on the page scene, which supplies the world, the root object and the pages, and adds two
// chooser objects, one object meant for split screen and the group whose pivot moves.
struct Page : Testing::PageScene {
    DataRef& data = root.AddComponent<DataRef>();
    GameModeArcade& arcade = root.AddComponent<GameModeArcade>();
    // Handed to the root's component by address, so a test changes the menu's choices simply by
    // writing to this member.
    PlayerMainMenuSelection selection;
    Engine::SceneObject& obj = world.CreateObject("CarSelectionPage");
    CarSelectionPageAssistant& page = obj.AddComponent<CarSelectionPageAssistant>();
    Engine::SceneObject& p1 = world.CreateObject("P1");
    Engine::SceneObject& p2 = world.CreateObject("P2");
    Engine::SceneObject& splitOnly = world.CreateObject("SplitOnly");
    Engine::RectTransform& group = world.CreateObject("Group").AddComponent<Engine::RectTransform>();

    Page() : PageScene(4) {
        root.AddComponent<InfoRememberMainMenuSelection>().playerMainMenuSelection = &selection;
        page.objPlayerParamsList = {Engine::Ref<Engine::SceneObject>(&p1), Engine::Ref<Engine::SceneObject>(&p2)};
        page.grpPlayerVehicle = Engine::Ref<Engine::RectTransform>(&group);
        // The flags are the object's states for the different layouts; the tests see it off with
        // one player and on with two.
        page.listObjState = {{Engine::Ref<Engine::SceneObject>(&splitOnly), {false, true, true}}};
        // Indexed by game mode: mode 0 opens page 1, mode 1 page 2 and mode 2 page 3. All of them
        // exist among the four pages asked for above.
        page.pageIDToDisplayDependingGameMode = {1, 2, 3};
        world.StepFrame();
    }
};

TEST(CarSelectionPage, LaysOutOneOrTwoChoosers) {
    Page p;
    EXPECT_TRUE(p.page.Init());
    EXPECT_TRUE(p.p1.ActiveSelf());
    EXPECT_FALSE(p.p2.ActiveSelf());
    EXPECT_FALSE(p.splitOnly.ActiveSelf());
    EXPECT_EQ(p.group.Pivot(), Engine::Vector2(0.5f, 0.5f));
    p.selection.HowManyPlayer = 2;
    // Init applies the layout, so it runs again after the player count changes. It also has to
    // switch on what the first run switched off.
    p.page.Init();
    EXPECT_TRUE(p.p2.ActiveSelf());
    EXPECT_TRUE(p.splitOnly.ActiveSelf());
    EXPECT_EQ(p.group.Pivot(), Engine::Vector2(0.5f, 0.6f));
}

TEST(CarSelectionPage, OpensThePageOfTheGameModeAndTellsMultipleCategoryTracks) {
    Page p;
    // Mode 2 goes first, so page 2 is reached by a real change from page 3. Mode 5 lies beyond the
    // three entries and must leave the page as it was.
    for (int mode : {2, 1, 5}) {
        p.selection.currentGameMode = mode;
        p.page.OpenPageDependingGameMode();
        // Gives the page change time to finish before the next one is requested.
        p.world.StepSeconds(1.0);
    }
    EXPECT_EQ(p.pages.currentSelectedPage, 2); // mode 5 has no page
    TracksData::trackParams one, two;
    one.catogoryAllowedList = {0};
    two.catogoryAllowedList = {0, 1};
    p.data.tracksData.listTrackParams = {one, two};
    p.selection.currentGameMode = 0;
    // In track list order, selection 1 is the second track, which allows two categories.
    p.arcade.currentSelection = 1;
    EXPECT_TRUE(p.page.IsTheTrackAllowMultipleCategory());
    p.data.arcadeModeData.bDisplayTrackUsingTrackListOrder = false;
    // Now the selection is a position in this list: position 1 holds track 0, which allows a
    // single category, so the answer turns to false with the same selection.
    p.data.arcadeModeData.customTrackList = {1, 0};
    EXPECT_FALSE(p.page.IsTheTrackAllowMultipleCategory());
}

TEST(CarSelectionPage, TheNoCarTextBlinksThreeTimesAndEndsHidden) {
    Page p;
    auto& blink = p.obj.AddComponent<YouDontHaveCarBlinkingText>();
    auto& text = p.world.CreateObject("NoCar");
    // Starts hidden, so being visible at the first sample is the work of the blinking.
    text.SetActive(false);
    blink.BlinkTextYouDontHaveCarForThisRace(&text);
    // The samples fall at 0.25, 0.75 and 3.25 seconds after the start: shown, hidden, and hidden
    // for good once the blinking is over.
    p.world.StepSeconds(0.25);
    EXPECT_TRUE(text.ActiveSelf());
    p.world.StepSeconds(0.5);
    EXPECT_FALSE(text.ActiveSelf());
    p.world.StepSeconds(2.5);
    EXPECT_FALSE(text.ActiveSelf());
}

} // namespace
} // namespace Arcade

#include "arcade/menus/garage/CustomizationPage.h"
#include "arcade/menus/pages/BackButton.h"

namespace Arcade::Testing {
namespace {

// The back key's condition of the customisation page: on page 19, and only while the page's
// manager holds the back (during a purchase or its auto-save).
TEST(BackButton, TheCustomisationPageHoldsTheBackWhileItsManagerSaysSo) {
    // Twenty pages, numbered from 0, so that page 19 exists.
    PageScene scene(20);
    auto& assistant = scene.world.CreateObject("Back").AddComponent<BackButtonManagerAssistant>();
    EXPECT_FALSE(assistant.DisableBackBtnOnCustomizePage()) << "no customisation manager";
    auto& manager = scene.world.CreateObject("Customization").AddComponent<CustomizationManager>();
    // The manager already holds the back here, yet the answer stays false because the open page is
    // another one. Both conditions have to be met.
    manager.isBackButtonAllowed = false;
    EXPECT_FALSE(assistant.DisableBackBtnOnCustomizePage()) << "page 0";
    CanvasMainMenuManager::OpenPage(19);
    scene.world.StepFrames(10);
    // Stops the test if the page did not open, since the answers below mean nothing on another
    // page.
    ASSERT_EQ(scene.pages.currentSelectedPage, 19);
    EXPECT_TRUE(assistant.DisableBackBtnOnCustomizePage());
    manager.isBackButtonAllowed = true;
    EXPECT_FALSE(assistant.DisableBackBtnOnCustomizePage());
    // Set back to false so that the answer would be true if the manager still existed; only its
    // removal can then explain the false below.
    manager.isBackButtonAllowed = false;
    Engine::Object::DestroyImmediate(&manager.GetSceneObject());
    EXPECT_FALSE(assistant.DisableBackBtnOnCustomizePage()) << "the manager is gone";
    // A static member outlives this scene, so it is cleared to keep it from reaching into the next
    // test.
    BackButtonManagerAssistant::customizationBackAllowed = nullptr;
}

} // namespace
} // namespace Arcade::Testing
