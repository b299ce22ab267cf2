/*
 * Checks the way from program start to a usable menu, then scene initialisation and pausing. Work
 * is described as data: entries name an object, a component type and a method, and the managers
 * run them in list order, going on to the next load step only when the current one reports it is
 * done. The boot scene therefore joins three lists: load steps, scene init operations, and the
 * step sequence that displays the remembered page. The tests move time forward and look at flags,
 * the selected page and the log. The later tests build smaller scenes of their own.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/Progression.h"
#include "arcade/menus/core/SaveManager.h"
#include "arcade/race/flow/SceneFlow.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"
#include "tests/arcade/menus/core/Probe.h"
#include "tests/arcade/menus/pages/PageFixture.h"
#include "tests/support/TempFolder.h"

namespace Arcade::Testing {
namespace {

// Builds an entry that calls a method by its name. Type and method are plain strings, so a
// misspelt or renamed one still compiles and shows up only when the entry is run.
MethodsList Op(Engine::SceneObject& obj, const std::string& type, const std::string& name, int value = 0) {
    MethodsList e;
    e.obj = Engine::Ref<Engine::SceneObject>(&obj);
    e.scriptRef = type;
    e.methodInfoName = name;
    e.intValue = value;
    return e;
}

// The boot scene: the root with its singletons, load steps, the scene init opening sequence 4,
// whose step shows the remembered menu page.
struct BootScene : PageScene {
    Engine::Testing::TempFolder folder;
    IntroInfo* intro = nullptr;
    IntroInfoAssistant* loads = nullptr;
    SceneInitManager* init = nullptr;
    SceneStepsManager* steps = nullptr;
    GameModeTimeTrial* timeTrial = nullptr;

    // Wires everything before any frame is stepped. The root gets its singletons first, then the
    // flow object its step managers, and the boot object comes last with its load list, whose
    // entries point back at that same object.
    BootScene() : PageScene(3) {
        root.AddComponent<AllScenes>();
        root.AddComponent<SaveManager>();
        // Two tracks: the boot test later expects two time trial leaderboards, one for each.
        root.AddComponent<DataRef>().tracksData.listTrackParams.resize(2);
        auto& texts = root.AddComponent<LanguageManager>();
        texts._GlobalTextDatas.textDatasList = {TextDatas{{{{"Play", "Играть"}}}}};
        // With three pages in the scene, 2 is the last valid index; it is the page the boot must
        // end on.
        root.AddComponent<GameModeGlobal>().lastSelectedMenuPage = 2;
        timeTrial = &root.AddComponent<GameModeTimeTrial>();
        root.AddComponent<LoadSavePlayerProgession>();
        auto& flow = world.CreateObject("Flow");
        steps = &flow.AddComponent<SceneStepsManager>();
        flow.AddComponent<SceneStepsManagerAssistant>();
        init = &flow.AddComponent<SceneInitManager>();
        init->b_Auto = false;
        flow.AddComponent<SceneInitAssistant>();
        SceneStepsManager::C_SceneStepsList sequence;
        // Sequence 4 is the one opened, so five entries must exist. Entries 0 to 3 stay empty.
        for (int i = 0; i < 5; ++i) steps->SceneStepsList.push_back({});
        SceneStepsManager::C_MethodLists openMenu;
        openMenu.methodsList.push_back(Op(flow, "SceneStepsManagerAssistant", "DisplayFirstMenuScreen"));
        steps->SceneStepsList[4].SceneStepsMultiList.push_back(openMenu);
        // The bypass and auto-start lists run parallel to the step list: one flag for each step,
        // here a single one. Adding a step means adding to both.
        steps->SceneStepsList[4].b_Bypass = {false};
        steps->SceneStepsList[4].B_AutoStart = {false};
        // Order matters to the result: the texts are initialised before the menu is displayed.
        init->methodsList = {Op(flow, "SceneInitAssistant", "A_S103_InitAllTexts"),
                             Op(flow, "SceneInitAssistant", "A_S104_DisplayMenuDependingGameMode")};

        auto& bootObj = world.CreateObject("Boot");
        loads = &bootObj.AddComponent<IntroInfoAssistant>();
        // The order test reads the load steps' messages from the log, so logging is switched on.
        loads->bDisplayDebugLog = true;
        intro = &bootObj.AddComponent<IntroInfo>();
        // Steps 03 and 04 are left out because they depend on the vehicles side, which this scene
        // does not supply. They have a test of their own with a fake.
        for (const char* step : {"B_01_LoadLanguage", "B_02_LoadPlayerProgression", "B_05_LoadVehicles",
                                 "B_06_LoadChampionship", "B_07_LoadTracks", "B_08_LoadLeaderboards",
                                 "B_09_LoadCustomData", "B_10_Patcher"})
            intro->methodsListLoad.push_back(Op(bootObj, "IntroInfoAssistant", step));
    }
};

TEST(Boot, RunsTheLoadStepsThenOpensTheRememberedPage) {
    BootScene scene;
    scene.world.StepSeconds(0.5);
    EXPECT_FALSE(scene.intro->isDataLoaded); // the vehicles step takes a second
    scene.world.StepSeconds(2.0);
    EXPECT_TRUE(scene.intro->bootDone);
    EXPECT_TRUE(scene.intro->introAlreadyLoaded);
    EXPECT_EQ(scene.pages.currentSelectedPage, 2);
    EXPECT_TRUE(scene.Content(2).ActiveSelf());
    EXPECT_EQ(scene.timeTrial->listLeaderboardByTrack.size(), 2u);
    // Keeps the known messages in the order they were logged and drops the rest. A step that ran
    // twice would appear twice and fail the exact match below.
    std::vector<std::string> order;
    for (const std::string& m : scene.world.Log().Messages(Engine::LogType::Info))
        for (const char* said : {"Load Language", "Load Player Progression", "Vehicles Loaded", "Championship Loaded",
                                 "Leaderboards Loaded", "Check for patch", "Open Page Starts", "Process Ended"})
            if (m == said) order.push_back(m);
    EXPECT_THAT(order, ::testing::ElementsAre("Load Language", "Load Player Progression", "Vehicles Loaded",
                                              "Championship Loaded", "Leaderboards Loaded", "Check for patch",
                                              "Open Page Starts", "Process Ended"));
    EXPECT_TRUE(Engine::Preferences::HasKey("LG"));
}

TEST(Boot, TheSoundAndInputStepsWaitForTheVehiclesSide) {
    // Declared before the scene, so the fake is in place when the scene is built and is destroyed
    // after it.
    FakeVehicleSide side;
    side.volumeCallsLeft = 30; // the volumes answer done on the 31st call
    BootScene scene;
    auto& bootObj = scene.intro->GetSceneObject();
    // Replaces the default load list before the first frame, leaving just the two steps under
    // test.
    scene.intro->methodsListLoad = {Op(bootObj, "IntroInfoAssistant", "B_03_LoadSoundParams"),
                                    Op(bootObj, "IntroInfoAssistant", "B_04_LoadInputs")};
    scene.world.StepFrames(20);
    EXPECT_FALSE(scene.intro->isDataLoaded);
    // Only volume calls so far: the input step has not begun while the sound step is unfinished.
    // Each() also accepts an empty log, so the exact count below is what proves the polling.
    EXPECT_THAT(side.log, ::testing::Each(::testing::Eq("volumes")));
    scene.world.StepFrames(30);
    EXPECT_TRUE(scene.intro->isDataLoaded);
    EXPECT_EQ(side.log.back(), "inputs");
    // Thirty calls answered \"not yet\" plus the one that answered done. A larger number would
    // mean the step was still polled after finishing.
    EXPECT_EQ(std::count(side.log.begin(), side.log.end(), "volumes"), 31);
}

TEST(Boot, ASecondRootRemovesItselfAndBootsNoMore) {
    BootScene scene;
    // The first boot is run to its end, so the second root meets an already established instance.
    scene.world.StepSeconds(2.5);
    // The different name lets Find tell the copy from the original root.
    auto& copy = scene.world.CreateObject("AllScenes2");
    copy.AddComponent<AllScenes>();
    scene.world.StepFrame();
    EXPECT_EQ(Engine::SceneObject::Find("AllScenes2"), nullptr);
    EXPECT_EQ(AllScenes::instance.Get(), scene.root.GetComponent<AllScenes>());
}

TEST(SceneInit, InitGameModeWaitsForTheStepRunAndKeepsItsFlag) {
    Engine::Testing::TestWorld world;
    auto& flow = world.CreateObject("Flow");
    auto& steps = flow.AddComponent<SceneStepsManager>();
    auto& assistant = flow.AddComponent<SceneInitAssistant>();
    // A single step without methods has nothing to wait for, so NextStep runs straight through it
    // and currentStep goes from 0 to 1.
    steps.SceneStepsList.resize(1);
    steps.SceneStepsList[0].SceneStepsMultiList.resize(1);
    steps.SceneStepsList[0].b_Bypass = {false};
    steps.SceneStepsList[0].B_AutoStart = {false};
    // Step 0 finishes at once: the first call answers true and the in-progress flag stays set.
    EXPECT_TRUE(assistant.A_S102_InitGameMode());
    EXPECT_TRUE(assistant.b_InitInProgress);
    EXPECT_EQ(steps.currentStep, 1);
    EXPECT_TRUE(world.Log().Has("Init Game Mode Done"));
    // The flag left set by the first call makes this one check for completion instead of starting
    // the sequence again.
    EXPECT_TRUE(assistant.A_S102_InitGameMode());
    EXPECT_EQ(steps.currentStep, 1); // no second NextStep
}

TEST(SceneInit, ModeFiveTurnsIntoArcadeOnce) {
    Engine::Testing::TestWorld world;
    PlayerMainMenuSelection selection;
    selection.currentGameMode = 5;
    world.CreateObject().AddComponent<InfoRememberMainMenuSelection>().playerMainMenuSelection = &selection;
    auto& assistant = world.CreateObject().AddComponent<SceneInitAssistant>();
    assistant.ModeModeFeedback();
    // The first call turned mode 5 into 0, so this one finds nothing to convert; the single log
    // line proves it did not act again.
    assistant.ModeModeFeedback();
    EXPECT_EQ(selection.currentGameMode, 0);
    EXPECT_EQ(world.Log().Messages(Engine::LogType::Info).size(), 1u);
}

TEST(Pause, APressActsOnlyWhenAllowedAndRunsTheEntry) {
    Probe::Register();
    PageScene scene(2);
    auto& obj = scene.world.CreateObject("Pause");
    auto& pause = obj.AddComponent<PauseManager>();
    auto& menu = obj.AddComponent<DisplayPauseMenu>();
    Probe& probe = scene.world.CreateObject("Listener").AddComponent<Probe>();
    // Each direction has its own list. A probe call comes before the time scale change in both, so
    // the test can see that the entry's events run as well as the clock change.
    PauseManager::C_Pause entry;
    entry.m_Pause.push_back(Entry(&probe.GetSceneObject(), "Poke"));
    entry.m_Unpause.push_back(Entry(&probe.GetSceneObject(), "Answer"));
    entry.m_Pause.push_back(Op(obj, "DisplayPauseMenu", "OnPauseTimeScale"));
    entry.m_Unpause.push_back(Op(obj, "DisplayPauseMenu", "OnUnPauseTimeScale"));
    pause.listOfPause.push_back(entry);
    menu.pagesThatAllowsPause = {0};

    menu.OnPauseAction(); // the gate is closed during the countdown
    EXPECT_FALSE(pause.Bool_IsGamePaused);
    // The gate alone decides here: the press above was the same call on the same allowed page and
    // did nothing.
    pause.isPauseModeEnable = true;
    menu.OnPauseAction();
    EXPECT_TRUE(pause.Bool_IsGamePaused);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // The same action toggles: pressed while paused, it runs the unpause list and brings the time
    // scale back to 1.
    menu.OnPauseAction();
    EXPECT_FALSE(pause.Bool_IsGamePaused);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    // One call each way: the press made while the gate was closed never reached the events.
    EXPECT_THAT(probe.calls, ::testing::ElementsAre("Poke", "Answer"));
    // The game is running and the gate is open at this point, so only the page can stop the press.
    scene.pages.currentSelectedPage = 1; // a page that does not allow it
    menu.OnPauseAction();
    EXPECT_FALSE(pause.Bool_IsGamePaused);
}

} // namespace
} // namespace Arcade::Testing
