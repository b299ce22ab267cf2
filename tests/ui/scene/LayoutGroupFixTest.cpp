// The layout fix's rebuild on enable, at once or after its real-time delay.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"
#include "ui/scene/LayoutGroupFix.h"

namespace {

using Method = LayoutGroupFix::RebuildMethod;

// Enables objects carrying the layout fix under different settings and counts the forced and
// marked rebuilds recorded for their rectangle. Enable builds a new group per call and points rect
// at it, so Forced and Marked describe the latest group. Counts are read once straight after the
// call and again after some frames, which separates immediate rebuilds from delayed ones.
class LayoutFix : public ::testing::Test {
protected:
    // The rebuild records are static and outlive a test, so they are cleared on both sides of it,
    // as the time scale is restored at the end.
    LayoutFix() { Engine::Layout::ClearRecords(); }
    ~LayoutFix() override {
        Engine::Time::SetTimeScale(1.0f);
        Engine::Layout::ClearRecords();
    }

    // An inactive group with the fix, set up and then enabled.
    LayoutGroupFix& Enable(bool withDelay, bool onEnable, Method method) {
        auto& object = world.CreateObject("Group");
        rect = &object.AddComponent<Engine::RectTransform>();
        // The component acts when it is enabled, so its three settings must be in place before the
        // object becomes active.
        object.SetActive(false);
        auto& fix = object.AddComponent<LayoutGroupFix>();
        fix.fixWithDelay = withDelay;
        fix.fixOnEnable = onEnable;
        fix.rebuildMethod = method;
        object.SetActive(true);
        return fix;
    }
    int Forced() const { return Engine::Layout::ForcedRebuildCount(*rect); }
    int Marked() const { return Engine::Layout::MarkedRebuildCount(*rect); }

    Engine::Testing::TestWorld world;
    Engine::RectTransform* rect = nullptr;
};

TEST_F(LayoutFix, EnablingRebuildsByItsMethodAtOnceOrAfterTheDelay) {
    struct Case {
        bool withDelay, onEnable;
        Method method;
        // The first pair is expected right after enabling, before any frame; the second pair after
        // the delay has passed.
        int forcedNow, markedNow, forcedLater, markedLater;
    };
    // The last row casts a number that is no enumerator: the delay runs out, but neither kind of
    // rebuild follows.
    const Case cases[] = {
        {false, true, Method::ForceRebuild, 1, 0, 1, 0},
        {false, true, Method::MarkRebuild, 0, 1, 0, 1},
        {false, false, Method::ForceRebuild, 0, 0, 0, 0}, // neither: nothing
        {true, false, Method::ForceRebuild, 0, 0, 1, 0},  // the delay does not need fixOnEnable
        {true, true, Method::MarkRebuild, 0, 0, 0, 1},
        {true, true, static_cast<Method>(7), 0, 0, 0, 0}, // an unknown method does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delay " << c.withDelay << " onEnable " << c.onEnable << " method "
                                          << static_cast<int>(c.method));
        Engine::Layout::ClearRecords();
        Enable(c.withDelay, c.onEnable, c.method);
        EXPECT_EQ(Forced(), c.forcedNow);
        EXPECT_EQ(Marked(), c.markedNow);
        world.StepFrames(6); // 0.1 s, past the 25 ms delay
        EXPECT_EQ(Forced(), c.forcedLater);
        EXPECT_EQ(Marked(), c.markedLater);
    }
}

TEST_F(LayoutFix, TheDelayIsRealTimeSoAPausedGameStillGetsItsLayout) {
    // With the scale at zero, scaled time stands still, so a delay counted in it would not end.
    Engine::Time::SetTimeScale(0.0f);
    Enable(true, true, Method::ForceRebuild);
    world.StepFrame();
    EXPECT_EQ(Forced(), 0); // 1/60 s is short of 25 ms
    // Four frames in all, about 67 ms of real time, which is past the delay.
    world.StepFrames(3);
    EXPECT_EQ(Forced(), 1);
}

TEST_F(LayoutFix, FixLayoutRebuildsAtOnceWithoutTheDelayAndLaterWithIt) {
    // Both flags are off, so enabling does nothing and the counts below come from FixLayout alone.
    auto& fix = Enable(false, false, Method::MarkRebuild);
    fix.FixLayout();
    EXPECT_EQ(Marked(), 1);
    fix.rebuildMethod = Method::ForceRebuild;
    fix.FixLayout();
    EXPECT_EQ(Forced(), 1);
    fix.fixWithDelay = true;
    // The rebuild is now postponed: the count is still 1 right after the call and reaches 2 once
    // the frames have run.
    fix.FixLayout();
    EXPECT_EQ(Forced(), 1);
    world.StepFrames(6);
    EXPECT_EQ(Forced(), 2);
}

} // namespace
