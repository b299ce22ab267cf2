// The track preview: its event lists, the race interface switch, the transition that hands the
// race back to its step sequence, and the operations its lists call.
#include <gtest/gtest.h>

#include "arcade/menus/pages/Transitions.h"
#include "arcade/menus/select/PreviewTrack.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "arcade/race/hud/RaceInterface.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "tests/support/TestWorld.h"

namespace Arcade {
namespace {

// A race scene's sequencer on step 1 of three, the race interface, and the preview.
struct Preview {
    Engine::Testing::TestWorld world;
    SceneStepsManager& steps = world.CreateObject("Steps").AddComponent<SceneStepsManager>();
    Engine::SceneObject& canvas = world.CreateObject("RaceCanvas");
    Engine::SceneObject& previewObj = world.CreateObject("Preview");
    PreviewTrackSystem& preview = previewObj.AddComponent<PreviewTrackSystem>();
    PreviewTrackAssistant& assistant = previewObj.AddComponent<PreviewTrackAssistant>();

    Preview() {
        // What the scene reader gives: the race's next step.
        PreviewTrackSystem::nextRaceStep = [this] { steps.NextStep(SceneStepsManager::kKeep, SceneStepsManager::kKeep); };
        canvas.AddComponent<CanvasInGameTag>();
        SceneStepsManager::C_SceneStepsList seq;
        for (int i = 0; i < 4; ++i) {
            seq.SceneStepsMultiList.push_back({});
            seq.b_Bypass.push_back(false);
            seq.B_AutoStart.push_back(false);
        }
        steps.SceneStepsList.push_back(seq);
        steps.NextStep(0, 0);
        world.StepFrame();
    }
    ~Preview() { PreviewTrackSystem::nextRaceStep = nullptr; }
    MethodsList Entry(const char* type, const char* op, int value = 0) {
        MethodsList e;
        e.obj = Engine::Ref<Engine::SceneObject>(&previewObj);
        e.scriptRef = type;
        e.methodInfoName = op;
        e.intValue = value;
        return e;
    }
};

TEST(TrackPreview, EventListsRunByPositionAndMoveTheRaceOn) {
    Preview p;
    const int step = p.steps.currentStep;
    // List 0 hides the race screen; list 2 shows it again and hands the race back.
    p.preview.eventsList = {{p.Entry("PreviewTrackSystem", "CanvasInGameState", 0)},
                            {},
                            {p.Entry("PreviewTrackSystem", "CanvasInGameState", 1), p.Entry("PreviewTrackAssistant", "NextStep")}};
    for (int unset : {1, 3, -1}) p.preview.StartEventList(unset);
    EXPECT_TRUE(p.canvas.ActiveSelf());
    EXPECT_EQ(p.steps.currentStep, step) << "unset lists do nothing";
    p.preview.StartEventList(0);
    EXPECT_FALSE(p.canvas.ActiveSelf());
    p.preview.StartEventList(2);
    EXPECT_TRUE(p.canvas.ActiveSelf());
    EXPECT_EQ(p.steps.currentStep, step + 1);
}

TEST(TrackPreview, ATransitionHandsTheRaceBackOnceItsFirstHalfIsOver) {
    Preview p;
    auto& transitions = p.world.CreateObject("Transitions").AddComponent<TransitionManager>();
    Engine::SceneObject& animatorObj = p.world.CreateObject("Flight");
    animatorObj.AddComponent<Engine::Animator>();
    animatorObj.SetActive(false);
    TransitionManager::Multimethods t;
    t.whichTransitionType = 1;
    t._animator = Engine::Ref<Engine::SceneObject>(&animatorObj);
    transitions.listMultiMethods = {t};
    p.world.StepFrame();
    const int step = p.steps.currentStep;
    p.preview.PlayATransition(0);
    p.world.StepFrames(5);
    EXPECT_TRUE(transitions.isTransitionPart1Progress);
    EXPECT_EQ(p.steps.currentStep, step) << "the race waits while the screen closes";
    transitions.TransitionPart1Ended(); // the clip's event
    EXPECT_EQ(transitions.animatorSpeed, 0.0f);
    p.world.StepFrames(3);
    EXPECT_EQ(transitions.animatorSpeed, 1.0f) << "the clip resumes";
    EXPECT_EQ(p.steps.currentStep, step + 1);
    EXPECT_EQ(p.preview.transitionsDone, 1);

    // Without a transition manager the race goes on at once.
    transitions.GetSceneObject().SetActive(false);
    p.world.GetWorld().Destroy(&transitions.GetSceneObject());
    p.world.StepFrame();
    p.preview.PlayATransition(0);
    p.world.StepFrames(2);
    EXPECT_EQ(p.steps.currentStep, step + 2);
}

} // namespace
} // namespace Arcade
