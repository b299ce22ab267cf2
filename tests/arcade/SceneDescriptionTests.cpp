/*
 * Builds scenes from description files and from inline text, then checks that the result runs as a
 * game would: the menu boots, the splash asks for the next scene, pausing stops time and a track
 * starts its sequence. A typical test builds into a fresh TestWorld, asserts the build's result,
 * steps frames so that the new components can act, and reads the outcome through static instances,
 * object names or the log. Faulty descriptions are checked for the reason they give. The scene
 * opener is static state shared by the whole program, so the test that replaces it puts it back.
 */
#include <gtest/gtest.h>

#include "arcade/SceneDescription.h"
#include "arcade/menus/core/Boot.h"
#include "arcade/menus/core/InfoCoins.h"
#include "arcade/menus/core/LanguageManager.h"
#include "arcade/menus/core/LoadingCanvas.h"
#include "arcade/menus/pages/Buttons.h"
#include "arcade/menus/pages/Pages.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/race/flow/LoadScene.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "arcade/menus/core/Pause.h"
#include "engine/core/Time.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

TEST(SceneDescription, TheMainMenuBootsToItsFirstPage) {
    // Declared before the world and therefore destroyed after it, so the folder is still there
    // while the world is taken down.
    Engine::Testing::TempFolder folder;
    Engine::Testing::TestWorld world;
    const SceneBuildResult built = BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/MainMenu.json", world.GetWorld());
    ASSERT_TRUE(built.ok) << built.error;
    world.StepSeconds(0.5);
    // Boot covers the screen until the scene's list has opened the menu.
    EXPECT_TRUE(CanvasLoadingManager::Displayed());
    EXPECT_FALSE(MenuGateOpen());
    // Three seconds have passed in all by the end of this step. The first look, at 0.5 s, must
    // find the loading screen up and the gate closed; this second one must find the boot finished.
    world.StepSeconds(2.5);
    EXPECT_FALSE(CanvasLoadingManager::Displayed());
    EXPECT_FALSE(CanvasLoadingManager::instance->objCanvasLoading->ActiveSelf());
    ASSERT_TRUE(IntroInfo::instance);
    EXPECT_TRUE(IntroInfo::instance->bootDone);
    ASSERT_TRUE(CanvasMainMenuManager::instance);
    EXPECT_EQ(CanvasMainMenuManager::instance->currentSelectedPage, 0);
    EXPECT_EQ(SceneStepsManager::instance->currentStepSequence, 4);
    EXPECT_EQ(InfoCoins::instance->currentPlayerCoins, 1000);
    auto* amount = Engine::SceneObject::Find("CoinsAmountMenu")->GetComponent<CurrentText>();
    // The shown amount sets the thousands apart with a space, so the balance of 1000 reads "1
    // 000".
    EXPECT_EQ(amount->Shown(), "1 000");
    EXPECT_EQ(Engine::SceneObject::Find("BtnSolo")->GetComponent<CurrentText>()->Shown(), "PLAY SOLO");
    EXPECT_TRUE(world.Log().Has("All pages are initialized"));
    EXPECT_EQ(world.Log().Count(Engine::LogType::Error), 0u);
}

// Each case pairs a description that must be refused with a fragment of the expected message: a
// top level that is not an object, an unknown component type, a reference to an absent object, and
// two objects sharing a name.
TEST(SceneDescription, FaultyDescriptionsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {"{\"objects\":[{\"name\":\"A\",\"components\":[{\"type\":\"NoSuchThing\"}]}]}", "unknown component type NoSuchThing"},
        {"{\"objects\":[{\"name\":\"A\",\"components\":[{\"type\":\"PageInit\",\"list\":[{\"obj\":\"Ghost\"}]}]}]}", "no object named Ghost"},
        {"{\"objects\":[{\"name\":\"A\"},{\"name\":\"A\"}]}", "a name of its own"},
    };
    for (const Case& c : cases) {
        // A new world for each case, so objects left by a half-built description cannot affect the
        // next one.
        Engine::Testing::TestWorld world;
        const SceneBuildResult built = BuildSceneFromText(c.text, world.GetWorld());
        EXPECT_FALSE(built.ok) << c.text;
        // Only the fragment has to occur, which leaves the message free to say more around it.
        EXPECT_NE(built.error.find(c.error), std::string::npos) << built.error;
    }
}

TEST(SceneDescription, TheMenuSelectionOutlivesTheBuildOfTheNextScene) {
    Engine::Testing::TestWorld world;
    const char* first = R"({"objects": [{"name": "Root", "components": [
        {"type": "InfoRememberMainMenuSelection", "HowManyPlayer": 2, "currentGameMode": 1}]}]})";
    ASSERT_TRUE(BuildSceneFromText(first, world.GetWorld()).ok);
    // A later scene (and its own copy, which keeps out) is built from another description.
    Engine::Scene& next = world.GetWorld().CreateScene("Next");
    const char* second = R"({"objects": [{"name": "Copy", "components": [
        {"type": "InfoRememberMainMenuSelection", "HowManyPlayer": 1}]}]})";
    ASSERT_TRUE(BuildSceneFromText(second, next).ok);
    world.StepFrame();
    // The second component takes its whole object with it, and its player count of 1 does not
    // replace the 2 chosen first.
    EXPECT_EQ(Engine::SceneObject::Find("Copy"), nullptr);
    EXPECT_EQ(InfoRememberMainMenuSelection::Selection().HowManyPlayer, 2);
    EXPECT_EQ(InfoRememberMainMenuSelection::Selection().currentGameMode, 1);
}

