/*
 * Runs a scene load frame by frame against a replaced `ArcadeScenes::open`, so the progress values
 * come from a script and no real scene is opened. The fixture wires a loader, its assistant and a
 * loading canvas; a test requests a load, steps the world and then looks through the progress text
 * noted after each frame. Two smaller tests check the rounding of that text and a page sequence
 * whose last event does not report its end. `ArcadeScenes::open` and `SceneInitList::current` are
 * static, so what a test puts there is seen by the loader without being passed to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/race/flow/LoadScene.h"
#include "arcade/race/flow/SceneFlow.h"
#include "engine/ui/Text.h"
#include "tests/arcade/menus/core/Probe.h"
#include "tests/arcade/menus/pages/PageFixture.h"

namespace Arcade::Testing {
namespace {

// A background load that reports the progress values it is given, one per frame.
struct ScriptedLoad : SceneLoadProgress {
    // Must hold at least one value before the first read: with an empty list `steps.size() - 1`
    // wraps around and the index is out of range.
    std::vector<float> steps;
    mutable std::size_t at = 0;
    // Reading is what moves the load on, hence the mutable counter in a const method. With {0.625,
    // 0.875} the first read gives 0.625, the second 0.875, and `Done` is true from then on; later
    // reads repeat the last value.
    float Progress() const override { return steps[std::min(at++, steps.size() - 1)]; }
    bool Done() const override { return at >= steps.size(); }
};

// The references are bound in declaration order, so `loaderObj` has to stay above the two
// components added to it.
struct Loading : PageScene {
    Engine::SceneObject& loaderObj = world.CreateObject("Loader");
    LoadScene& loader = loaderObj.AddComponent<LoadScene>();
    LoadSceneAssistant& assistant = loaderObj.AddComponent<LoadSceneAssistant>();
    Engine::SceneObject& canvasObj = world.CreateObject("LoadingCanvas");
    CanvasLoadingManager& canvas = root.AddComponent<CanvasLoadingManager>();
    Engine::SceneObject& progress = world.CreateObject("Progress");
    std::vector<std::pair<int, std::string>> opened;
    std::vector<std::string> shown;

    Loading() : PageScene(2) {
        world.CreateObject("Content").GetTransform().SetParent(&canvasObj.GetTransform());
        canvasObj.SetActive(false);
        canvas.objCanvasLoading = Engine::Ref<Engine::SceneObject>(&canvasObj);
        progress.AddComponent<Engine::Text>();
        progress.AddComponent<CurrentText>();
        canvas.txtLoadingProgression = Engine::Ref<Engine::SceneObject>(&progress);
        LoadScene::C_MethodLists list;
        auto entry = [&](const char* op) {
            MethodsList e;
            e.obj = Engine::Ref<Engine::SceneObject>(&loaderObj);
            e.scriptRef = "LoadSceneAssistant";
            e.methodInfoName = op;
            return e;
        };
        // Both the script and the operations are looked up by name on `loaderObj`, so a renamed
        // assistant method breaks this list at run time, not at compile time.
        list.methodsList = {entry("A_S101_ShowLoadingScreen"), entry("A_S102_CheckIfLoadingScreenIsDisplayed"),
                            entry("DisablePlayerInputs")};
        loader.multiMethodList = {list};
        ArcadeScenes::open = [this](int index, const std::string& name) -> std::unique_ptr<SceneLoadProgress> {
            opened.emplace_back(index, name);
            auto load = std::make_unique<ScriptedLoad>();
            // Both values are exact in binary and land on a half, 62.5 and 87.5 percent, so the
            // text shown also depends on how halves are rounded.
            load->steps = {0.625f, 0.875f};
            return load;
        };
    }
    // The hook captures `this` and is static, so it has to be cleared before the fixture goes.
    ~Loading() { ArcadeScenes::open = nullptr; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.StepFrame();
            shown.push_back(progress.GetComponent<CurrentText>()->Shown());
        }
    }
};

TEST(LoadScene, ProgressIsShownAndTheCanvasClosesAfterTheNewScenesList) {
    Probe::Register();
    Loading scene;
    // The new scene's init list waits two frames on its first entry.
    auto& init = scene.world.CreateObject("Init").AddComponent<SceneInitManager>();
    init.b_Auto = false;
    Probe& probe = scene.world.CreateObject("InitProbe").AddComponent<Probe>();
    // The refusals have to outlast the rest of the twelve frames once the load is through, and run
    // out within the ten frames stepped later. Changing their number means changing those frame
    // counts too.
    probe.answers = {false, false, false, false, false, false, false, false, false, false};
    init.methodsList = {Entry(&probe.GetSceneObject(), "Answer")};
    SceneInitList::current = Engine::Ref<SceneInitList>(&init);

    scene.loader.LoadSceneWithSceneNumberAndSpecificCustomMethodList(3, 0);
    scene.loader.LoadSceneWithSceneNameAndSpecificCustomMethodList("Track", 0, -1); // same frame: dropped
    scene.Frames(12);
    // Had the request for "Track" got through, a second pair would be here.
    EXPECT_EQ(scene.opened.size(), 1u);
    EXPECT_EQ(scene.opened[0].first, 3);
    EXPECT_THAT(scene.shown, ::testing::Contains("62%"));
    EXPECT_THAT(scene.shown, ::testing::Contains("88%"));
    EXPECT_EQ(scene.shown.back(), "");
    EXPECT_TRUE(scene.world.Log().Has("Loading Scene 3with list 0is finished"));
    EXPECT_TRUE(scene.loader.b_IsLoadingFinished);
    // The init list still waits: the canvas stays and clicks are ignored.
    EXPECT_TRUE(CanvasLoadingManager::Displayed());
    // With the gate itself free, a closed `MenuGateOpen` can only be put down to the canvas still
    // being displayed.
    scene.gate.b_IsAvailableToDoSomething = true;
    EXPECT_FALSE(MenuGateOpen());
    scene.world.StepFrames(10);
    EXPECT_TRUE(init.b_IsInitDone);
    // The canvas is given a few more frames because it closes after the init list is done, not
    // necessarily in the same frame.
    scene.world.StepFrames(3);
    EXPECT_FALSE(CanvasLoadingManager::Displayed());
    EXPECT_TRUE(MenuGateOpen());
}

TEST(LoadScene, ProgressRoundsHalvesToEven) {
    // 62.5 goes down to 62 and 87.5 goes up to 88, the even neighbour in both cases. Rounding
    // halves up would give 63 for the first.
    EXPECT_EQ(ArcadeScenes::ProgressText(0.625f), "62%");
    EXPECT_EQ(ArcadeScenes::ProgressText(0.875f), "88%");
    EXPECT_EQ(ArcadeScenes::ProgressText(0.9f), "90%");
}

TEST(PageSequences, ASequenceWhoseEventNeverEndsHoldsAndFurtherCallsAreIgnored) {
    Probe::Register();
    PageScene scene(1);
    auto& seqs = scene.world.CreateObject("Seq").AddComponent<PageSequences>();
    Probe& probe = scene.world.CreateObject("P").AddComponent<Probe>();
    MethodsList wait;
    wait.obj = Engine::Ref<Engine::SceneObject>(&seqs.GetSceneObject());
    wait.scriptRef = "PageSequences";
    wait.methodInfoName = "WaitOneSecond";
    wait.floatValue = 0.5f;
    seqs.seqParamList = {{{wait, Entry(&probe.GetSceneObject(), "Poke")}}};
    seqs.Sequence(0);
    // One second covers the half second passed in `floatValue`, so the entry after the wait has
    // been reached by now.
    scene.world.StepSeconds(1.0);
    EXPECT_EQ(probe.calls, std::vector<std::string>{"Poke"});
    EXPECT_FALSE(seqs.isSequenceDone); // Poke never clears the flag
    // The sequence still counts as running, so this call must not start it again; a restart would
    // in time add a second "Poke".
    seqs.Sequence(0);
    scene.world.StepFrames(5);
    EXPECT_EQ(probe.calls.size(), 1u);
}

} // namespace
} // namespace Arcade::Testing
