/*
 * Checks animator state changes and timeline markers by stepping a small test world and looking at
 * what was reached or called. The animator tests share one door controller and follow its
 * triggers, exit time and parameter checks frame by frame. The timeline tests put a player and a
 * recording component on the same object; markers name their method as text, so those methods must
 * be registered before a timeline plays. Time moves either through the world's steps or by
 * advancing the player directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/MethodRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/TimelinePlayer.h"
#include "engine/render/Timeline.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

std::shared_ptr<const AnimatorController> DoorController() {
    auto c = std::make_shared<AnimatorController>();
    c->Parameters = {{"Open", AnimatorParameterType::Trigger}, {"Speed", AnimatorParameterType::Float}};
    c->States = {{"Closed", 1.0f}, {"Opening", 0.5f, 1.0f, false}, {"Idle", 1.0f}};
    // Closed needs the trigger, Opening leaves by itself after one full length (0.5 s), and the
    // last transition applies in any state while Speed is below -0.5.
    c->Transitions = {
        {"Closed", "Opening", {{"Open", ConditionMode::If}}},
        {"Opening", "Idle", {}, true, 1.0f},
        {"", "Closed", {{"Speed", ConditionMode::Less, -0.5f}}},
    };
    return c;
}

TEST(Animator, TriggerIsConsumedByTheTransitionThatUsesIt) {
    TestWorld world;
    auto& animator = world.CreateObject("Door").AddComponent<Animator>();
    animator.SetController(DoorController());
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    animator.SetTrigger("Open");
    world.StepFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Opening");
    EXPECT_FALSE(animator.IsTriggerSet("Open"));
    world.StepSeconds(0.6); // exit time of the half-second state
    EXPECT_EQ(animator.CurrentStateName(), "Idle");

    // A trigger no transition can take waits.
    animator.SetTrigger("Open");
    world.StepFrames(3);
    // Idle has no transition that uses Open, so the trigger must stay set instead of being cleared
    // at the end of a frame.
    EXPECT_TRUE(animator.IsTriggerSet("Open"));
    animator.SetFloat("Speed", -1.0f); // from any state
    world.StepFrame();
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    // Back above -0.5, so the transition to Closed no longer holds and cannot compete with the
    // waiting trigger.
    animator.SetFloat("Speed", 0.0f);
    world.StepFrame(); // one transition a frame: now the waiting trigger is taken
    EXPECT_EQ(animator.CurrentStateName(), "Opening");
    EXPECT_FALSE(animator.IsTriggerSet("Open"));
}

TEST(Animator, UnknownNamesAreRefusedWithAController) {
    TestWorld world;
    auto& animator = world.CreateObject("Door").AddComponent<Animator>();
    animator.SetBool("Loose", true); // no controller: kept
    EXPECT_TRUE(animator.GetBool("Loose"));
    animator.SetController(DoorController());
    animator.SetBool("Loose", true);
    // The value kept before there was a controller does not survive as a parameter; with a
    // controller, only names it declares count.
    EXPECT_FALSE(animator.HasParameter("Loose"));
    EXPECT_TRUE(world.Log().Has(LogType::Warning, "[Animator] Parameter 'Loose' does not exist."));
    // An unknown state leaves the current one running.
    animator.Play("Nowhere");
    EXPECT_EQ(animator.CurrentStateName(), "Closed");
    animator.Play("Idle", 0.5f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().NormalizedTime, 0.5f);
}

// Records calls in the order they arrive, so a test can see a missing, repeated or misplaced
// marker.
class Cue : public Component {
public:
    std::vector<std::string> heard;
    void Boom() { heard.push_back("Boom"); }
    void Say(const std::string& s) { heard.push_back(s); }
};
struct CueRegistration {
    CueRegistration() {
        MethodRegistry::Register("Boom", &Cue::Boom);
        MethodRegistry::Register("Say", &Cue::Say);
    }
};
// Constructed during static initialisation, so both names are registered before the first test
// runs.
const CueRegistration cueRegistration;

TimelineMarker Marker(float time, std::string method, MethodValue argument = {}) {
    TimelineMarker m;
    m.Time = time;
    m.Method = std::move(method);
    m.Argument = std::move(argument);
    return m;
}

class TimelineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto asset = std::make_shared<Timeline>();
        asset->Duration = 2.0f;
        // Deliberately not in order of time: calls are expected at 0, 1 and 1.5 whatever the order
        // in the list.
        asset->Markers = {Marker(1.0f, "Boom"), Marker(0.0f, "Say", "start"), Marker(1.5f, "Say", "late")};
        SceneObject& go = world.CreateObject("Intro");
        cue = &go.AddComponent<Cue>();
        director = &go.AddComponent<TimelinePlayer>();
        director->SetAsset(asset);
    }
    TestWorld world;
    Cue* cue = nullptr;
    TimelinePlayer* director = nullptr;
};

TEST_F(TimelineFixture, MarkersCallTheirMethodOnceWhenCrossed) {
    std::vector<std::string> events;
    director->AddPlayed([&](TimelinePlayer&) { events.push_back("played"); });
    director->AddStopped([&](TimelinePlayer&) { events.push_back("stopped"); });
    director->Play();
    // The marker at time 0 is called by Play itself, before the world has stepped.
    EXPECT_THAT(cue->heard, ElementsAre("start"));
    world.StepSeconds(0.9);
    EXPECT_THAT(cue->heard, ElementsAre("start"));
    // Time goes from 0.9 to 1.1 and crosses the marker at 1; the next step, to 1.3, must not call
    // it again.
    world.StepSeconds(0.2);
    EXPECT_THAT(cue->heard, ElementsAre("start", "Boom"));
    world.StepSeconds(0.2);
    EXPECT_THAT(cue->heard, ElementsAre("start", "Boom"));
    world.StepSeconds(1.0); // past the end: the late marker, then the director stops
    EXPECT_THAT(cue->heard, ElementsAre("start", "Boom", "late"));
    EXPECT_FALSE(director->IsPlaying());
    // Stopping at the end also rewinds the time to the start.
    EXPECT_EQ(director->GetTime(), 0.0);
    EXPECT_THAT(events, ElementsAre("played", "stopped"));
}

TEST_F(TimelineFixture, LoopingCrossesMarkersAgainAndJumpsDoNot) {
    director->SetWrapMode(TimelinePlayer::WrapMode::Loop);
    director->SetTime(1.2); // jumping over a marker does not call it
    director->Play();
    EXPECT_TRUE(cue->heard.empty());
    // 0.8 s are left to the end at 2, and the remaining 0.2 s run into the next lap, crossing 1.5
    // and then 0 but not 1.
    director->Advance(1.0); // 1.2 -> 2.0 -> 0.2: late, then start of the next lap
    EXPECT_THAT(cue->heard, ElementsAre("late", "start"));
    EXPECT_NEAR(director->GetTime(), 0.2, 1e-6);
    director->Pause();
    world.StepSeconds(2.0);
    // Paused, the player ignores world time: two more seconds would have been a whole lap.
    EXPECT_EQ(cue->heard.size(), 2u);
}

TEST_F(TimelineFixture, HoldStaysAtTheEnd) {
    director->SetWrapMode(TimelinePlayer::WrapMode::Hold);
    director->Play();
    world.StepSeconds(3.0);
    EXPECT_TRUE(director->IsPlaying());
    EXPECT_EQ(director->GetTime(), 2.0);
    // The three markers are called once each, although the player stays in its playing state for
    // another second at the end.
    EXPECT_EQ(cue->heard.size(), 3u);
}

} // namespace
} // namespace Engine::Testing
