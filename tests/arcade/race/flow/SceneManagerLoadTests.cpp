/*
 * Sends load requests through a LoadScene on a persistent root and checks which scene ends up
 * active. The Scenes fixture registers three scenes with the content registry, gives the loader
 * one method list to run, and publishes the scene manager and the build list through statics. A
 * test makes a request, steps enough frames for the load and the new scene's init list to finish,
 * then reads the active scene, the log or the flags. The last test calls the assistant's steps
 * directly instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/menus/core/GameMode.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/race/flow/LoadScene.h"
#include "arcade/race/flow/SceneFlow.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"
#include "tests/arcade/menus/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// The framework's scenes registered with the engine by build index: a persistent root with the
// loader and the loading canvas, and scenes whose init list waits a few frames.
struct Scenes {
    Engine::Testing::TestWorld world;
    Engine::ContentSystem content{world.GetWorld()};
    std::unique_ptr<Engine::SceneManager> manager;
    Engine::SceneObject& root = world.CreateObject("AllScenes");
    LoadScene& loader = root.AddComponent<LoadScene>();
    CanvasLoadingManager& canvas = root.AddComponent<CanvasLoadingManager>();
    InfoPlayerKQ& gate = root.AddComponent<InfoPlayerKQ>();
    Engine::SceneObject& canvasObj = world.CreateObject("LoadingCanvas");
    std::vector<std::string> built;

    Scenes() {
        Probe::Register();
        gate.b_IsPageCustomPartInProcess = false;
        gate.listCheckStates.push_back({});
        world.CreateObject("Content").GetTransform().SetParent(&canvasObj.GetTransform());
        canvasObj.GetTransform().SetParent(&root.GetTransform());
        canvasObj.SetActive(false);
        canvas.objCanvasLoading = Engine::Ref<Engine::SceneObject>(&canvasObj);
        root.AddComponent<LoadSceneAssistant>();
        MethodsList show;
        show.obj = Engine::Ref<Engine::SceneObject>(&root);
        show.scriptRef = "LoadSceneAssistant";
        show.methodInfoName = "A_S101_ShowLoadingScreen";
        MethodsList wait = show;
        wait.methodInfoName = "A_S102_CheckIfLoadingScreenIsDisplayed";
        // One list, at index 0, that shows the canvas and then waits until it is displayed. Tests
        // pass this 0 as the list number in their requests.
        loader.multiMethodList = {{{show, wait}}};
        Engine::Object::KeepAcrossScenes(&root);
        for (const char* key : {"Boot", "Menu", "Track"})
            content.Registry().RegisterScene(key, [this, key = std::string(key)](Engine::Scene& scene) {
                // Records each build, so a scene loaded twice would appear twice. The key was
                // captured as a std::string, which lets key + "Init" concatenate below.
                built.push_back(key);
                auto& obj = world.GetWorld().CreateSceneObject(key + "Init", &scene);
                auto& init = obj.AddComponent<SceneInitManager>();
                init.b_Auto = false;
                auto& probe = obj.AddComponent<Probe>();
                // Three refusals keep the init list waiting over several polls. The b_IsInitDone
                // check in the first test holds only if the list gets past them within its 20
                // frames.
                probe.answers = {false, false, false};
                init.methodsList = {Entry(&obj, "Answer")};
            });
        manager = std::make_unique<Engine::SceneManager>(world.GetWorld(), content);
        Engine::SceneManager::SetCurrent(manager.get());
        // The position here is the build index: Boot is 0, Menu is 1 and Track is 2.
        ArcadeScenes::buildList = {"Boot", "Menu", "Track"};
        world.StepFrame();
    }
    // Runs before the members are destroyed, so the static pointer is cleared while manager still
    // exists. Leaving either static set would carry this fixture's state into the next test.
    ~Scenes() {
        ArcadeScenes::buildList.clear();
        Engine::SceneManager::SetCurrent(nullptr);
    }
    std::string Active() { return world.GetWorld().ActiveScene().Name(); }
};

TEST(SceneLoading, ByBuildIndexAndByNameThroughTheScenesOfTheBuildList) {
    Scenes s;
    s.loader.LoadSceneWithSceneNumberAndSpecificCustomMethodList(1, 0);
    s.loader.LoadSceneWithSceneNumberAndSpecificCustomMethodList(2, 0); // same frame: dropped
    s.world.StepFrames(20);
    // Menu alone shows that the second request was dropped and not queued, since a later load
    // would have added Track.
    EXPECT_EQ(s.built, std::vector<std::string>{"Menu"});
    EXPECT_EQ(s.Active(), "Menu");
    EXPECT_TRUE(s.world.Log().Has("Loading Scene 1with list 0is finished"));
    // The loader below the persistent root lived through the change and closed the canvas after
    // the new scene's list.
    EXPECT_TRUE(SceneInitManager::instance && SceneInitManager::instance->b_IsInitDone);
    EXPECT_FALSE(CanvasLoadingManager::Displayed());

    s.loader.LoadSceneWithSceneNameAndSpecificCustomMethodList("Track", 0, -1);
    s.world.StepFrames(20);
    EXPECT_EQ(s.Active(), "Track");
    EXPECT_TRUE(s.world.Log().Has("Loading Scene -1with list 0is finished"));
    // A request by name with an index loads the index.
    s.loader.LoadSceneWithSceneNameAndSpecificCustomMethodList("Track", 0, 1);
    s.world.StepFrames(20);
    EXPECT_EQ(s.Active(), "Menu");
}

TEST(SceneLoading, AnUnknownSceneIsReportedAndTheLoaderTakesTheNextRequest) {
    Scenes s;
    s.loader.LoadSceneWithSceneNumberAndSpecificCustomMethodList(7, 0);
    s.world.StepFrames(10);
    EXPECT_TRUE(s.world.Log().Has(Engine::LogType::Error, "Scene loading: there is no scene 7"));
    // The failed request has to finish too, or the loader would still count as busy and drop the
    // request below, as it drops the second one in the first test.
    EXPECT_TRUE(s.loader.b_IsLoadingFinished);
    s.loader.LoadSceneWithSceneNumberAndSpecificCustomMethodList(1, 0);
    s.world.StepFrames(20);
    EXPECT_EQ(s.Active(), "Menu");
}

TEST(SceneLoading, MenuButtonsLoadASceneTheMainMenuAndTheSelectedTrack) {
    Scenes s;
    auto& data = s.root.AddComponent<DataRef>();
    data.mainMenuBuildInSceneID.mainMenuScenesInBuildID = 1;
    auto& modes = s.root.AddComponent<GameModeGlobal>();
    auto& button = s.root.AddComponent<ButtonCustom>();
    struct Case {
        std::function<void()> click;
        std::string scene;
    };
    const std::vector<Case> cases = {
        {[&] { button.LoadNewScene(2); }, "Track"},
        {[&] { button.LoadMainMenuScene(); }, "Menu"},
        {[&] { modes.currentSelectedTrack = "Track"; button.LoadSceneUsingCurrentSelectedTrackName(); }, "Track"},
    };
    // The cases share one fixture, so each click starts in the scene the one before left. The
    // order Track, Menu, Track makes a click that does nothing fail in the second and third case.
    for (const Case& c : cases) {
        c.click();
        s.world.StepFrames(20);
        EXPECT_EQ(s.Active(), c.scene);
    }
}

TEST(SceneLoading, TheLoadingMusicStepWaitsForTheFadeAndTheCursorHides) {
    Scenes s;
    FakeVehicleSide side;
    auto& assistant = *s.root.GetComponent<LoadSceneAssistant>();
    EXPECT_TRUE(assistant.A_S100_HideMouse());
    EXPECT_FALSE(side.cursor);
    // Answers false as long as the fake reports a fade, so a method list polling it would stay on
    // this step.
    EXPECT_FALSE(assistant.PlayLoadingPageMusic(2));
    EXPECT_FALSE(assistant.PlayLoadingPageMusic(2));
    side.fading = false;
    s.world.StepFrame();
    EXPECT_TRUE(assistant.PlayLoadingPageMusic(2));
    // The clip already playing: no fade, done in the first call.
    EXPECT_TRUE(assistant.PlayLoadingPageMusic(2));
    EXPECT_THAT(side.log, ::testing::ElementsAre("crossfade Loading at -1", "crossfade Loading at -1"));
}

} // namespace
} // namespace Arcade::Testing
