/*
 * Drives page changes through the transition manager frame by frame and checks the shared gate,
 * the overlay and the current page along the way. A small scene puts a cover step at the front of
 * page 1's sequence, so DisplayNewPage starts the transition before the new page opens. One
 * constructor flag chooses between a scripted wipe, which runs to its end on simulated time, and
 * an animator, whose halves end only when a test calls the event methods a clip would call. The
 * last two tests need no transition and check components that scale, pivot or turn interface
 * objects.
 */
#include <gtest/gtest.h>

#include "arcade/menus/core/Boot.h"
#include "arcade/menus/pages/Transitions.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"
#include "tests/arcade/menus/pages/PageFixture.h"

namespace Arcade::Testing {
namespace {

// A page scene whose page 1 is shown behind transition 0.
struct TransitionScene : PageScene {
    // The base scene and its world are complete before these initialisers run. They run in
    // declaration order, so wipe must stay above wipes, which adds a component to it.
    SceneInitList& init = world.CreateObject("Init").AddComponent<SceneInitList>();
    Engine::SceneObject& overlay = world.CreateObject("Overlay");
    Engine::SceneObject& wipe = world.CreateObject("Wipe");
    TransitionManager& transitions = world.CreateObject("Transitions").AddComponent<TransitionManager>();
    TransitionAssistantHorizontal& wipes = wipe.AddComponent<TransitionAssistantHorizontal>();
    Engine::SceneObject& animator = world.CreateObject("Animator");

