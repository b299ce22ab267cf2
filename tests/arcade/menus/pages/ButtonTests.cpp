/*
 * Presses menu buttons in a scene of numbered pages and checks which page, selection, wallet or
 * pause state results. A page change takes several frames, so most tests open a page, step some
 * frames and only then read the selected page. Where the order of calls matters, a Probe component
 * records them as strings. Buttons and back button share one pattern: a list of conditions is
 * asked first, and the action follows only if none of them fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Pause.h"
#include "arcade/menus/pages/Buttons.h"
#include "engine/ui/Text.h"
#include "engine/io/Preferences.h"
#include "tests/arcade/menus/core/Probe.h"
#include "tests/arcade/menus/pages/PageFixture.h"
#include "tests/support/TempFolder.h"

namespace Arcade::Testing {
namespace {

TEST(Buttons, AClickDuringAPageChangeIsIgnoredNotQueued) {
    PageScene scene(3);
    auto& button = scene.world.CreateObject("Button").AddComponent<ButtonCustom>();
    MethodsList open;
    open.obj = Engine::Ref<Engine::SceneObject>(&button.GetSceneObject());
    open.scriptRef = "ButtonCustom";
    open.methodInfoName = "DisplayNewPage";
    open.intValue = 2;
    button.OnClick = {open};
    CanvasMainMenuManager::OpenPage(1);
    button.OnClickKQ(); // while page 1 is being shown
    scene.world.StepFrames(10);
    // Had the early click been queued, these ten frames would have been enough to arrive at page
    // 2. The same click after the change does get there.
    EXPECT_EQ(scene.pages.currentSelectedPage, 1);
    button.OnClickKQ();
    scene.world.StepFrames(10);
    EXPECT_EQ(scene.pages.currentSelectedPage, 2);
}

TEST(Buttons, AFailedConditionStopsTheListAndRaisesTheWrongClick) {
    Probe::Register();
    PageScene scene(1);
    Probe& probe = scene.world.CreateObject("Probe").AddComponent<Probe>();
    auto& button = scene.world.CreateObject("Button").AddComponent<ButtonCustom>();
    // The first condition answers false, so the second is never asked and the normal click list is
    // skipped. The recorded calls must be exactly the failed condition and the wrong-click entry,
    // whose argument is the default 0.
    button.methodsList = {Entry(&probe.GetSceneObject(), "AnswerFalse"), Entry(&probe.GetSceneObject(), "Answer")};
    button.OnClick = {Entry(&probe.GetSceneObject(), "Poke")};
    button.OnClickWrong = {Entry(&probe.GetSceneObject(), "TakeInt")};
    button.OnClickKQ();
    EXPECT_THAT(probe.calls, ::testing::ElementsAre("AnswerFalse", "TakeInt 0"));
    probe.calls.clear();
    // With no conditions at all the click counts as allowed.
    button.methodsList.clear();
    button.OnClickKQ();
    EXPECT_THAT(probe.calls, ::testing::ElementsAre("Poke"));
}

TEST(Buttons, MonetizationOpensTheConfirmOrTheRefusalPage) {
    PageScene scene(6);
    auto& wallet = scene.root.AddComponent<InfoCoins>();
    auto& button = scene.world.CreateObject("Button").AddComponent<ButtonCustom>();
    // One coin short of the price leads to page 5, the refusal. Exactly 1000 coins are enough and
    // lead to page 4, the confirmation, so the comparison must include equality.
    wallet.currentPlayerCoins = 999;
    button.DisplayMonetization(1000);
    scene.world.StepFrames(10);
    EXPECT_EQ(scene.pages.currentSelectedPage, 5);
    wallet.currentPlayerCoins = 1000;
    button.DisplayMonetization(1000);
    scene.world.StepFrames(10);
    EXPECT_EQ(scene.pages.currentSelectedPage, 4);
}

TEST(Buttons, DeletePlayerPrefsOnlyTouchesTheArcadesKeys) {
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    auto& button = world.CreateObject().AddComponent<ButtonVariousMethods>();
    for (const char* key : {"LG", "LastTimeTrialPlayer", "Tuto_3", "Tuto_", "Tuto_x", "savefile", "PP_0"})
        Engine::Preferences::SetString(key, "v");
    // Every key is offered for deletion, but only known names go, and tutorial keys only when a
    // number follows the prefix. Tuto_ and Tuto_x show that matching the prefix alone would delete
    // too much.
    for (const char* key : {"LG", "LastTimeTrialPlayer", "Tuto_3", "Tuto_", "Tuto_x", "savefile", "PP_0"})
        button.DeletePlayerPrefs(key);
    for (const char* gone : {"LG", "LastTimeTrialPlayer", "Tuto_3"}) EXPECT_FALSE(Engine::Preferences::HasKey(gone)) << gone;
    for (const char* kept : {"Tuto_", "Tuto_x", "savefile", "PP_0"}) EXPECT_TRUE(Engine::Preferences::HasKey(kept)) << kept;
}

TEST(Buttons, TheQuitPageReturnsToThePageThatOpenedIt) {
    PageScene scene(9);
    scene.In(8).b_SpecialPage = true;
    auto& quit = scene.world.CreateObject("Quit").AddComponent<Quit_IGAssistant>();
    // The quit page has to be opened from a page other than 0, so that returning to page 3 proves
    // the stored page was used.
    CanvasMainMenuManager::OpenPage(3);
    scene.world.StepFrames(10);
    quit.OpenQuitIGPage();
    scene.world.StepFrames(10);
    EXPECT_EQ(scene.pages.currentSelectedPage, 8);
    EXPECT_EQ(scene.pages.ComeBackFromPageList[0].comeBackToPage, 3);
    quit.CloseQuitIGPage();
    scene.world.StepFrames(10);
    EXPECT_EQ(scene.pages.currentSelectedPage, 3);
    EXPECT_TRUE(scene.Content(3).ActiveSelf());
    // Checks the contents as well as the page number: after closing, the quit page must be hidden
    // and the gate released, or later clicks would be ignored.
    EXPECT_FALSE(scene.Content(8).ActiveSelf());
    EXPECT_FALSE(scene.gate.b_IsPageCustomPartInProcess);
}

TEST(Buttons, ModeAndPlayerChoicesSetTheSelection) {
    PageScene scene(3);
    PlayerMainMenuSelection selection;
    scene.root.AddComponent<InfoRememberMainMenuSelection>().playerMainMenuSelection = &selection;
    scene.root.AddComponent<GameModeGlobal>();
    auto& button = scene.world.CreateObject().AddComponent<ButtonVariousMethods>();
    button.SetToVersusAndOpenPage(1);
    scene.world.StepFrames(10);
    EXPECT_EQ(selection.HowManyPlayer, 2);
    // Choosing versus resets the vehicle names to one negative placeholder per player, distinct
    // from each other.
    EXPECT_THAT(GameModeGlobal::instance->vehicleNames, ::testing::ElementsAre(-1, -2));
    button.SetToTimeTrialAndOpenPage(2);
    scene.world.StepFrames(10);
    EXPECT_EQ(selection.currentGameMode, 1);
    EXPECT_EQ(scene.pages.currentSelectedPage, 2);
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

TEST(Buttons, ResumeActsOnlyOnAPausedRace) {
    Probe::Register();
    PageScene scene(1);
    auto& pause = scene.world.CreateObject("Pause").AddComponent<PauseManager>();
    Probe& probe = scene.world.CreateObject("P").AddComponent<Probe>();
    // Of the two lists the second is the one run on resuming. The flag is set directly below,
    // without a pause call, so the single recorded call can only come from the resume.
    pause.listOfPause.push_back({"Pause", {}, {Entry(&probe.GetSceneObject(), "Poke")}});
    auto& button = scene.world.CreateObject("Resume").AddComponent<ButtonCustom>();
    button.CallPause(); // not paused: nothing changes
    EXPECT_FALSE(pause.Bool_IsGamePaused);
    EXPECT_TRUE(probe.calls.empty());
    pause.Bool_IsGamePaused = true;
    button.CallPause();
    EXPECT_FALSE(pause.Bool_IsGamePaused);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Poke"});
}

TEST(Texts, LetterByLetterStandsStillWhileTheRaceIsPaused) {
    PageScene scene(1);
    auto& pause = scene.world.CreateObject("Pause").AddComponent<PauseManager>();
    auto& obj = scene.world.CreateObject("Sentence");
    obj.AddComponent<Engine::Text>();
    auto& text = obj.AddComponent<CurrentText>();
    // With no letter shown at the start and no delay between letters, each running frame adds
    // exactly one letter.
    text.sentenceHowManyLetter = 0;
    text.sentenceSpeedDuration = 0.0f;
    pause.Bool_IsGamePaused = true;
    text.NewTextManageByScript_LetterByLetter({TextEntry("ABC")}, true, nullptr, true);
    scene.world.StepFrames(5);
    EXPECT_EQ(text.Shown(), "");
    pause.Bool_IsGamePaused = false;
    scene.world.StepFrames(2);
    // Two frames give two letters. The five paused frames are not made up for, otherwise the whole
    // ABC would be there already.
    EXPECT_EQ(text.Shown(), "AB");
}

} // namespace
} // namespace Arcade::Testing

#include "arcade/menus/pages/BackButton.h"

namespace Arcade::Testing {
namespace {

TEST(BackButton, ConditionsBlockTheBackAndOnlyPlayerOneGoesBack) {
    PageScene scene(3);
    auto& back = scene.world.CreateObject("Back").AddComponent<BackButtonManager>();
    // Has to sit on the same object as the back button, because the condition entry below finds it
    // there by its type name.
    auto& assistant = back.GetSceneObject().AddComponent<BackButtonManagerAssistant>();
    (void)assistant;
    MethodsList onPageZero;
    onPageZero.obj = Engine::Ref<Engine::SceneObject>(&back.GetSceneObject());
    onPageZero.scriptRef = "BackButtonManagerAssistant";
    onPageZero.methodInfoName = "DisableBackButtonOnPageZero";
    back.methodsList = {onPageZero};
    back.CheckBackButtonPlayerOne(); // page 0: blocked
    scene.world.StepFrames(5);
    // The page number would be 0 whether or not the press was blocked, so the missing log line is
    // what shows that the condition stopped it.
    EXPECT_FALSE(scene.world.Log().Has("Submit Joystick back Pressed : "));
    CanvasMainMenuManager::OpenPage(2);
    scene.world.StepFrames(10);
    back.CheckBackButtonOtherPlayers(); // player 2 outside the remapping screen
    scene.world.StepFrames(5);
    EXPECT_EQ(scene.pages.currentSelectedPage, 2);
    // The same condition now passes, as page 2 is open, and the back leads to page 0.
    back.CheckBackButtonPlayerOne();
    scene.world.StepFrames(5);
    EXPECT_EQ(scene.pages.currentSelectedPage, 0);
}

} // namespace
} // namespace Arcade::Testing
