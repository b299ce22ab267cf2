/*
 * Checks that the split-screen layout follows the number of players, and that the scene's shared
 * references can be found and run by name. A fixture stores two layouts as lists of cameras and
 * panels plus the steps that apply them, and the player count in the menu selection decides which
 * one runs. The layout call is made twice: the first applies the steps, the second ends the
 * initialisation. The last test covers the single instance of a tag component and a method called
 * through a list entry.
 */
#include <gtest/gtest.h>

#include "arcade/menus/core/CallMethods_Pc.h"
#include "arcade/menus/core/GameMode.h"
#include "arcade/race/hud/RaceInterface.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

// Two cameras and two player panels; layout 0 splits the screen, layout 1 gives it to player one.
struct Screens {
    Engine::Testing::TestWorld world;
    PlayerMainMenuSelection selection;
    Engine::Camera& cam1 = world.CreateObject("Cam1").AddComponent<Engine::Camera>();
    Engine::Camera& cam2 = world.CreateObject("Cam2").AddComponent<Engine::Camera>();
    Engine::SceneObject& panel2 = world.CreateObject("Panel2");
    InitUIDependingGameMode& init = world.CreateObject("Layouts").AddComponent<InitUIDependingGameMode>();

    // The selection component has to be in the world before the layout runs, since the player
    // count is read from it. It holds a pointer to the fixture's own selection.
    explicit Screens(int players) {
        selection.HowManyPlayer = players;
        world.CreateObject("Selection").AddComponent<InfoRememberMainMenuSelection>().playerMainMenuSelection = &selection;
        panel2.AddComponent<Engine::RectTransform>();
        // The second camera starts off, so finding it on proves that the two-player layout
        // switched it on.
        cam2.GetSceneObject().SetActive(false);
        InitUIDependingGameMode::InitGameMode split;
        // The first flag switches the camera's object on, the second applies the viewport given as
        // x, y, width and height. Player one gets the upper half, from 0.5 up, and player two the
        // lower.
        split.listCamera = {{Engine::Ref<Engine::Camera>(&cam1), true, true, 0, 0.5f, 1, 0.5f, ""},
                            {Engine::Ref<Engine::Camera>(&cam2), true, true, 0, 0, 1, 0.5f, ""}};
        InitUIDependingGameMode::RectTransformElement panel;
        panel.rect = Engine::Ref<Engine::SceneObject>(&panel2);
        panel.b_Enabled = true;
        panel.b_Anchors = true;
        panel.newAnchorMin = {0, 0};
        panel.newAnchorMax = {1, 0.5f};
        split.listRectTransform = {panel};
        // The first number of a step picks the list, 1 for cameras and 0 for panels, and the
        // second the entry in that list. So both cameras come before the panel here.
        split.steps = {{1, 0}, {1, 1}, {0, 0}, {2, 0}};
        InitUIDependingGameMode::InitGameMode one;
        // The camera stays as it is and only its viewport changes; the second panel goes.
        one.listCamera = {{Engine::Ref<Engine::Camera>(&cam1), false, true, 0, 0, 1, 1, ""}};
        InitUIDependingGameMode::RectTransformElement hidden;
        hidden.rect = Engine::Ref<Engine::SceneObject>(&panel2);
        // The entry keeps its enabled flag unset, which hides the panel. This differs from a
        // camera, where an unset flag leaves the object as it was.
        one.listRectTransform = {hidden};
        one.steps = {{1, 0}, {0, 0}, {2, 5}};
        init.listInitGameMode = {split, one};
    }
};

TEST(SplitScreen, OneAndTwoPlayerLayouts) {
    struct Case {
        int players;
        bool secondCamera, secondPanel;
        float cam1Height;
    };
    // A count of 0 gets the same layout as one player, so a run without humans still has a
    // full-screen camera.
    for (const Case& c : {Case{2, true, true, 0.5f}, Case{1, false, false, 1.0f}, Case{0, false, false, 1.0f}}) {
        Screens s(c.players);
        // The odd starting viewport matches neither layout, so a height of 0.5 or 1 can come from
        // nothing but the layout's step.
        s.cam1.SetViewportRect({0.2f, 0.2f, 0.3f, 0.3f});
        EXPECT_TRUE(s.init.bInitSpliScreenUI()) << "the layout ends without waiting";
        EXPECT_EQ(s.cam2.GetSceneObject().ActiveSelf(), c.secondCamera) << c.players;
        EXPECT_EQ(s.panel2.ActiveSelf(), c.secondPanel) << c.players;
        EXPECT_FLOAT_EQ(s.cam1.ViewportRect().height, c.cam1Height) << c.players;
        EXPECT_TRUE(s.cam1.GetSceneObject().ActiveSelf());
        if (c.players == 2) {
            EXPECT_FLOAT_EQ(s.cam2.ViewportRect().height, 0.5f);
            EXPECT_FLOAT_EQ(s.panel2.GetComponent<Engine::RectTransform>()->AnchorMax().y, 0.5f);
        }
        EXPECT_TRUE(s.init.bInitSpliScreenUI()) << "the second call closes the step";
        EXPECT_FALSE(s.init.b_InitInProgress);
    }
}

// A second tag of the same kind must not replace the first, or the instance would depend on which
// object was made last.
TEST(SplitScreen, TheFirstReferenceOfEachKindIsTheInstance) {
    Engine::Testing::TestWorld world;
    auto& first = world.CreateObject("A").AddComponent<CanvasInGameTag>();
    world.CreateObject("B").AddComponent<CanvasInGameTag>();
    EXPECT_EQ(CanvasInGameTag::instance.Get(), &first);
    auto& cams = world.CreateObject("C").AddComponent<CamRef>();
    // A scene's list runs it by name.
    MethodsList entry;
    // The entry finds its target by object, class name and method name. The names are plain
    // strings, so renaming the class or the method breaks this call without a compile error.
    entry.obj = Engine::Ref<Engine::SceneObject>(&cams.GetSceneObject());
    entry.scriptRef = "CamRef";
    entry.methodInfoName = "initCamerasList";
    // The result of the called method is handed back, and the flag checked next shows that the
    // method really ran on this object.
    EXPECT_TRUE(CallMethods_Pc().Call_BoolMethod_CheckIfReturnTrue({entry}, 0));
    EXPECT_TRUE(cams.b_InitDone);
}

} // namespace
} // namespace Arcade::Testing
