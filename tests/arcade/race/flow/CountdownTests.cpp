// The race countdown: its timed steps, its start and closing events, and the operations its
// events call.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "arcade/menus/core/Pause.h"
#include "arcade/race/flow/Countdown.h"
#include "arcade/race/flow/SceneStepsManager.h"
#include "arcade/race/hud/RaceInterface.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/arcade/menus/core/FakeVehicleSide.h"
#include "tests/arcade/menus/core/Probe.h"
#include "tests/support/TestWorld.h"

namespace Arcade::Testing {
namespace {

using ::testing::ElementsAre;

// A quarter is exact in binary floating point, so four frames add up to exactly 1.0 and the frame
// counts below cannot shift through rounding.
constexpr double kQuarter = 0.25;

// A countdown whose every step and its closing events poke probes that note the frame they ran in.
struct CountdownScene : ::testing::Test {
    Engine::Testing::TestWorld world;
    // Created from the world, so it must stay declared after it.
    Countdown& countdown = world.CreateObject("Countdown").AddComponent<Countdown>();
    std::vector<std::string> journal;
    int frame = 0;

    // The probe type is registered before any entry that names its methods can run.
    CountdownScene() { Probe::Register(); }

    // A probe whose TakeInt call is noted with the frame it came in.
    MethodsList Note(const std::string& name, int value) {
        Engine::SceneObject* obj = Engine::SceneObject::Find(name);
        if (!obj) {
            obj = &world.CreateObject(name);
            obj->AddComponent<Probe>();
        }
        MethodsList e = Entry(obj, "TakeInt");
        e.intValue = value;
        return e;
    }
    // The name must have been passed to Note before, since the probe is looked up and used
    // directly. The reference is to the live log, so it grows as frames run.
    std::vector<std::string>& Calls(const std::string& name) { return Engine::SceneObject::Find(name)->GetComponent<Probe>()->calls; }