    explicit TransitionScene(bool animated) : PageScene(2) {
        init.b_Auto = false;
        init.bAllowTransition = true;
        // The current list is static state, so each scene built here points it at its own list
        // before a page is asked for.
        SceneInitList::current = Engine::Ref<SceneInitList>(&init);
        wipes.objTransition_01 = Engine::Ref<Engine::SceneObject>(&wipe);
        transitions.objCanvasTransition = Engine::Ref<Engine::SceneObject>(&overlay);
        overlay.SetActive(false);
        TransitionManager::Multimethods t;
        // Type 1 runs the animator object, type 0 the two scripted method lists filled in below.
        t.whichTransitionType = animated ? 1 : 0;
        t._animator = Engine::Ref<Engine::SceneObject>(&animator);
        // An entry finds its method by text: the object, the component's type name and the
        // method's name. The compiler does not check these strings, so a rename in the component
        // has to be repeated here.
        auto entry = [&](const char* op) {
            MethodsList e;
            e.obj = Engine::Ref<Engine::SceneObject>(&wipe);
            e.scriptRef = "TransitionAssistantHorizontal";
            e.methodInfoName = op;
            return e;
        };
        t.methodsListPart1 = {entry("Part_01_LeftToRight")};
        t.methodsListPart2 = {entry("Part_02_LeftToRight")};
        transitions.listMultiMethods = {t};
        PageStep cover;
        cover._whichOperation = 2;
        // This is a reference into the page itself. The cover step goes ahead of the entries
        // already there, because the overlay has to be up before the step that swaps the pages.
        auto& steps = In(1).listdisplaynewCanvasSequence[0]._NewEntry;
        steps.insert(steps.begin(), cover);
        world.StepFrame();
    }
};

TEST(Transitions, AScriptedWipeOpensOnlyOnTheNewPage) {
    TransitionScene scene(false);
    scene.In(1).DisplayNewPage(1);
    // Ten frames are enough to enter part 1 but too few to finish it.
    scene.world.StepFrames(10);
    // Still covering: the old page is shown behind the overlay.
    EXPECT_TRUE(scene.transitions.isTransitionPart1Progress);
    EXPECT_TRUE(scene.Content(0).ActiveSelf());
    EXPECT_FALSE(scene.gate.b_IsAvailableToDoSomething);
    // Long enough for both halves and the page change between them.
    scene.world.StepSeconds(1.5);
    EXPECT_EQ(scene.pages.currentSelectedPage, 1);
    EXPECT_FALSE(scene.transitions.isTransitionOn);
    EXPECT_FALSE(scene.overlay.ActiveSelf());
    EXPECT_TRUE(scene.gate.b_IsAvailableToDoSomething);
    EXPECT_FALSE(scene.gate.b_ProcessToDisplayNewPageInProgress);
    EXPECT_EQ(scene.wipe.GetTransform().LocalScale().x, 0.0f);
}

// The animator object carries no Animator here, so the test plays the clip's role and calls both
// end-of-part methods itself. The manager's animatorSpeed shows the hold and the resume.
TEST(Transitions, AnAnimatedTransitionWaitsForThePageAndReopensTheGate) {
    TransitionScene scene(true);
    scene.In(1).DisplayNewPage(1);
    scene.world.StepFrames(3);
    EXPECT_TRUE(scene.animator.ActiveSelf());
    scene.transitions.TransitionPart1Ended(); // the clip's first event
    // Speed 0 holds the picture covered while the page is swapped. The new page sets it back to 1
    // within the next frames.
    EXPECT_EQ(scene.transitions.animatorSpeed, 0.0f);
    scene.world.StepFrames(5);
    EXPECT_EQ(scene.pages.currentSelectedPage, 1);
    EXPECT_EQ(scene.transitions.animatorSpeed, 1.0f); // the page resumed it
    EXPECT_TRUE(scene.gate.b_ProcessToDisplayNewPageInProgress); // waits for the gate
    scene.transitions.TransitionPart2Ended(); // the clip's last event
    scene.world.StepFrames(3);
    EXPECT_FALSE(scene.animator.ActiveSelf());
    EXPECT_TRUE(scene.gate.b_IsAvailableToDoSomething);
    EXPECT_FALSE(scene.gate.b_ProcessToDisplayNewPageInProgress);
}

// Only the transition is skipped. The page's later steps still run, so a refused transition does
// not leave the player on the old page.
TEST(Transitions, WithoutPermissionTheStepDoesNothing) {
    TransitionScene scene(false);
    scene.init.bAllowTransition = false;
    scene.In(1).DisplayNewPage(1);
    scene.world.StepFrames(8);
    EXPECT_FALSE(scene.overlay.ActiveSelf());
    EXPECT_EQ(scene.pages.currentSelectedPage, 1);
}

// Takes the same path as the animated test, but with a real Animator, and the events enter through
// the assistant on the animator's object. The hold is therefore read from the clip's own speed.
TEST(Transitions, TheClipPlaysAndStandsStillBetweenItsHalvesThroughItsOwnEvents) {
    TransitionScene scene(true);
    auto& clip = scene.animator.AddComponent<Engine::Animator>();
    auto& events = scene.animator.AddComponent<TransitionAnimAssistant>();
    scene.In(1).DisplayNewPage(1);
    scene.world.StepFrames(3);
    EXPECT_EQ(clip.CurrentStateName(), "Base Layer.Transition");
    events.TransitionPart1Ended();
    EXPECT_EQ(clip.Speed(), 0.0f);
    scene.world.StepFrames(5);
    EXPECT_EQ(clip.Speed(), 1.0f);
    events.TransitionPart2Ended();
    scene.world.StepFrames(3);
    EXPECT_FALSE(scene.animator.ActiveSelf());
    EXPECT_TRUE(scene.gate.b_IsAvailableToDoSomething);
    EXPECT_TRUE(events.PlaySfx(3));
}

// The test sets no target lists, so it relies on the component's defaults: scale index 0 is 1.0,
// index 1 is 1.05, and pivot index 1 has y 0.
TEST(InterfaceAnimations, ScaleAndPivotByIndexAtOnceGraduallyOrNotAtAll) {
    PageScene scene(1);
    auto& obj = scene.world.CreateObject("Title");
    auto& rect = obj.AddComponent<Engine::RectTransform>();
    auto& anim = obj.AddComponent<RectTransVariousMethods>();
    scene.world.StepFrame();
    anim.ChangeScaleSmooth(1);
    // After two frames the scale must lie strictly between 1 and 1.05, which proves that the
    // change is spread over time.
    scene.world.StepFrames(2);
    EXPECT_GT(obj.GetTransform().LocalScale().x, 1.0f);
    EXPECT_LT(obj.GetTransform().LocalScale().x, 1.05f);
    scene.world.StepSeconds(0.2);
    EXPECT_NEAR(obj.GetTransform().LocalScale().x, 1.05f, 1e-6f);
    anim.ChangePivotStraight(1);
    scene.world.StepFrame();
    EXPECT_EQ(rect.Pivot().y, 0.0f);
    // Inactive: set at once; switched off: nothing.
    obj.SetActive(false);
    anim.ChangeScaleSmooth(0);
    EXPECT_EQ(obj.GetTransform().LocalScale().x, 1.0f);
    // With the flag off, the pivot keeps the y of 0 left by the earlier call.
    anim.bShowEditorPivot = false;
    anim.ChangePivotSmooth(0);
    EXPECT_EQ(rect.Pivot().y, 0.0f);
}

TEST(InterfaceAnimations, TheBackgroundPiecesTurnButNotTheGroup) {
    PageScene scene(1);
    auto& back = scene.world.CreateObject("Back");
    back.AddComponent<Engine::RectTransform>();
    auto& piece = scene.world.CreateObject("Piece");
    piece.AddComponent<Engine::RectTransform>();
    piece.GetTransform().SetParent(&back.GetTransform());
    // Piece and Grp are built alike apart from their names and order, so having a RectTransform
    // under the background is not enough to be turned.
    auto& group = scene.world.CreateObject("Grp");
    group.AddComponent<Engine::RectTransform>();
    group.GetTransform().SetParent(&back.GetTransform());
    auto& anim = back.AddComponent<BackAnim>();
    anim.speed = 30.0f;
    scene.world.StepFrame();
    EXPECT_EQ(anim.rectList.size(), 1u);
    scene.world.StepSeconds(1.0);
    EXPECT_NEAR(piece.GetTransform().LocalEulerAngles().z, 40.0f, 1.0f);
    EXPECT_NEAR(group.GetTransform().LocalEulerAngles().z, 0.0f, 1e-3f);
}

} // namespace
} // namespace Arcade::Testing