// The pause entry names its operations by object, type and name, so this covers the path from a
// button press through the PauseManager's lists to the time scale.
TEST(SceneDescription, ARaceScenesPauseAndBackButtonAreWiredFromTheirDescription) {
    Engine::Testing::TestWorld world;
    Testing::FakeVehicleSide side;
    const char* text = R"({"objects": [
        {"name": "Root", "components": [{"type": "InfoPlayerKQ", "pageCustomPartInProcess": false}]},
        {"name": "Canvas", "components": [{"type": "CanvasMainMenuManager", "container": "Canvas", "pages": []}]},
        {"name": "Pause", "components": [
            {"type": "PauseManager", "isPauseModeEnable": true, "entries": [{"name": "Menu",
                "pause": [{"obj": "Pause", "type": "DisplayPauseMenu", "op": "OnPauseTimeScale"}],
                "unpause": [{"obj": "Pause", "type": "DisplayPauseMenu", "op": "OnUnPauseTimeScale"}]}]},
            {"type": "DisplayPauseMenu", "pages": [0], "pauseButtonID": 3}]},
        {"name": "Back", "components": [{"type": "BackButtonManager", "backButtonID": 1}]},
        {"name": "Layers", "components": [{"type": "LayersRef", "layers": [{"name": "Vehicle", "layerID": 9}]}]}]})";
    const SceneBuildResult built = BuildSceneFromText(text, world.GetWorld());
    ASSERT_TRUE(built.ok) << built.error;
    world.StepFrame();
    // The second argument is the button ID from the description, 3 for pause and 1 for back.
    // Handlers are looked for under both 0 and 1 as first argument.
    EXPECT_EQ(side.HandlersOn(0, 3), 1);
    EXPECT_EQ(side.HandlersOn(1, 1), 1);
    side.Press(0, 3);
    EXPECT_TRUE(PauseManager::IsGamePaused());
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    // The pause was started through 0 and is ended through 1, so either one can end what the other
    // began.
    side.Press(1, 3);
    EXPECT_FALSE(PauseManager::IsGamePaused());
    EXPECT_EQ(LayersRef::LayerAt(0), 9);
}

// LayerAt takes a position in the list and gives the layer number stored there: position 1 gives
// 12. Position 2 is past the end of the two entries, which gives -1 and a log message. The second
// LayersRef is removed together with its object.
TEST(SceneDescription, LayerChoicesBecomeLayerNumbers) {
    Engine::Testing::TestWorld world;
    auto& layers = world.CreateObject("Layers").AddComponent<LayersRef>();
    layers.layersListData.listLayerInfo = {{"Vehicle", 9}, {"Road", 12}};
    world.CreateObject("Layers2").AddComponent<LayersRef>();
    world.StepFrame();
    EXPECT_EQ(Engine::SceneObject::Find("Layers2"), nullptr);
    EXPECT_EQ(LayersRef::LayerAt(1), 12);
    EXPECT_EQ(LayersRef::LayerAt(2), -1);
    EXPECT_TRUE(world.Log().Has("Layers: there is no layer choice 2"));
}

} // namespace
} // namespace Arcade::Testing

#include "arcade/menus/core/SceneOpening.h"

namespace Arcade::Testing {
namespace {

struct HalfLoad : SceneLoadProgress {
    mutable int polls = 0;
    float Progress() const override { return 0.125f; }
    // Counts its own calls: the first three return false and the fourth true. The counter is
    // mutable because Done is const.
    bool Done() const override { return ++polls > 3; }
};

TEST(SceneDescription, TheSplashLoadsTheMainMenuAfterItsTime) {
    Engine::Testing::TestWorld world;
    std::vector<int> asked;
    // Replaces the real opener, so no scene is loaded; the requested index is recorded and a
    // HalfLoad is returned as the running load.
    ArcadeScenes::open = [&](int index, const std::string&) -> std::unique_ptr<SceneLoadProgress> {
        asked.push_back(index);
        return std::make_unique<HalfLoad>();
    };
    ASSERT_TRUE(BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/Splash.json", world.GetWorld()).ok);
    world.StepSeconds(2.5);
    EXPECT_TRUE(asked.empty());
    const float cloud = Engine::SceneObject::Find("Cloud")->GetTransform().LocalScale().x;
    EXPECT_GT(cloud, 3.0f); // grown by about one unit a second
    // This brings the total to 3.2 s. Nothing was asked for at 2.5 s, so the request falls between
    // the two, and it must come exactly once, for scene 1.
    world.StepSeconds(0.7);
    EXPECT_EQ(asked, std::vector<int>{1});
    // The progress of 0.125 is 12.5 percent, shown without its fraction.
    EXPECT_EQ(Engine::SceneObject::Find("SplashProgress")->GetComponent<CurrentText>()->Shown(), "12%");
    // The opener holds a reference to the local vector, so it has to be cleared before that vector
    // goes out of scope.
    ArcadeScenes::open = nullptr;
}

} // namespace
} // namespace Arcade::Testing

namespace Arcade::Testing {
namespace {

TEST(SceneDescription, TheMenuTrackStartsTheSelectedModesSequence) {
    Engine::Testing::TestWorld world;
    ASSERT_TRUE(BuildSceneFromFile(VANTOR_SOURCE_DIR "/content/arcade/DesertLoop.json", world.GetWorld()).ok);
    world.StepFrame();
    ASSERT_TRUE(SceneInitList::current);
    // The run is started by hand here and then given three frames to finish. No mode is picked in
    // this test, and sequence 0 is the one expected.
    SceneInitList::current->StartInitRun(*SceneInitList::current);
    world.StepFrames(3);
    EXPECT_TRUE(SceneInitList::current->b_IsInitDone);
    EXPECT_EQ(SceneStepsManager::instance->currentStepSequence, 0);
    EXPECT_TRUE(world.Log().Has("Init Game Mode Done"));
}

} // namespace
} // namespace Arcade::Testing