    // Appends one countdown; its index for BCountdown is the number of List calls made before it.
    // Step i notes the value i under \"Step\", and all lists share the name \"After\" for their
    // closing event.
    void List(int steps, float duration) {
        Countdown::EventParams list;
        list.StepDuration = duration;
        for (int i = 0; i < steps; ++i) list.corvuEventsList.push_back({Note("Step", i)});
        list.corvuEventsAfterCountdown = {Note("After", 0)};
        countdown.multiListCorvuEvents.push_back(list);
    }
    // Frames of a quarter second until `done`, counting them.
    std::vector<int> FramesOfCalls(const std::string& name, int frames) {
        std::vector<int> at;
        // Starting from the calls already logged leaves out a step that fired inside BCountdown
        // itself. Two calls in one frame would give that frame's number twice.
        std::size_t seen = Calls(name).size();
        for (int f = 1; f <= frames; ++f) {
            world.StepFrame(kQuarter);
            for (; seen < Calls(name).size(); ++seen) at.push_back(f);
        }
        return at;
    }
};

TEST_F(CountdownScene, EachStepLastsItsDurationFromItsOwnFramePlusOneFrameAndThePauseDoesNotHoldIt) {
    List(3, 1.0f);
    auto& pause = world.CreateObject("Pause").AddComponent<PauseManager>();
    // Set before the countdown starts and never cleared, so every timing below is measured with
    // the game flagged as paused.
    pause.Bool_IsGamePaused = true;
    world.StepFrame(kQuarter);
    countdown.BCountdown(0);
    // Step 0 fires inside the call; a second of quarter frames, counted from the step's own frame, then one more.
    EXPECT_THAT(Calls("Step"), ElementsAre("TakeInt 0"));
    EXPECT_FALSE(countdown.b_IsCountdownEnded);
    std::vector<int> steps = FramesOfCalls("Step", 12);
    // One second is four quarter frames, plus one more: step 1 comes on frame 5 and step 2 five
    // frames later, on frame 10.
    EXPECT_THAT(steps, ElementsAre(5, 10));
    EXPECT_TRUE(Calls("After").empty());
    // Step 2 ends on frame 15. The 12 frames so far are too few for it; five more make 17.
    world.StepFrames(5, kQuarter);
    EXPECT_THAT(Calls("After"), ElementsAre("TakeInt 0"));
    EXPECT_TRUE(countdown.b_IsCountdownEnded);
}

TEST_F(CountdownScene, ACallDuringARunStartsNothingAndAListWithoutStepsClosesAtOnce) {
    List(2, 1.0f);
    List(0, 1.0f);
    world.StepFrame(kQuarter);
    EXPECT_TRUE(countdown.BCountdown(0));
    // Refused calls also return true, so the result cannot tell whether a run began; the probe
    // logs have to.
    EXPECT_TRUE(countdown.BCountdown(1));
    EXPECT_TRUE(countdown.BCountdown(0));
    EXPECT_THAT(Calls("Step"), ElementsAre("TakeInt 0"));
    // Two steps need ten frames, so twenty are ample. A single closing event shows that the
    // refused call for list 1 was not queued for later.
    world.StepFrames(20, kQuarter);
    EXPECT_THAT(Calls("After"), ElementsAre("TakeInt 0"));
    // The empty list: its closing events inside the call.
    EXPECT_TRUE(countdown.BCountdown(1));
    EXPECT_THAT(Calls("After"), ElementsAre("TakeInt 0", "TakeInt 0"));
    EXPECT_TRUE(countdown.b_IsCountdownEnded);
    // A list the scene does not have starts nothing.
    EXPECT_TRUE(countdown.BCountdown(7));
    EXPECT_TRUE(countdown.b_IsCountdownEnded);
}

TEST_F(CountdownScene, TheStartActionIsRaisedBeforeTheFirstStepAndTheClosingEventsCallTheNextStep) {
    List(1, 0.25f);
    // Added behind the \"After\" probe. The third argument names the component type, because the
    // method belongs to the countdown and not to a probe.
    countdown.multiListCorvuEvents[0].corvuEventsAfterCountdown.push_back(Entry(&countdown.GetSceneObject(), "CallNextGameModeStep", "Countdown"));
    std::vector<int> ended;
    // Receives the index of the finished list, 0 here.
    countdown.multiListCorvuEvents[0].ActionAfterCountdown = [&](int id) { ended.push_back(id); };
    // The sequencer waits on step 1 once step 0 has run.
    auto& steps = world.CreateObject("Steps").AddComponent<SceneStepsManager>();
    SceneStepsManager::C_SceneStepsList seq;
    MethodsList step0 = Note("Step0", 1), step1 = Note("Step1", 1);
    // Note fills in \"TakeInt\"; these two entries are switched to \"BoolInt\", which is also how
    // their calls appear in the log.
    step0.methodInfoName = step1.methodInfoName = "BoolInt";
    seq.SceneStepsMultiList = {{{step0}}, {{step1}}};
    seq.b_Bypass = {false, false};
    seq.B_AutoStart = {false, false};
    steps.SceneStepsList.push_back(seq);
    steps.NextStep(0, 0);
    ASSERT_EQ(steps.currentStep, 1);
    int started = 0;
    // The checks inside run while BCountdown is still executing, which pins its order: ended flag
    // cleared, start action raised, first step fired. The returned number is needed to remove the
    // handler later.
    const int handler = countdown.AddCountdownStartAction([&] {
        ++started;
        EXPECT_TRUE(Calls("Step").empty()) << "raised before the first step";
        EXPECT_FALSE(countdown.b_IsCountdownEnded);
    });
    world.StepFrame(kQuarter);
    countdown.BCountdown(0);
    EXPECT_EQ(started, 1);
    // A quarter-second step takes one frame plus one, so four frames leave room for the closing
    // events.
    world.StepFrames(4, kQuarter);
    EXPECT_THAT(Calls("Step1"), ElementsAre("BoolInt 1"));
    EXPECT_THAT(ended, ElementsAre(0));
    countdown.RemoveCountdownStartAction(handler);
    world.StepFrames(2, kQuarter);
    // The first run has ended, so this call begins a new one; the count stays at 1 only because
    // the handler was removed.
    countdown.BCountdown(0);
    EXPECT_EQ(started, 1);
}

// The operations the countdown's events call, on the race canvas's widgets.
TEST(CountdownAssistant, PlayerNumbersPickTheWidgetsAndStartLightsFollowTheirId) {
    Engine::Testing::TestWorld world;
    FakeVehicleSide side;
    auto& canvas = world.CreateObject("Canvas").AddComponent<CanvasInGameTag>();
    // The order is what counts: the assistant takes its widgets by position, the second player's
    // square from index 2 and text from index 3.
    for (const char* name : {"SquareP1", "TextP1", "SquareP2", "TextP2"}) canvas.objList.emplace_back(&world.CreateObject(name));
    auto& assistant = world.CreateObject("Assistant").AddComponent<CountdownAssistant>();
    // A flat curve at 1 over one second: while it plays the scale stays constant, so the frame at
    // which it is read does not matter.
    assistant.animCurve2 = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    Probe::Register();
    auto& red = world.CreateObject("Red").AddComponent<Probe>();
    auto& white = world.CreateObject("White").AddComponent<Probe>();
    auto& light0 = world.CreateObject("Light0").AddComponent<StartLight>();
    auto& light1 = world.CreateObject("Light1").AddComponent<StartLight>();
    // Entry 0 is empty and entry 1 pokes. Both lights are built this way, so only their ids can
    // explain a different outcome.
    light0.eventsList = {{}, {Entry(&red.GetSceneObject(), "Poke")}};
    light1.id = 1;
    light1.eventsList = {{}, {Entry(&white.GetSceneObject(), "Poke")}};
    world.StepFrame();
    ASSERT_EQ(assistant.SquareP2.Get(), canvas.objList[2].Get());
    ASSERT_EQ(assistant.txtCountdownP2.Get(), canvas.objList[3].Get());

    Engine::Transform& p1 = canvas.objList[0]->GetTransform();
    Engine::Transform& p2 = canvas.objList[2]->GetTransform();
    // Numbers count from 0, so 1 is the second player. The animation ignores 2 and leaves both
    // squares alone, unlike SquareScaleZero below, which treats it as the first player.
    assistant.SquareAnim(2);
    world.StepFrame();
    EXPECT_EQ(p1.LocalScale(), Engine::Vector3::one);
    EXPECT_EQ(p2.LocalScale(), Engine::Vector3::one);
    assistant.SquareAnim(1);
    world.StepFrame();
    EXPECT_EQ(p2.LocalScale(), Engine::Vector3(1.0f, 1.0f, 0.0f));
    // Slightly longer than the one-second curve, so the animation has certainly finished.
    world.StepSeconds(1.1);
    EXPECT_EQ(p2.LocalScale(), Engine::Vector3::zero) << "hidden at the end";
    assistant.SquareScaleZero(2);
    EXPECT_EQ(p1.LocalScale(), Engine::Vector3::zero) << "any number but 1 is the first player's";

    assistant.PlayAudioClip(4);
    EXPECT_THAT(side.log, ElementsAre("sfx 4 100"));
    assistant.StartLightNextStep(1);
    EXPECT_THAT(red.calls, ElementsAre("Poke"));
    EXPECT_TRUE(white.calls.empty());
    // Each list has two entries, so 5 is past the end: nothing is called and the log keeps its
    // single \"Poke\".
    assistant.StartLightNextStep(5);
    EXPECT_THAT(red.calls, ElementsAre("Poke"));
}

} // namespace
} // namespace Arcade::Testing
