/*
 * Runs tweens against a simulated clock and checks the values they write and the callbacks they
 * fire. The fixture's helper builds a linear tween on its own float through a getter and a setter,
 * so the value after a step can be worked out by hand. A step of the world advances the tweens,
 * which read their start value, write through the setter and then complete, loop or go away.
 * Handles can outlive their tween, and the time scale is static, so tests that change it put it
 * back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Ease.h"
#include "engine/render/TweenShortcuts.h"
#include "engine/render/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on the enum values running without gaps from Linear to InOutBounce; a curve
    // added outside that range would not be checked.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << e;
        // Times outside 0 to 1 are clamped to the ends.
        EXPECT_EQ(Easing::Evaluate(ease, -3.0f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 7.0f), 1.0f) << e;
        const float mid = Easing::Evaluate(ease, 0.5f);
        // The range is wider than 0 to 1 because some curves overshoot.
        EXPECT_TRUE(mid > -0.5f && mid < 1.5f) << e;
    }
    // InQuad is 0.5 * 0.5 = 0.25, and OutQuad mirrors it: 1 - 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f); // overshoots
}

class TweenFixture : public ::testing::Test {
protected:
    TweenHandle Linear(float to, float duration) {
        // Both lambdas capture the fixture, so the tween reads and writes the value member
        // directly.
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, to, duration).SetEase(Ease::Linear);
    }
    TestWorld world;
    float value = 0.0f;
};

TEST_F(TweenFixture, ReachesItsEndOnScaledTimeAndCompletesOnce) {
    int completed = 0;
    auto t = Linear(10.0f, 1.0f).OnComplete([&] { ++completed; });
    world.StepSeconds(0.5);
    EXPECT_NEAR(value, 5.0f, 0.2f);
    world.StepSeconds(1.0);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true); // a dead handle is harmless
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
    float other = 0.0f;
    Linear(1.0f, 0.5f);
    // SetUpdate(true) puts the tween on unscaled time, so it finishes while the time scale is 0.
    Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    world.StepSeconds(1.0);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(other, 1.0f);
    Time::SetTimeScale(1.0f);
    world.StepSeconds(1.0);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenFixture, DelayReadsTheStartValueWhenTheTweenStarts) {
    Linear(10.0f, 1.0f).SetDelay(0.5f);
    value = 4.0f;
    world.StepSeconds(0.4);
    EXPECT_EQ(value, 4.0f);
    value = 6.0f; // changed before the start: the tween goes from here
    // 1.0 s have passed now, so the tween is about 0.5 s into its way from 6 to 10.
    world.StepSeconds(0.6);
    EXPECT_GT(value, 6.0f);
    world.StepSeconds(1.0);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenFixture, KillStopsWithOrWithoutCompleting) {
    std::vector<std::string> seen;
    auto a = Linear(10.0f, 1.0f).OnComplete([&] { seen.push_back("a done"); }).OnKill([&] { seen.push_back("a killed"); });
    world.StepSeconds(0.25);
    // A plain Kill leaves the value where it stands and runs OnKill, but not OnComplete.
    a.Kill();
    const float stoppedAt = value;
    world.StepSeconds(1.0);
    EXPECT_EQ(value, stoppedAt);

    auto b = Linear(20.0f, 1.0f).OnComplete([&] { seen.push_back("b done"); });
    // Kill(true) jumps to the end value and runs OnComplete within the call; no step is needed.
    b.Kill(true);
    EXPECT_EQ(value, 20.0f);
    EXPECT_THAT(seen, ElementsAre("a killed", "b done"));
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenFixture, LoopsRestartYoyoAndIncremental) {
    struct Case { LoopType type; int loops; float expected; };
    // Two restarts end at 10, out and back ends at 0, and three increments of 10 end at 30.
    const Case cases[] = {{LoopType::Restart, 2, 10.0f}, {LoopType::Yoyo, 2, 0.0f}, {LoopType::Incremental, 3, 30.0f}};
    for (const Case& c : cases) {
        value = 0.0f;
        int steps = 0;
        Linear(10.0f, 0.5f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        // The longest case takes 3 * 0.5 = 1.5 s, so 2 s finish them all.
        world.StepSeconds(2.0);
        EXPECT_FLOAT_EQ(value, c.expected) << static_cast<int>(c.type);
        EXPECT_EQ(steps, c.loops) << static_cast<int>(c.type);
    }
}

TEST_F(TweenFixture, PauseHoldsAndRestartGoesBackToTheFirstStartValue) {
    value = 2.0f;
    // With auto-kill the handle would be dead after completion and could not be restarted below.
    auto t = Linear(12.0f, 1.0f).SetAutoKill(false);
    world.StepSeconds(0.5);
    t.Pause();
    const float held = value;
    world.StepSeconds(0.5);
    EXPECT_EQ(value, held);
    t.Play();
    world.StepSeconds(1.0);
    EXPECT_EQ(value, 12.0f);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive()); // auto-kill off: kept at its end
    t.Restart();
    EXPECT_EQ(value, 2.0f); // not from 12, where it stood
    world.StepSeconds(1.1);
    EXPECT_EQ(value, 12.0f);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, CallbacksMayKillAndCreateTweens) {
    float other = 0.0f;
    auto a = Linear(1.0f, 0.1f);
    // The callback ends its own tween and adds a new one while tweens are being updated, so the
    // update has to cope with its list changing underneath it.
    a.OnUpdate([&] {
        Tweens::KillAll();
        Tweens::To([&] { return other; }, [&](float v) { other = v; }, 5.0f, 0.1f);
    });
    world.StepFrame();
    EXPECT_FALSE(a.IsActive());
    world.StepSeconds(0.5);
    EXPECT_EQ(other, 5.0f);
}

TEST_F(TweenFixture, SequenceRunsItsPartsInOrder) {
    float b = 0.0f;
    std::vector<std::string> seen;
    auto seq = Tweens::Sequence();
    seq.Append(Linear(1.0f, 0.5f))
        .AppendCallback([&] { seen.push_back("middle"); })
        .AppendInterval(0.5f)
        .Append(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 3.0f, 0.25f))
        .OnComplete([&] { seen.push_back("done"); });
    // The first tween runs to 0.5 s and the gap to 1.0 s. The last two start there together, and
    // the longer one ends at 1.5 s. Join therefore adds no length of its own.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    // 0.75 s lies in the gap: the first tween and the callback are done, the rest has not begun.
    world.StepSeconds(0.75);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_THAT(seen, ElementsAre("middle"));
    world.StepSeconds(1.0);
    EXPECT_EQ(value, 3.0f); // the joined tween went on from where the first ended
    EXPECT_EQ(b, 2.0f);
    EXPECT_THAT(seen, ElementsAre("middle", "done"));
}

TEST_F(TweenFixture, DestroyedTargetEndsTheTweenQuietly) {
    SceneObject& panel = world.CreateObject("Panel");
    auto& group = panel.AddComponent<CanvasGroup>();
    int completed = 0;
    DOFade(group, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    world.StepSeconds(0.5);
    EXPECT_TRUE(Tweens::IsTweening(&group));
    EXPECT_LT(group.Alpha(), 1.0f);
    // The tween's target goes with its object. The tween must end without writing to it again and
    // without reporting completion.
    Object::Destroy(&panel);
    world.StepSeconds(1.0);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenFixture, ShortcutsMoveEngineState) {
    SceneObject& box = world.CreateObject("Box");
    DOLocalMove(box.GetTransform(), {0, 10, 0}, 0.5f);
    DOScale(box.GetTransform(), 2.0f, 0.5f).SetEase(Ease::OutBounce);
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(box.GetTransform().LocalPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(box.GetTransform().LocalScale().x, 2.0f);
    // Both tweens finished and removed themselves, so there is none left on this transform to
    // kill.
    EXPECT_EQ(Tweens::Kill(&box.GetTransform()), 0);
}

TEST_F(TweenFixture, DelayedCallRunsOnceOnUnscaledTime) {
    int calls = 0;
    Tweens::DelayedCall(0.3f, [&] { ++calls; });
    Time::SetTimeScale(0.0f);
    // 0.2 s is short of the 0.3 s delay and 0.4 s is past it, although scaled time stands still.
    world.StepSeconds(0.2);
    EXPECT_EQ(calls, 0);
    world.StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    world.StepSeconds(1.0);
    EXPECT_EQ(calls, 1);
    Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace Engine::Testing
