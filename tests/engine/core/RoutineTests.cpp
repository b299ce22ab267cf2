/*
 * Checks when routines run and what ends them. A host component starts coroutines that append to
 * its steps list, the test world advances frames or seconds, and the recorded steps show how far
 * each routine got. Stopping, deactivating and destroying are each tried on a routine that is
 * suspended at a wait, and the scheduler's count shows whether anything was left behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Waits.h"
#include "tests/support/TestWorld.h"

namespace Engine::Testing {
namespace {

using ::testing::ElementsAre;

class Host : public Component {
public:
    std::vector<std::string> steps;

    Routine Ticks(int count) {
        steps.push_back("begin");
        for (int i = 0; i < count; ++i) {
            co_await Wait::NextFrame();
            steps.push_back("tick" + std::to_string(i));
        }
        steps.push_back("end");
    }
    Routine StopsItself() {
        steps.push_back("before stop");
        StopAllRoutines();
        steps.push_back("after stop"); // still runs: the stop lands at the next wait
        co_await Wait::NextFrame();
        steps.push_back("never");
    }
    Routine Scaled(double seconds) {
        co_await Wait::Seconds(seconds);
        steps.push_back("scaled");
    }
    Routine Realtime(double seconds) {
        co_await Wait::RealSeconds(seconds);
        steps.push_back("realtime");
    }
};

// Members are initialized in declaration order: the object needs the world and the host needs the
// object, so this order must stay.
struct HostFixture {
    TestWorld world;
    SceneObject& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
};

TEST(Routines, RunSynchronouslyToTheFirstWait) {
    HostFixture f;
    f.host.StartRoutine(f.host.Ticks(2));
    EXPECT_THAT(f.host.steps, ElementsAre("begin"));
    // Two frames finish both waits, with end following tick1 in the second. The third frame must
    // add nothing.
    f.world.StepFrames(3);
    EXPECT_THAT(f.host.steps, ElementsAre("begin", "tick0", "tick1", "end"));
}

TEST(Routines, StopTakesEffectAtTheNextWait) {
    HostFixture f;
    f.host.StartRoutine(f.host.StopsItself());
    EXPECT_THAT(f.host.steps, ElementsAre("before stop", "after stop"));
    f.world.StepFrames(2);
    EXPECT_THAT(f.host.steps, ElementsAre("before stop", "after stop"));

    RoutineHandle handle = f.host.StartRoutine(f.host.Ticks(5));
    f.world.StepFrame();
    f.host.StopRoutine(handle);
    f.world.StepFrames(3);
    EXPECT_THAT(f.host.steps, ElementsAre("before stop", "after stop", "begin", "tick0"));
}

TEST(Routines, DeactivatingTheObjectStopsThemForGood) {
    HostFixture f;
    f.host.StartRoutine(f.host.Ticks(5));
    f.world.StepFrame();
    f.object.SetActive(false);
    f.world.StepFrames(2);
    f.object.SetActive(true);
    f.world.StepFrames(2);
    EXPECT_THAT(f.host.steps, ElementsAre("begin", "tick0"));
    // The count shows that the routine was dropped, not merely held until the object became active
    // again.
    EXPECT_EQ(f.world.GetScheduler().RoutineCount(), 0u);
}

TEST(Routines, DisablingTheComponentAloneDoesNotStopThem) {
    HostFixture f;
    f.host.StartRoutine(f.host.Ticks(1));
    // Only the component is disabled and its object stays active, so the next frame still resumes
    // the routine.
    f.host.SetEnabled(false);
    f.world.StepFrame();
    EXPECT_THAT(f.host.steps, ElementsAre("begin", "tick0", "end"));
}

TEST(Routines, DestroyingTheComponentStopsThem) {
    HostFixture f;
    f.host.StartRoutine(f.host.Ticks(5));
    Object::Destroy(&f.host);
    f.world.StepFrame(); // the destroy lands at the end of this frame
    f.world.StepFrames(2);
    EXPECT_EQ(f.world.GetScheduler().RoutineCount(), 0u);
    EXPECT_EQ(f.object.GetComponent<Host>(), nullptr);
}

TEST(Routines, CannotStartOnAnInactiveObject) {
    HostFixture f;
    f.object.SetActive(false);
    // Calling Ticks only creates the routine. Its body waits for StartRoutine to accept it, so not
    // even begin is recorded.
    RoutineHandle handle = f.host.StartRoutine(f.host.Ticks(1));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(f.host.steps.empty());
    EXPECT_TRUE(f.world.Log().Has(LogType::Error,
                                  "Routine couldn't be started because the object 'Host' is inactive!"));
}

TEST(Routines, TimeScaleZeroHoldsScaledWaitsButNotRealtimeOnes) {
    HostFixture f;
    Time::SetTimeScale(0.0f);
    f.host.StartRoutine(f.host.Scaled(0.5));
    f.host.StartRoutine(f.host.Realtime(0.5));
    // One second passes the realtime wait of 0.5, while scaled time gains 1.0 * 0 = 0.
    f.world.StepSeconds(1.0);
    EXPECT_THAT(f.host.steps, ElementsAre("realtime"));
    Time::SetTimeScale(1.0f);
    // At scale 1, 0.6 seconds is enough for the scaled wait of 0.5, which had made no progress
    // before.
    f.world.StepSeconds(0.6);
    EXPECT_THAT(f.host.steps, ElementsAre("realtime", "scaled"));
}

} // namespace
} // namespace Engine::Testing
